#include "settings/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace settings {
namespace {

// Room for the suffix within the 255 bytes a file name may hold.
constexpr size_t kLongestNamePart = 200;
constexpr int kNameAttempts = 100;
constexpr std::string_view kSuffix = ".tmp";

// A hidden name after the target tells a user what a file left by a power
// cut was for: ".<name>.<process id>-<attempt>.tmp".
std::string NamePrefix(const std::string& targetName) {
    return "." + targetName.substr(0, kLongestNamePart) + ".";
}

std::string NameOfAttempt(const std::string& targetName, int attempt) {
    return NamePrefix(targetName) + std::to_string(getpid()) + "-" + std::to_string(attempt) +
           std::string(kSuffix);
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

// Whether this class gives such a name to a file for the target.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return false;
    name.remove_prefix(prefix.size());
    name.remove_suffix(kSuffix.size());
    if (name.empty()) return false;
    const std::optional<long long> process = TakeNumber(name);
    if (!process || *process <= 0 || static_cast<pid_t>(*process) != *process ||
        !name.starts_with('-')) {
        return false;
    }
    name.remove_prefix(1);
    if (name.empty()) return false;
    const std::optional<long long> attempt = TakeNumber(name);
    return attempt && *attempt < kNameAttempts && name.empty();
}

// A lock of its own proves that no writer holds the file. Only once it is
// taken does the name count as leading to that file: another cleaner may
// have removed it meanwhile, and a writer made a file of the same name.
// Only a regular file is opened at all: opening a device can act on it.
void RemoveIfAbandoned(const FileInDirectory& file) {
    struct stat named {};
    if (fstatat(file.Directory, file.Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode)) {
        return;
    }
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    FileDescriptor opened(openat(file.Directory, file.Name.c_str(), O_RDONLY | flags));
    if (!opened.IsOpen() && errno == EACCES) {
        opened = FileDescriptor(openat(file.Directory, file.Name.c_str(), O_WRONLY | flags));
    }
    struct stat locked {};
    if (!opened.IsOpen() || opened.Lock(LOCK_EX) != LockOutcome::Taken ||
        fstat(opened.Get(), &locked) != 0 || !NamesFile(file, locked)) {
        return;
    }
    unlinkat(file.Directory, file.Name.c_str(), 0);
}

bool IsWithoutUnnamedFiles(int error) {
    // EISDIR comes from a kernel that predates such files.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

TemporaryFile::TemporaryFile(const FileInDirectory& target, mode_t permissions) : target_(target) {
    file_ = FileDescriptor(
        openat(target_.Directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions));
    if (!file_.IsOpen()) {
        if (IsWithoutUnnamedFiles(errno)) CreateNamed(permissions);
        return;
    }
    // Shared, so that it keeps no reader from the file this one becomes.
    file_.Lock(LOCK_SH);
    if (fstat(file_.Get(), &identity_) != 0) file_ = FileDescriptor();
}

// O_EXCL never opens someone else's file or link. The file is locked only
// after that made it, so a cleaner may take it for a leftover in between:
// then either the cleaner holds its lock, or the name no longer leads to
// it, and the next name is tried.
void TemporaryFile::CreateNamed(mode_t permissions) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = NameOfAttempt(target_.Name, attempt);
        FileDescriptor created(openat(target_.Directory, name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
        if (!created.IsOpen()) {
            if (errno == EEXIST) continue;
            return;
        }
        struct stat status {};
        if (created.Lock(LOCK_SH) != LockOutcome::HeldElsewhere &&
            fstat(created.Get(), &status) == 0 && NamesFile({target_.Directory, name}, status)) {
            file_ = std::move(created);
            name_ = std::move(name);
            identity_ = status;
            return;
        }
    }
}

TemporaryFile::~TemporaryFile() {
    // The name may have been taken away and given to another writer's file.
    if (!name_.empty() && !replaced_ && NamesFile({target_.Directory, name_}, identity_)) {
        unlinkat(target_.Directory, name_.c_str(), 0);
    }
}

// Linking through /proc works for every user; the plain way needs a
// privilege, and is left for a system without /proc.
bool TemporaryFile::LinkUnderFreshName() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = NameOfAttempt(target_.Name, attempt);
        const char* const link = name.c_str();
        if (linkat(AT_FDCWD, self.c_str(), target_.Directory, link, AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT &&
             linkat(file_.Get(), "", target_.Directory, link, AT_EMPTY_PATH) == 0)) {
            name_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// A file system without renames that keep a file in place, or a kernel
// that predates them, gets a plain rename: of two writers that found no file
// at the same moment, the last one's file then stays.
bool TemporaryFile::RenameToTarget(Placement placement) {
    const int directory = target_.Directory;
    if (placement == Placement::WhereNoFileIs) {
        if (renameat2(directory, name_.c_str(), directory, target_.Name.c_str(),
                      RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS) return false;
    }
    return renameat(directory, name_.c_str(), directory, target_.Name.c_str()) == 0;
}

PlaceOutcome TemporaryFile::PutInPlace(Placement placement) {
    if (name_.empty() && !LinkUnderFreshName()) return PlaceOutcome::Refused;
    if (!RenameToTarget(placement)) {
        const bool fileInTheWay = placement == Placement::WhereNoFileIs && errno == EEXIST;
        return errno == ENOENT || fileInTheWay ? PlaceOutcome::Overtaken : PlaceOutcome::Refused;
    }
    replaced_ = true;
    // The name may have led to another writer's file by then.
    if (!NamesFile(target_, identity_)) return PlaceOutcome::Overtaken;
    // Makes the rename durable; a failure only costs durability.
    fsync(target_.Directory);
    return PlaceOutcome::Placed;
}

void TemporaryFile::RemoveAbandoned(const FileInDirectory& target) {
    const std::string prefix = NamePrefix(target.Name);
    std::vector<std::string> abandoned;
    // A listing of its own, which closes what it is given; the copy shares
    // its position with the directory, which an earlier listing moved.
    const int listed = fcntl(target.Directory, F_DUPFD_CLOEXEC, 0);
    DIR* const listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing) {
        if (listed >= 0) close(listed);
        return;
    }
    rewinddir(listing);
    while (const dirent* entry = readdir(listing)) {
        if (IsTemporaryName(entry->d_name, prefix)) abandoned.push_back(entry->d_name);
    }
    closedir(listing);
    for (std::string& name : abandoned) RemoveIfAbandoned({target.Directory, std::move(name)});
}

}  // namespace settings
