// A new file beside the one being replaced, renamed over it once complete.
#pragma once

#include <sys/types.h>

#include <string>

#include "settings/FileDescriptor.h"

namespace settings {

class TemporaryFile {
  public:
    // Creates a file of a fresh name in the target's directory with the
    // permission bits as reduced by the file-creation mask, and holds a
    // shared lock on it for as long as it is open. IsOpen() tells whether
    // that worked.
    TemporaryFile(const std::string& target, mode_t permissions);
    // Removes the file unless it has replaced the target, so no failure
    // leaves it behind.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    int Descriptor() const { return file_.Get(); }

    // Renames the file over the target in one step and makes that durable.
    // False when the rename fails; the target is then untouched.
    bool ReplaceTarget();

    // Removes the files that writers of the target killed on the way left
    // beside it: only regular files named exactly as this class names them,
    // whose process is gone and which no open file holds locked.
    static void RemoveAbandoned(const std::string& target);

  private:
    std::string target_;
    std::string path_;
    FileDescriptor file_;
    bool replaced_ = false;
};

}  // namespace settings
