// Another holder of an flock on the settings file, for as long as it lives.
#pragma once

#include <sys/types.h>

#include <string>

namespace settings_test {

enum class LockHolderKind {
    // A second open file description in this process: flock treats it
    // exactly like another process.
    SecondDescription,
    // A forked child that keeps the lock until it is let go.
    OtherProcess,
};

class LockHolder {
  public:
    // operation is LOCK_SH or LOCK_EX; the lock is held once this returns.
    LockHolder(const std::string& path, int operation, LockHolderKind kind);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

  private:
    void Release();

    int descriptor_ = -1;
    pid_t child_ = -1;
    int release_ = -1;
};

}  // namespace settings_test
