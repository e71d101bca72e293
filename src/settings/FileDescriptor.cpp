#include "settings/FileDescriptor.h"

#include <unistd.h>

#include <utility>

namespace settings {

FileDescriptor::~FileDescriptor() {
    if (IsOpen()) close(descriptor_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (IsOpen()) close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

}  // namespace settings
