// Carrying a file's extended attributes, its access ACL among them, over to
// the file that replaces it.
#pragma once

namespace settings {

// Gives the replacement exactly the original's extended attributes: each of
// the original's with its value, and none that the original lacks, such as
// an access ACL inherited from the directory's default ACL. False when that
// cannot be done, as for an attribute the process may not set; the
// replacement's attributes are then in no particular state.
//
// An access ACL also sets the mode's permission bits, its mask standing for
// the group's, so the original's mode, which agrees with its ACL, is to be
// set after this.
bool CopyExtendedAttributes(int original, int replacement);

}  // namespace settings
