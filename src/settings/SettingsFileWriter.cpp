#include "settings/SettingsFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/Exceptions.h"
#include "settings/ExtendedAttributes.h"
#include "settings/FileDescriptor.h"
#include "settings/FileIo.h"
#include "settings/FilePaths.h"
#include "settings/IgnoredSignal.h"
#include "settings/InPlaceRewrite.h"
#include "settings/TemporaryFile.h"

namespace settings {
namespace {

constexpr mode_t kNewFilePermissions = 0666;
// The new text is private until it carries the old file's mode.
constexpr mode_t kReplacementPermissions = 0600;
// A save starts over a few times at most, each time after another process
// replaced or created the file, or took the temporary file's name.
constexpr int kSaveRounds = 4;

EFCreateError CreateError(const std::string& path) {
    return EFCreateError("Unable to create file \"" + path + "\"");
}

EWriteError WriteError() {
    return EWriteError("Stream write error");
}

// The file already at the target, open for writing, or a closed descriptor
// when there is none.
FileDescriptor OpenExisting(const FileInDirectory& target, const std::string& path) {
    // Reading too lets an in-place rewrite put the old bytes back.
    FileDescriptor file(openat(target.Directory, target.Name.c_str(), O_RDWR | O_CLOEXEC));
    if (!file.IsOpen() && errno == EACCES) {
        file = FileDescriptor(openat(target.Directory, target.Name.c_str(), O_WRONLY | O_CLOEXEC));
    }
    if (!file.IsOpen() && errno != ENOENT) throw CreateError(path);
    return file;
}

bool WriteDurably(int descriptor, std::string_view text) {
    return WriteFileBytes(descriptor, text, 0) && SyncFile(descriptor);
}

// False when the save is to start over, as after another writer created
// the file since it was found missing: that file may be locked and its save
// under way, so it is not replaced.
bool CreateFile(const FileInDirectory& target, const std::string& path, std::string_view text) {
    TemporaryFile created(target, kNewFilePermissions);
    if (!created.IsOpen()) throw CreateError(path);
    if (!WriteDurably(created.Descriptor(), text)) throw WriteError();
    const PlaceOutcome outcome = created.PutInPlace(Placement::WhereNoFileIs);
    if (outcome == PlaceOutcome::Refused) throw CreateError(path);
    return outcome == PlaceOutcome::Placed;
}

bool TakeOverOwnerAttributesAndMode(int descriptor, int oldFile, const struct stat& old) {
    struct stat created {};
    if (fstat(descriptor, &created) != 0) return false;
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    // After the owner, whose change drops a file capability; before the
    // mode, as an access ACL sets the permission bits and the old mode puts
    // them back, its group bits being the ACL's mask.
    if (!CopyExtendedAttributes(oldFile, descriptor)) return false;
    // After the owner: a change of owner clears the set-ID bits.
    return fchmod(descriptor, old.st_mode & 07777) == 0;
}

bool IsOutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// Refused, with the old file untouched, when the directory takes no new
// file, the owner or an extended attribute cannot be kept, the disk has no
// room for a second copy or the rename is refused.
PlaceOutcome ReplaceByRename(int oldFile, const FileInDirectory& target, const struct stat& old,
                             std::string_view text) {
    TemporaryFile replacement(target, kReplacementPermissions);
    if (!replacement.IsOpen() ||
        !TakeOverOwnerAttributesAndMode(replacement.Descriptor(), oldFile, old)) {
        return PlaceOutcome::Refused;
    }
    if (!WriteDurably(replacement.Descriptor(), text)) {
        // A full disk often still takes the text in the old file's own room,
        // once the partial copy is gone.
        if (IsOutOfSpace(errno)) return PlaceOutcome::Refused;
        throw WriteError();
    }
    return replacement.PutInPlace(Placement::Replacing);
}

// One round of the save; false when another writer overtook it: put a file
// at the target after it was opened, before it was locked, or after it was
// found missing, or took the temporary file's name.
bool SaveOnce(const FileInDirectory& target, const std::string& path, std::string_view text) {
    FileDescriptor existing = OpenExisting(target, path);
    if (!existing.IsOpen()) {
        TemporaryFile::RemoveAbandoned(target);
        return CreateFile(target, path, text);
    }
    // Held on the old file until the new one is in place, so another writer
    // fails instead of interleaving.
    if (existing.Lock(LOCK_EX) == LockOutcome::HeldElsewhere) throw CreateError(path);
    struct stat old {};
    if (fstat(existing.Get(), &old) != 0) throw CreateError(path);
    // Another writer's rename may have put a new file there meanwhile: the
    // lock and the text would go to a file that no name leads to.
    if (!NamesFile(target, old)) return false;
    TemporaryFile::RemoveAbandoned(target);

    // A rename would part a hard-linked file from its other names, and would
    // put a plain file in place of a device or pipe.
    const bool renamable = S_ISREG(old.st_mode) && old.st_nlink == 1;
    if (renamable) {
        const PlaceOutcome outcome = ReplaceByRename(existing.Get(), target, old, text);
        if (outcome != PlaceOutcome::Refused) return outcome == PlaceOutcome::Placed;
    }
    if (!RewriteInPlace(existing.Get(), static_cast<uint64_t>(old.st_size), text)) {
        throw WriteError();
    }
    return true;
}

}  // namespace

void RewriteSettingsFile(const std::string& path, std::string_view text) {
    // Past a file-size limit the kernel would kill the process; the short
    // write is reported as an error instead.
    IgnoredSignal fileSizeSignal(SIGXFSZ);

    // Names relative to the directory stay short, so a temporary file's name
    // fits wherever the settings file's own path does.
    const LocatedFile located = LocateFile(path);
    if (located.Error != 0) throw CreateError(path);
    const FileInDirectory target = located.Target();
    for (int round = 0; round < kSaveRounds; ++round) {
        if (SaveOnce(target, path, text)) return;
    }
    throw CreateError(path);
}

}  // namespace settings
