// A new file beside the settings file, renamed to its name once complete.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "settings/FileDescriptor.h"
#include "settings/FileIo.h"

namespace settings {

// How the file takes the target's name.
enum class Placement {
    // In place of the file there, or of none.
    Replacing,
    // Only while no file is there: one that another writer put there after
    // the target was found missing is left as it is.
    WhereNoFileIs,
};

enum class PlaceOutcome {
    Placed,
    // The file system refused; the target is untouched.
    Refused,
    // Another writer changed the names meanwhile: it put a file at the
    // target that WhereNoFileIs leaves alone, or took this file's name away.
    // The save starts over.
    Overtaken,
};

// The file holds a shared lock from the moment it has a name until it is
// closed. That lock is what tells a live writer's file from one that a
// writer left when it was killed.
class TemporaryFile {
  public:
    // Creates a file in the target's directory with the permission bits as
    // reduced by the file-creation mask. It gets its name only right before
    // it replaces the target, unless the file system cannot make a file
    // without one. IsOpen() tells whether that worked.
    TemporaryFile(const FileInDirectory& target, mode_t permissions);
    // Removes the file's name unless it has replaced the target, so no
    // failure leaves it behind.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    int Descriptor() const { return file_.Get(); }

    // Renames the file to the target in one step and makes that durable.
    // Overtaken also when the rename found no file of this one's name, or
    // moved another file than this one. Where the file system cannot rename
    // without replacing, WhereNoFileIs falls back to Replacing.
    PlaceOutcome PutInPlace(Placement placement);

    // Removes the files that writers of the target killed on the way left
    // beside it: only regular files named exactly as this class names them
    // that nobody holds locked, whatever process now has the id in the name.
    static void RemoveAbandoned(const FileInDirectory& target);

  private:
    void CreateNamed(mode_t permissions);
    bool LinkUnderFreshName();
    bool RenameToTarget(Placement placement);

    FileInDirectory target_;
    // Empty while the file has no name.
    std::string name_;
    FileDescriptor file_;
    struct stat identity_ {};
    bool replaced_ = false;
};

}  // namespace settings
