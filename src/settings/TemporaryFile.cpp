#include "settings/TemporaryFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "settings/FileIo.h"
#include "settings/FilePaths.h"

namespace settings {
namespace {

// Room for the suffix within the 255 bytes a file name may hold.
constexpr size_t kLongestNamePart = 200;
constexpr int kNameAttempts = 100;

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target, mode_t permissions) : target_(target) {
    // A hidden name after the target tells a user what a file left by a
    // power cut was for. O_EXCL never opens someone else's file or link.
    const std::string stem = DirectoryOf(target) + "." +
                             FileNameOf(target).substr(0, kLongestNamePart) + "." +
                             std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = stem + std::to_string(attempt) + ".tmp";
        file_ = FileDescriptor(
            open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
        if (file_.IsOpen()) {
            path_ = std::move(candidate);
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

}  // namespace settings
