#include "settings/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/FileIo.h"
#include "settings/FilePaths.h"

namespace settings {
namespace {

// Room for the suffix within the 255 bytes a file name may hold.
constexpr size_t kLongestNamePart = 200;
constexpr int kNameAttempts = 100;
constexpr std::string_view kSuffix = ".tmp";

// A hidden name after the target tells a user what a file left by a power
// cut was for: ".<name>.<process id>-<attempt>.tmp".
std::string NamePrefix(const std::string& target) {
    return "." + FileNameOf(target).substr(0, kLongestNamePart) + ".";
}

// The decimal number at the start of the text, written as to_string writes
// it, and the text after it.
std::optional<long long> TakeNumber(std::string_view& text) {
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const size_t length = static_cast<size_t>(end - text.data());
    if (error != std::errc() || text.front() == '-' || (text.front() == '0' && length > 1)) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return number;
}

// The process that made a file of this name for the target, or nothing when
// the name is not one that this class gives.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    name.remove_suffix(kSuffix.size());
    if (name.empty()) return std::nullopt;
    const std::optional<long long> process = TakeNumber(name);
    if (!process || *process <= 0 || static_cast<pid_t>(*process) != *process ||
        !name.starts_with('-')) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    if (name.empty()) return std::nullopt;
    const std::optional<long long> attempt = TakeNumber(name);
    if (!attempt || *attempt >= kNameAttempts || !name.empty()) return std::nullopt;
    return static_cast<pid_t>(*process);
}

bool ProcessExists(pid_t process) {
    return kill(process, 0) == 0 || errno != ESRCH;
}

// The writer holds its file locked while it lives, which also covers one
// whose process id means another process here, as in another namespace.
// Only a regular file is opened at all: opening a device can act on it.
void RemoveIfUnlocked(const std::string& path) {
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen() && errno == EACCES) {
        file = FileDescriptor(open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    }
    struct stat opened {};
    if (!file.IsOpen() || fstat(file.Get(), &opened) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino || file.Lock(LOCK_EX) == LockOutcome::HeldElsewhere) {
        return;
    }
    unlink(path.c_str());
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target, mode_t permissions) : target_(target) {
    // O_EXCL never opens someone else's file or link.
    const std::string stem =
        DirectoryOf(target) + NamePrefix(target) + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = stem + std::to_string(attempt) + std::string(kSuffix);
        file_ = FileDescriptor(
            open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
        if (file_.IsOpen()) {
            path_ = std::move(candidate);
            // The lock tells RemoveAbandoned that the file is in use; shared,
            // so that it keeps no reader from the file this one becomes.
            file_.Lock(LOCK_SH);
            return;
        }
        if (errno != EEXIST) return;
    }
}

TemporaryFile::~TemporaryFile() {
    if (IsOpen() && !replaced_) unlink(path_.c_str());
}

bool TemporaryFile::ReplaceTarget() {
    if (rename(path_.c_str(), target_.c_str()) != 0) return false;
    replaced_ = true;
    SyncDirectory(DirectoryOf(target_));
    return true;
}

void TemporaryFile::RemoveAbandoned(const std::string& target) {
    const std::string directory = DirectoryOf(target);
    const std::string prefix = NamePrefix(target);
    std::vector<std::string> abandoned;
    if (DIR* listing = opendir(directory.empty() ? "." : directory.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix);
            if (writer && !ProcessExists(*writer)) abandoned.push_back(directory + entry->d_name);
        }
        closedir(listing);
    }
    for (const std::string& path : abandoned) RemoveIfUnlocked(path);
}

}  // namespace settings
