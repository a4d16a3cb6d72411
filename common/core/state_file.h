#pragma once

#include "common/core/state_image.h"
#include "common/formats/state_format.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace Common {
class AtomicFile;
}

// A saved state travels as one in-memory image: read whole in one call,
// changed in memory, and written back in one atomic step. Only a regular file
// (after following symbolic links) is read or written; the look at it never
// blocks, so a named pipe or a device is refused, not waited on, and no read
// goes past the largest size a program accepts. Every function returns what
// went wrong, a Failure naming the file, or none.
namespace Common {

// Reads the whole file and unwraps it (state_format.h). The size bounds hold
// for the file and for what it unpacks to; the minimum for the ZSNES image,
// except for ReadFor::OpenToWrite. `entry` names the state to take from a
// bsnes archive (`<game>.bsz`).
[[nodiscard]] StateImage readStateFile(
    const QString &path, StateSize size, ReadFor purpose, const QString &entry = {});

// The state that the file at `path` serves while a save of these editors
// writes it, when the file is one (".slot.zst.new", the new file a save
// renames over "slot.zst"; ".slot.zst.bak.new", that of its backup;
// ".slot.zst.lock", its lock) and that state lies beside it; otherwise an
// empty text. Such a file is never read as a state.
[[nodiscard]] QString stateOfSaveFile(const QString &path);

// A file named on a command line, and the state inside it that the name
// chooses: "game.bsz:Quick/Slot 2.bst" is the entry "Quick/Slot 2.bst" of
// "game.bsz" when no file of the whole name exists and "game.bsz" does.
struct StatePath {
    QString file;
    QString entry;
};
[[nodiscard]] StatePath statePathOf(const QString &argument);

// Checks that the file is one that a later save may replace: a regular file,
// no larger than the bound, that can be opened for reading and writing, and a
// saved state the editors know or a file they edit in place (it is read and
// unwrapped, but no minimum size is asked). Creates nothing.
[[nodiscard]] Failure checkStateFile(const QString &path, StateSize size);

// Why the file cannot be replaced by a save (gone, no regular file, read-only),
// or none when it can.
[[nodiscard]] Failure checkCanReplace(const QString &path);

// Replaces the file's contents with the image: through a temporary file beside
// it that is renamed over it, keeping its permissions, or, where the folder
// allows no temporary file, in place. A symbolic link stays a link and its
// target is replaced. The file must still exist and be writable; a file that
// has disappeared is reported, never created anew. On any failure the file
// keeps every byte it had.
[[nodiscard]] Failure writeStateFile(const QString &path, const QByteArray &image);

// Writes the state back to the file: a ZSNES image as it is, another
// emulator's state wrapped again as it was read (rewrapState), each through
// writeStateFile().
[[nodiscard]] Failure writeState(const QString &path, const StateImage &state);

// Where writeWhole writes: to the file, or through the tests' write seam
// (setWriteWrapper) as a state file is written.
enum class WriteThrough { File, TestSeam };

// Opens the file's new copy, gives it exactly the permission bits `bits`,
// writes all of `bytes` and commits it in one atomic step: no failure, or
// WriteFailed and its cause (no path named), the file then keeping every byte
// it had.
[[nodiscard]] Failure writeWhole(
    AtomicFile &file, const QByteArray &bytes, int bits, WriteThrough through);

// Writes all of the image to the device; false (with the device's
// errorString()) when a write fails or stalls.
[[nodiscard]] bool writeImage(QIODevice &device, const QByteArray &image);

// The permission bits of the file's mode (for its owner, group and others),
// or -1 when it cannot be looked at.
[[nodiscard]] int permissionBitsOf(const QString &path);

// Gives the file being written exactly these permission bits, when it has
// others; no failure, or why it could not. Qt's own permissions() adds
// the bits this user is granted, so a file given them back would gain write
// permission wherever this user may write (the superuser everywhere).
[[nodiscard]] Failure givePermissionBits(const QFileDevice &file, int bits);

// For tests: when set, writeStateFile() writes through the device this returns,
// which wraps the file being written. An empty function restores plain writing.
using WriteWrapper = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;
void setWriteWrapper(WriteWrapper wrap);

} // namespace Common
