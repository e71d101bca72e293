/*
 * Owns one descriptor and a flag telling whether a flock was taken through it. Close gives that
 * lock back before closing. A move hands over both and leaves the source closed and unlocked, so
 * only one object ever closes the descriptor.
 */
#include "settings/FileDescriptor.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace settings {

FileDescriptor::~FileDescriptor() {
    Close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      locked_(std::exchange(other.locked_, false)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        locked_ = std::exchange(other.locked_, false);
    }
    return *this;
}

LockOutcome FileDescriptor::Lock(int operation) {
    int result;
    do {
        // LOCK_NB makes a conflicting lock fail at once instead of waiting, and a call cut short
        // by a signal is simply made again.
        result = flock(descriptor_, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        locked_ = true;
        return LockOutcome::Taken;
    }
    return errno == EWOULDBLOCK ? LockOutcome::HeldElsewhere : LockOutcome::NotTaken;
}

void FileDescriptor::Close() {
    if (!IsOpen()) return;
    if (locked_) flock(descriptor_, LOCK_UN);
    close(descriptor_);
    descriptor_ = -1;
    locked_ = false;
}

}  // namespace settings
