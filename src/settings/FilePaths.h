// Finding the settings file where it really is, the same way for reading it
// and for every save, so that a file a save could replace is one that was
// read.
#pragma once

#include <string>

#include "settings/FileDescriptor.h"
#include "settings/FileIo.h"

namespace settings {

// The directory that holds the file a path leads to, held open, and the
// file's name in it.
struct LocatedFile {
    FileDescriptor Directory;
    std::string Name;
    // 0, or the errno of the step that failed: ENOENT when a directory on
    // the way does not exist, ELOOP after too many links.
    int Error = 0;

    FileInDirectory Target() const { return {Directory.Get(), Name}; }
};

// Follows symbolic links at the last component until the name leads to
// something that is not a link, or to nothing. Each step works relative to
// an open directory, so the path to the file may be longer than the kernel
// takes for a whole path, as long as the directory's own path is not. Links
// in the directories above need no resolving: calls relative to the
// directory work through them.
LocatedFile LocateFile(const std::string& path);

}  // namespace settings
