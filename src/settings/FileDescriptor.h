// An open file descriptor that closes itself, giving back first any flock
// taken through it: a close alone leaves the lock in place for as long as
// anyone else still holds the open file, as a process reading
// /proc/PID/fdinfo does for a moment.
#pragma once

namespace settings {

enum class LockOutcome {
    Taken,
    // Another open file holds a lock that conflicts with it.
    HeldElsewhere,
    // The file system has no such locks, or refused for another reason.
    NotTaken,
};

class FileDescriptor {
  public:
    FileDescriptor() = default;
    // Takes ownership of the result of open(); -1 leaves it closed.
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }

    // Takes a non-blocking flock, LOCK_SH or LOCK_EX, held until the close.
    LockOutcome Lock(int operation);

  private:
    void Close();

    int descriptor_ = -1;
    bool locked_ = false;
};

}  // namespace settings
