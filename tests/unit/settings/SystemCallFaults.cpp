/*
 * Stands in for C library calls through the linker's wrap names. Each __wrap_ function asks
 * Injected whether to fail and otherwise forwards to its __real_ function. While armed, each call
 * is recorded as its name plus the kind of object it touches: directory, temporary, file, unnamed
 * or unknown. A fault matches a call either by position in that record or by its text. A match
 * runs an interlude with recording paused, kills the process, or fails the call with a chosen
 * errno.
 */
#include "SystemCallFaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <string_view>

extern "C" {
// The __real_ names resolve to the library's own functions under wrapping. The 64 forms are the
// large-file names that glibc calls go to.
int __real_open64(const char* path, int flags, ...);
int __real_openat64(int directory, const char* path, int flags, ...);
int __real_close(int descriptor);
int __real_flock(int descriptor, int operation);
int __real_fstat64(int descriptor, struct stat64* status);
int __real_fstatat64(int directory, const char* path, struct stat64* status, int flags);
ssize_t __real_pread64(int descriptor, void* buffer, size_t count, off64_t offset);
ssize_t __real_pwrite64(int descriptor, const void* buffer, size_t count, off64_t offset);
int __real_fsync(int descriptor);
int __real_fchown(int descriptor, uid_t user, gid_t group);
int __real_fchmod(int descriptor, mode_t mode);
int __real_renameat(int fromDirectory, const char* from, int toDirectory, const char* to);
int __real_renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                     unsigned int flags);
int __real_linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags);
int __real_ftruncate64(int descriptor, off64_t length);
int __real_unlinkat(int directory, const char* path, int flags);
ssize_t __real_readlink(const char* path, char* buffer, size_t size);
ssize_t __real_readlinkat(int directory, const char* path, char* buffer, size_t size);
DIR* __real_fdopendir(int descriptor);
struct dirent64* __real_readdir64(DIR* listing);
int __real_closedir(DIR* listing);
ssize_t __real_flistxattr(int descriptor, char* names, size_t size);
ssize_t __real_fgetxattr(int descriptor, const char* name, void* value, size_t size);
int __real_fsetxattr(int descriptor, const char* name, const void* value, size_t size, int flags);
int __real_fremovexattr(int descriptor, const char* name);
}

