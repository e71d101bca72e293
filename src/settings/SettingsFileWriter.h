// Saving the settings file so that a failure leaves the previous one whole.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// Replaces the content of the file at the path (following a symbolic link to
// its target) with the text, or creates the file with the permission bits
// 0666 as reduced by the file-creation mask. Throws EFCreateError when the
// file can be neither opened nor created, or another process holds it
// locked, and EWriteError when the text cannot be written whole; either way
// the previous file is left as it was and no temporary file remains. A disk
// too full for a second copy still takes the text in place when it fits
// there. Temporary files left by writers that were killed are removed.
//
// The text goes to the file that the path names once the lock is held:
// when another writer's rename put a new file there after the open, another
// writer created the file after the open found none, or the temporary
// file's name was taken away, the save starts over, and after a few such
// rounds it fails with EFCreateError.
void RewriteSettingsFile(const std::string& path, std::string_view text);

}  // namespace settings
