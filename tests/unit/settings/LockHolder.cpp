/*
 * Holds an flock on a file for a test, either through a second descriptor opened in this process
 * or through a forked child that opens, locks and then blocks. Two pipes order the handshake with
 * the child. The child reports on one whether it got the lock. The parent keeps the write end of
 * the other, and closing it lets the child exit. Release undoes whichever form was used.
 */
#include "LockHolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace settings_test {
namespace {

int OpenAndLock(const std::string& path, int operation) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes a lock held elsewhere fail at once with -1 instead of blocking the test.
    if (descriptor < 0 || flock(descriptor, operation | LOCK_NB) != 0) return -1;
    return descriptor;
}

}  // namespace

LockHolder::LockHolder(const std::string& path, int operation, LockHolderKind kind) {
    if (kind == LockHolderKind::SecondDescription) {
        descriptor_ = OpenAndLock(path, operation);
        if (descriptor_ < 0) throw std::runtime_error("cannot lock " + path);
        return;
    }
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
    child_ = fork();
    if (child_ == 0) {
        close(ready[0]);
        close(release[1]);
        // The child never closes this descriptor; the lock ends only when the child exits.
        const char locked = OpenAndLock(path, operation) >= 0 ? 'y' : 'n';
        (void)!write(ready[1], &locked, 1);
        char ignored;
        (void)!read(release[0], &ignored, 1);
        _exit(0);
    }
    // Closing the parent's copies of the child's ends lets a child that exits without writing give
    // end of file on the read below, leaving locked at 'n', instead of blocking forever.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char locked = 'n';
    (void)!read(ready[0], &locked, 1);
    close(ready[0]);
    if (locked != 'y') {
        Release();
        throw std::runtime_error("child cannot lock " + path);
    }
}

LockHolder::~LockHolder() {
    Release();
}

void LockHolder::Release() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (child_ > 0) {
        close(release_);
        // Closing the release pipe ends the child's read, and waiting reaps it, so the lock is
        // gone when Release returns.
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }
}

}  // namespace settings_test
