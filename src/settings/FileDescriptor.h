// An open file descriptor that closes itself, which also drops any flock
// taken through it.
#pragma once

namespace settings {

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

  private:
    int descriptor_ = -1;
};

}  // namespace settings
