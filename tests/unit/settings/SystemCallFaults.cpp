#include "SystemCallFaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <string_view>

extern "C" {
int __real_open64(const char* path, int flags, ...);
int __real_close(int descriptor);
int __real_flock(int descriptor, int operation);
int __real_fstat64(int descriptor, struct stat64* status);
int __real_lstat64(const char* path, struct stat64* status);
ssize_t __real_pread64(int descriptor, void* buffer, size_t count, off64_t offset);
ssize_t __real_pwrite64(int descriptor, const void* buffer, size_t count, off64_t offset);
int __real_fsync(int descriptor);
int __real_fchown(int descriptor, uid_t user, gid_t group);
int __real_fchmod(int descriptor, mode_t mode);
int __real_rename(const char* from, const char* to);
int __real_ftruncate64(int descriptor, off64_t length);
int __real_unlink(const char* path);
ssize_t __real_readlink(const char* path, char* buffer, size_t size);
DIR* __real_opendir(const char* path);
struct dirent64* __real_readdir64(DIR* listing);
int __real_closedir(DIR* listing);
int __real_kill(pid_t process, int signal);
}

namespace settings_test {
namespace {

struct Faults {
    bool armed = false;
    std::vector<InjectedFault> faults;
    std::vector<std::string> calls;
};

Faults& State() {
    static Faults state;
    return state;
}

// What a path names, in the terms of the settings writer: its temporary
// files are hidden and end in ".tmp".
std::string Kind(std::string_view path) {
    if (path.ends_with(" (deleted)")) path.remove_suffix(std::string_view(" (deleted)").size());
    if (path.empty() || path.ends_with('/') || path == ".") return "directory";
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (name.starts_with('.') && name.ends_with(".tmp")) return "temporary";
    struct stat64 status {};
    if (__real_lstat64(std::string(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return "directory";
    }
    return "file";
}

std::string KindOfDescriptor(int descriptor) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = __real_readlink(link.c_str(), target, sizeof target);
    return length > 0 ? Kind(std::string_view(target, static_cast<size_t>(length))) : "unknown";
}

// Counts and records the call while armed; true when it is to fail, with
// errno set. A kill does not return.
template <typename Describe>
bool Injected(const char* call, Describe describe) {
    Faults& state = State();
    if (!state.armed) return false;
    const int savedErrno = errno;
    state.calls.push_back(std::string(call) + " " + describe());
    const size_t number = state.calls.size();
    for (const InjectedFault& fault : state.faults) {
        if (fault.Call == 0 ? fault.Kind != state.calls.back() : fault.Call != number) continue;
        if (fault.Interlude) {
            state.armed = false;
            fault.Interlude();
            state.armed = true;
            break;
        }
        if (fault.Error == 0) __real_kill(getpid(), SIGKILL);
        errno = fault.Error;
        return true;
    }
    errno = savedErrno;
    return false;
}

auto AtPath(const char* path) {
    return [path] { return Kind(path); };
}

auto AtDescriptor(int descriptor) {
    return [descriptor] { return KindOfDescriptor(descriptor); };
}

auto AtDirectory() {
    return [] { return std::string("directory"); };
}

}  // namespace

void ArmFaults(std::vector<InjectedFault> faults) {
    State() = Faults{true, std::move(faults), {}};
}

void DisarmFaults() {
    State().armed = false;
}

const std::vector<std::string>& RecordedCalls() {
    return State().calls;
}

}  // namespace settings_test

using settings_test::AtDescriptor;
using settings_test::AtDirectory;
using settings_test::AtPath;
using settings_test::Injected;

extern "C" {

int __wrap_open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (Injected("open", AtPath(path))) return -1;
    return __real_open64(path, flags, mode);
}

int __wrap_close(int descriptor) {
    if (Injected("close", AtDescriptor(descriptor))) return -1;
    return __real_close(descriptor);
}

int __wrap_flock(int descriptor, int operation) {
    if (Injected(operation == LOCK_UN ? "unlock" : "flock", AtDescriptor(descriptor))) return -1;
    return __real_flock(descriptor, operation);
}

int __wrap_fstat64(int descriptor, struct stat64* status) {
    if (Injected("fstat", AtDescriptor(descriptor))) return -1;
    return __real_fstat64(descriptor, status);
}

int __wrap_lstat64(const char* path, struct stat64* status) {
    if (Injected("lstat", AtPath(path))) return -1;
    return __real_lstat64(path, status);
}

ssize_t __wrap_pread64(int descriptor, void* buffer, size_t count, off64_t offset) {
    if (Injected("pread", AtDescriptor(descriptor))) return -1;
    return __real_pread64(descriptor, buffer, count, offset);
}

ssize_t __wrap_pwrite64(int descriptor, const void* buffer, size_t count, off64_t offset) {
    if (Injected("pwrite", AtDescriptor(descriptor))) return -1;
    return __real_pwrite64(descriptor, buffer, count, offset);
}

int __wrap_fsync(int descriptor) {
    if (Injected("fsync", AtDescriptor(descriptor))) return -1;
    return __real_fsync(descriptor);
}

int __wrap_fchown(int descriptor, uid_t user, gid_t group) {
    if (Injected("fchown", AtDescriptor(descriptor))) return -1;
    return __real_fchown(descriptor, user, group);
}

int __wrap_fchmod(int descriptor, mode_t mode) {
    if (Injected("fchmod", AtDescriptor(descriptor))) return -1;
    return __real_fchmod(descriptor, mode);
}

int __wrap_rename(const char* from, const char* to) {
    if (Injected("rename", AtPath(from))) return -1;
    return __real_rename(from, to);
}

int __wrap_ftruncate64(int descriptor, off64_t length) {
    if (Injected("ftruncate", AtDescriptor(descriptor))) return -1;
    return __real_ftruncate64(descriptor, length);
}

int __wrap_unlink(const char* path) {
    if (Injected("unlink", AtPath(path))) return -1;
    return __real_unlink(path);
}

ssize_t __wrap_readlink(const char* path, char* buffer, size_t size) {
    if (Injected("readlink", AtPath(path))) return -1;
    return __real_readlink(path, buffer, size);
}

DIR* __wrap_opendir(const char* path) {
    if (Injected("opendir", AtDirectory())) return nullptr;
    return __real_opendir(path);
}

struct dirent64* __wrap_readdir64(DIR* listing) {
    if (Injected("readdir", AtDirectory())) return nullptr;
    return __real_readdir64(listing);
}

int __wrap_closedir(DIR* listing) {
    if (Injected("closedir", AtDirectory())) return -1;
    return __real_closedir(listing);
}

int __wrap_kill(pid_t process, int signal) {
    if (Injected("kill", [] { return std::string("process"); })) return -1;
    return __real_kill(process, signal);
}

}  // extern "C"
