// Path arithmetic for rewriting the settings file beside where it really is.
#pragma once

#include <string>

namespace settings {

// Follows symbolic links at the last component until it names something
// that is not a link, or nothing; a dangling link gives the missing target.
// Links in the directories above need no resolving: a rename works through
// them. After too many links the path is returned as it stands, and opening
// it then fails.
std::string ResolveSymbolicLinks(const std::string& path);

// The directory part up to and including the last slash; empty for a bare
// name, which lies in the working directory.
std::string DirectoryOf(const std::string& path);

// The part after the last slash.
std::string FileNameOf(const std::string& path);

}  // namespace settings