namespace settings_test {
namespace {

// armed gates both recording and injection. faults are scanned in order and the first match
// decides. calls holds one entry per call made while armed.
struct Faults {
    bool armed = false;
    std::vector<InjectedFault> faults;
    std::vector<std::string> calls;
};

Faults& State() {
    // A function-local static exists from its first use, whatever the order of static
    // initialization.
    static Faults state;
    return state;
}

constexpr std::string_view kDeleted = " (deleted)";

// What a path names, relative to the directory, in the terms of the
// settings writer: its temporary files are hidden and end in ".tmp", or
// have no name yet, which the kernel shows as "#<inode> (deleted)".
std::string Kind(int directory, std::string_view path) {
    // readlink on a file that has no name or was removed ends in " (deleted)". The suffix is cut
    // before the name tests.
    const bool deleted = path.ends_with(kDeleted);
    if (deleted) path.remove_suffix(kDeleted.size());
    // An empty path, a trailing slash or "." names a directory itself, as with calls relative to a
    // directory descriptor.
    if (path.empty() || path.ends_with('/') || path == ".") return "directory";
    const std::string_view name = path.substr(path.rfind('/') + 1);
    // For example, ".zentrik.ini.123-0.tmp" counts as temporary, while "zentrik.ini" falls through
    // to the stat below.
    if (name.starts_with('.') && name.ends_with(".tmp")) return "temporary";
    if (deleted && name.starts_with('#')) return "temporary";
    struct stat64 status {};
    // Calling the real fstatat keeps classification from being recorded or failed itself. A path
    // that does not exist yet is reported as "file".
    if (__real_fstatat64(directory, std::string(path).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
        return "directory";
    }
    return "file";
}

std::string KindOfDescriptor(int descriptor) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    // readlink does not end the target with NUL, so the returned length bounds the view. Failure
    // or an empty result gives "unknown".
    const ssize_t length = __real_readlink(link.c_str(), target, sizeof target);
    return length > 0 ? Kind(AT_FDCWD, std::string_view(target, static_cast<size_t>(length)))
                      : "unknown";
}

// Counts and records the call while armed; true when it is to fail, with
// errno set. A kill does not return.
template <typename Describe>
bool Injected(const char* call, Describe describe) {
    Faults& state = State();
    if (!state.armed) return false;
    // describe may run fstatat or readlink, which can change errno. A call that is not failed must
    // leave errno as its caller set it.
    const int savedErrno = errno;
    // describe runs only while armed, so disarmed calls cost a single flag test.
    state.calls.push_back(std::string(call) + " " + describe());
    const size_t number = state.calls.size();
    for (const InjectedFault& fault : state.faults) {
        // A fault with Call 0 matches by text, such as "flock temporary", each time that text
        // recurs. Any other Call matches only the call with that 1-based number, e.g. Call 3 hits
        // the third recorded call.
        if (fault.Call == 0 ? fault.Kind != state.calls.back() : fault.Call != number) continue;
        if (fault.Interlude) {
            // Disarming during the interlude keeps its own system calls from being recorded or
            // failed. The break then lets the real call proceed and skips any later faults listed
            // for this call.
            state.armed = false;
            fault.Interlude();
            state.armed = true;
            break;
        }
        // An Error of 0 without an interlude simulates a crash at this call: SIGKILL cannot be
        // caught, so nothing after it runs.
        if (fault.Error == 0) kill(getpid(), SIGKILL);
        errno = fault.Error;
        return true;
    }
    errno = savedErrno;
    return false;
}

auto AtPath(const char* path) {
    // The describers are lambdas, so Kind and its stat run only when Injected is armed. They
    // capture raw pointers that are used only before the wrapped call returns.
    return [path] { return Kind(AT_FDCWD, path); };
}

auto AtName(int directory, const char* name) {
    return [directory, name] { return Kind(directory, name); };
}

auto AtDescriptor(int descriptor) {
    return [descriptor] { return KindOfDescriptor(descriptor); };
}

auto AtDirectory() {
    return [] { return std::string("directory"); };
}

}  // namespace

void ArmFaults(std::vector<InjectedFault> faults) {
    // Replaces the faults, clears the recorded calls and arms, all in one assignment.
    State() = Faults{true, std::move(faults), {}};
}

void DisarmFaults() {
    // The recorded calls stay, so a test can read them after disarming.
    State().armed = false;
}

const std::vector<std::string>& RecordedCalls() {
    return State().calls;
}

}  // namespace settings_test

using settings_test::AtDescriptor;
using settings_test::AtDirectory;
using settings_test::AtName;
using settings_test::AtPath;
using settings_test::Injected;
using settings_test::Kind;

extern "C" {

int __wrap_open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    // A mode argument is present only with O_CREAT or O_TMPFILE. O_TMPFILE includes the
    // O_DIRECTORY bit, so the whole mask must match rather than any one bit.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (Injected("open", AtPath(path))) return -1;
    // The mode of 0 passed when none was given is ignored without O_CREAT or O_TMPFILE.
    return __real_open64(path, flags, mode);
}

int __wrap_openat64(int directory, const char* path, int flags, ...) {
    mode_t mode = 0;
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if ((flags & O_CREAT) != 0 || unnamed) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    // An O_TMPFILE open names a directory, so it is recorded as "unnamed", the text that "openat
    // unnamed" faults match.
    const auto kind = [&] { return unnamed ? std::string("unnamed") : Kind(directory, path); };
    if (Injected("openat", kind)) return -1;
    return __real_openat64(directory, path, flags, mode);
}

int __wrap_close(int descriptor) {
    if (Injected("close", AtDescriptor(descriptor))) return -1;
    return __real_close(descriptor);
}

int __wrap_flock(int descriptor, int operation) {
    // Only an operation exactly equal to LOCK_UN is recorded as "unlock", so faults on taking a
    // lock do not hit releases.
    if (Injected(operation == LOCK_UN ? "unlock" : "flock", AtDescriptor(descriptor))) return -1;
    return __real_flock(descriptor, operation);
}

int __wrap_fstat64(int descriptor, struct stat64* status) {
    if (Injected("fstat", AtDescriptor(descriptor))) return -1;
    return __real_fstat64(descriptor, status);
}

int __wrap_fstatat64(int directory, const char* path, struct stat64* status, int flags) {
    if (Injected("fstatat", AtName(directory, path))) return -1;
    return __real_fstatat64(directory, path, status, flags);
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

int __wrap_renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    // renameat and renameat2 are described by their source, the name being moved, so "renameat
    // temporary" matches a temporary being renamed into place.
    if (Injected("renameat", AtName(fromDirectory, from))) return -1;
    return __real_renameat(fromDirectory, from, toDirectory, to);
}

int __wrap_renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                     unsigned int flags) {
    if (Injected("renameat2", AtName(fromDirectory, from))) return -1;
    return __real_renameat2(fromDirectory, from, toDirectory, to, flags);
}

// Named after the link it makes, as the file it links may have no name.
int __wrap_linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    if (Injected("linkat", AtName(toDirectory, to))) return -1;
    return __real_linkat(fromDirectory, from, toDirectory, to, flags);
}

int __wrap_ftruncate64(int descriptor, off64_t length) {
    if (Injected("ftruncate", AtDescriptor(descriptor))) return -1;
    return __real_ftruncate64(descriptor, length);
}

int __wrap_unlinkat(int directory, const char* path, int flags) {
    if (Injected("unlinkat", AtName(directory, path))) return -1;
    // unlinkat is described by the name it removes before the real call runs, while that name
    // still exists for the stat.
    return __real_unlinkat(directory, path, flags);
}

ssize_t __wrap_readlink(const char* path, char* buffer, size_t size) {
    if (Injected("readlink", AtPath(path))) return -1;
    return __real_readlink(path, buffer, size);
}

ssize_t __wrap_readlinkat(int directory, const char* path, char* buffer, size_t size) {
    if (Injected("readlinkat", AtName(directory, path))) return -1;
    return __real_readlinkat(directory, path, buffer, size);
}

DIR* __wrap_fdopendir(int descriptor) {
    // Directory-listing calls are always described as "directory" without looking at their
    // arguments.
    if (Injected("fdopendir", AtDirectory())) return nullptr;
    return __real_fdopendir(descriptor);
}

struct dirent64* __wrap_readdir64(DIR* listing) {
    // A failed readdir returns null with errno set to the fault's error, and its caller can tell
    // that from the end of the listing only by errno.
    if (Injected("readdir", AtDirectory())) return nullptr;
    return __real_readdir64(listing);
}

int __wrap_closedir(DIR* listing) {
    if (Injected("closedir", AtDirectory())) return -1;
    return __real_closedir(listing);
}

ssize_t __wrap_flistxattr(int descriptor, char* names, size_t size) {
    // The extended-attribute calls are described by the file that their descriptor names in
    // /proc/self/fd.
    if (Injected("flistxattr", AtDescriptor(descriptor))) return -1;
    return __real_flistxattr(descriptor, names, size);
}

ssize_t __wrap_fgetxattr(int descriptor, const char* name, void* value, size_t size) {
    if (Injected("fgetxattr", AtDescriptor(descriptor))) return -1;
    return __real_fgetxattr(descriptor, name, value, size);
}

int __wrap_fsetxattr(int descriptor, const char* name, const void* value, size_t size, int flags) {
    if (Injected("fsetxattr", AtDescriptor(descriptor))) return -1;
    return __real_fsetxattr(descriptor, name, value, size, flags);
}

int __wrap_fremovexattr(int descriptor, const char* name) {
    if (Injected("fremovexattr", AtDescriptor(descriptor))) return -1;
    return __real_fremovexattr(descriptor, name);
}

}  // extern "C"
