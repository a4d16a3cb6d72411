/*
 * Reads state files into images and writes images back as whole files. A read looks at the path,
 * opens it, looks again through the descriptor, and reads at most one byte past the size bound. It
 * then hands the bytes to unwrapState, and it refuses the hidden new or lock file of a state being
 * saved. A write wraps the image again for its emulator when it came from one, and checks that the
 * file can be replaced. It then writes through an AtomicFile that takes the old file's permission
 * bits before any byte and commits at the end.
 */
#include "common/core/state_file.h"

#include "common/core/atomic_file.h"
#include "common/core/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Common {
namespace {

using FileSystem::FileFacts;
using FileSystem::FileKind;
using FileSystem::SystemError;

// The wrapper is a function-local static, empty until setWriteWrapper gives it one, and every
// write through the test seam shares it.
WriteWrapper &writeWrapper()
{
    static WriteWrapper wrap;
    return wrap;
}

// What a file that is no regular file is, as a failure names it.
QString thingOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder:
        return QStringLiteral("folder");
    case FileKind::Pipe:
        return QStringLiteral("pipe");
    case FileKind::Socket:
        return QStringLiteral("socket");
    case FileKind::Device:
        return QStringLiteral("device");
    default:
        return QStringLiteral("other");
    }
}

Failure fileFailure(FileFailure kind, const QString &path)
{
    Failure failure;
    failure.kind = kind;
    failure.path = path;
    return failure;
}

Failure notAStateFile(const QString &path, FileKind kind)
{
    Failure failure = fileFailure(FileFailure::NotAFile, path);
    failure.thing = thingOf(kind);
    return failure;
}

Failure tooLarge(const QString &path, qint64 size, qint64 maximum)
{
    Failure failure = fileFailure(FileFailure::TooLarge, path);
    failure.size = size;
    failure.limit = maximum;
    return failure;
}

// During a Save a missing file is reported as Gone; for any other purpose it is Missing.
Failure missing(const QString &path, ReadFor purpose)
{
    return fileFailure(purpose == ReadFor::Save ? FileFailure::Gone : FileFailure::Missing, path);
}

Failure cannotOpen(const QString &path, bool forWriting, const SystemError &error)
{
    // A file in use counts as HeldOpen whatever the access asked for. A denial counts as ReadOnly
    // only when writing was asked. Anything else is CannotOpen, with the system's words as the
    // reason.
    FileFailure kind = FileFailure::CannotOpen;
    if (error.kind == SystemError::Kind::InUse)
        kind = FileFailure::HeldOpen;
    else if (forWriting && error.kind == SystemError::Kind::Denied)
        kind = FileFailure::ReadOnly;
    Failure failure = fileFailure(kind, path);
    failure.reason = error.words;
    return failure;
}

// An open descriptor, closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            FileSystem::closeFile(m_fd);
    }
    // Copying is deleted, so only one object ever closes the descriptor.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads at most `limit` bytes from the start; a short result means the end.
// The buffer starts at the size the file had when it was looked at and grows
// only if the file grows meanwhile, so a small state never costs the bound.
bool readUpTo(int fd, qint64 expected, qint64 limit, QByteArray &bytes, QString &reason)
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        reason = file.errorString();
        return false;
    }
    // One byte more than the size seen lets a file of that size end with a short read. With
    // expected 100 and limit 1001, room is 101; the read gives 100, which is short, and the loop
    // stops. Had the file grown to 150, the first read would fill all 101, room would double to
    // 202, and the next read would give 49, so done would be 150.
    qint64 room = std::min(expected + 1, limit);
    bytes.resize(static_cast<qsizetype>(room));
    qint64 done = 0;
    // The loop also ends once `limit` bytes are in, so the buffer never grows past the limit.
    while (done < limit) {
        if (done == room) {
            room = std::min(room * 2, limit);
            bytes.resize(static_cast<qsizetype>(room));
        }
        const qint64 wanted = room - done;
        const qint64 n = file.read(bytes.data() + done, wanted);
        if (n < 0) {
            reason = file.errorString();
            return false;
        }
        done += n;
        // A regular file reads short only at its end.
        if (n < wanted)
            break;
    }
    bytes.resize(static_cast<qsizetype>(done));
    return true;
}

// Looks at the file before opening it, opens it without waiting, and looks at
// what was opened again, so that a file swapped in between is caught too.
// Reads at most one byte past the bound. No failure on success.
struct Opened {
    QByteArray start;
    qint64 size = 0;
    Failure failure;
};

Opened openAndRead(const QString &path, qint64 maximum, bool forWriting, ReadFor purpose)
{
    // The first check goes by path, so a missing file, a folder or an oversized file is refused
    // before any open.
    FileFacts facts = FileSystem::factsOf(path);
    if (facts.error.kind == SystemError::Kind::Missing)
        return {{}, 0, missing(path, purpose)};
    if (facts.error.failed())
        return {{}, 0, cannotOpen(path, false, facts.error)};
    if (facts.kind != FileKind::Regular)
        return {{}, 0, notAStateFile(path, facts.kind)};
    if (facts.size > maximum)
        return {{}, 0, tooLarge(path, facts.size, maximum)};

    SystemError error;
    const Descriptor fd(FileSystem::openExisting(path, forWriting, error));
    if (fd.get() < 0) {
        if (error.kind == SystemError::Kind::Missing)
            return {{}, 0, missing(path, purpose)};
        return {{}, 0, cannotOpen(path, forWriting, error)};
    }
    // The second check goes through the descriptor, so kind, size and bound are those of the file
    // actually opened, not of whatever the path named before.
    facts = FileSystem::factsOf(fd.get());
    if (facts.error.failed())
        return {{}, 0, cannotOpen(path, forWriting, facts.error)};
    if (facts.kind != FileKind::Regular)
        return {{}, 0, notAStateFile(path, facts.kind)};
    if (facts.size > maximum)
        return {{}, 0, tooLarge(path, facts.size, maximum)};

    Opened opened;
    QString reason;
    // The bound passed is maximum + 1, so a file one byte over the bound is read far enough to be
    // told from one exactly at it.
    if (!readUpTo(fd.get(), facts.size, maximum + 1, opened.start, reason)) {
        opened.failure = fileFailure(FileFailure::CannotRead, path);
        opened.failure.reason = reason;
        return opened;
    }
    // A file that grew while it was read is never read past the bound.
    if (opened.start.size() > maximum)
        return {{}, 0, tooLarge(path, opened.start.size(), maximum)};
    opened.size = opened.start.size();
    return opened;
}

// Reads the file and unwraps it; the minimum size is asked only when given.
StateImage readAndUnwrap(const QString &path, StateSize size, ReadFor purpose, const QString &entry)
{
    // Any purpose but Open opens the file for writing, so a read-only or held-open file is
    // reported already at the read.
    Opened opened = openAndRead(path, size.maximum, purpose != ReadFor::Open, purpose);
    if (opened.failure.failed())
        return {{}, opened.failure, {}, {}};
    UnwrappedState state = unwrapState(opened.start, size.maximum, entry);
    if (!state.refusal.isEmpty()) {
        Failure failure;
        failure.kind = state.refusalKind;
        failure.path = path;
        failure.emulator = state.refusalEmulator;
        failure.version = state.refusalVersion;
        failure.choices = state.entries;
        failure.detail = state.refusal;
        // The entries the unwrap offered go both into the failure's choices and into the returned
        // image.
        return {{}, failure, {}, std::move(state.entries)};
    }
    if (state.image.size() < size.minimum) {
        Failure failure = fileFailure(FileFailure::TooShort, path);
        failure.size = state.image.size();
        failure.limit = size.minimum;
        return {{}, failure, {}, {}};
    }
    return {std::move(state.image), {}, std::move(state.emulator), {}};
}

} // namespace

StateImage readStateFile(const QString &path, StateSize size, ReadFor purpose, const QString &entry)
{
    // With the minimum at zero, a file too short for the program's fields still passes a check for
    // writing, as checkStateFile makes.
    if (purpose == ReadFor::OpenToWrite)
        size.minimum = 0;
    // A hidden new or lock file of an existing state is refused, and `other` names that state.
    if (const QString state = stateOfSaveFile(path); !state.isEmpty()) {
        Failure failure = fileFailure(FileFailure::OursWhileSaving, path);
        failure.other = state;
        return {{}, failure, {}, {}};
    }
    return readAndUnwrap(path, size, purpose, entry);
}

QString stateOfSaveFile(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    for (const QString &ending : {QStringLiteral(".new"), QStringLiteral(".lock")}) {
        // At least one character must lie between the leading dot and the ending. ".slot.zst.new"
        // gives "slot.zst" in the same folder. ".slot.zst.bak.lock" gives "slot.zst.bak", and
        // where no such file exists the ".bak" is dropped to give "slot.zst". Only a name whose
        // state exists as a file is returned.
        if (name.size() > ending.size() + 1 && name.startsWith(u'.') && name.endsWith(ending)) {
            // The new file of a state, or of its backup ("slot.zst.bak").
            QString state = info.dir().filePath(name.mid(1, name.size() - 1 - ending.size()));
            if (!QFileInfo(state).isFile() && state.endsWith(QLatin1String(".bak")))
                state.chop(4);
            if (QFileInfo(state).isFile())
                return state;
        }
    }
    return {};
}

StatePath statePathOf(const QString &argument)
{
    // An existing path is taken whole, colons and all.
    if (QFileInfo::exists(argument))
        return {argument, {}};
    // Colons are tried from the right, and colon > 0 keeps a leading colon from splitting.
    // "archive.bsz:Quick/Slot 2.bst" gives the file "archive.bsz" and the entry "Quick/Slot
    // 2.bst", provided that file exists and the entry is not empty.
    for (qsizetype colon = argument.lastIndexOf(u':'); colon > 0;
         colon = argument.lastIndexOf(u':', colon - 1)) {
        const QFileInfo file(argument.left(colon));
        if (file.isFile() && colon + 1 < argument.size())
            return {argument.left(colon), argument.mid(colon + 1)};
    }
    return {argument, {}};
}

Failure checkStateFile(const QString &path, StateSize size)
{
    return readStateFile(path, size, ReadFor::OpenToWrite).failure;
}

Failure writeState(const QString &path, const StateImage &state)
{
    // An image with no emulator is written as raw bytes. Otherwise it is wrapped again in that
    // emulator's format, and an empty result means the wrap failed.
    if (!state.emulator)
        return writeStateFile(path, state.bytes);
    Phrase problem;
    const QByteArray file = rewrapState(*state.emulator, state.bytes, &problem);
    if (file.isEmpty()) {
        Failure failure = fileFailure(FileFailure::WriteFailed, path);
        failure.cause = WriteCause::CannotWrapAgain;
        failure.detail = problem;
        return failure;
    }
    return writeStateFile(path, file);
}

Failure checkCanReplace(const QString &path)
{
    const FileFacts facts = FileSystem::factsOf(path);
    if (facts.error.failed()) {
        // Since Save is the purpose passed here, a missing file is reported as Gone.
        return facts.error.kind == SystemError::Kind::Missing ? missing(path, ReadFor::Save)
                                                              : cannotOpen(path, true, facts.error);
    }
    if (facts.kind != FileKind::Regular)
        return notAStateFile(path, facts.kind);
    // A rename would replace a read-only file as easily as any other.
    if (const SystemError error = FileSystem::writeAccessOf(path); error.failed())
        return cannotOpen(path, true, error);
    return {};
}

bool writeImage(QIODevice &device, const QByteArray &image)
{
    qint64 done = 0;
    while (done < image.size()) {
        const qint64 written = device.write(image.constData() + done, image.size() - done);
        // A write of zero bytes counts as a failure too, so a device that takes nothing cannot
        // keep the loop going.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

int permissionBitsOf(const QString &path)
{
    return FileSystem::permissionBitsOf(path);
}

Failure givePermissionBits(const QFileDevice &file, int bits)
{
    Failure failure;
    // A negative mode means the old file's permission bits could not be read, and the write stops
    // before any byte.
    if (bits < 0) {
        failure.kind = FileFailure::WriteFailed;
        failure.cause = WriteCause::PermissionsUnreadable;
        return failure;
    }
    // A file written in place already has its own mode, and may not be ours
    // to change.
    if (FileSystem::permissionBitsOf(file.handle()) == bits)
        return failure;
    if (const SystemError error = FileSystem::givePermissionBits(file.handle(), bits);
        error.failed()) {
        failure.kind = FileFailure::WriteFailed;
        failure.reason = error.words;
    }
    return failure;
}

Failure writeStateFile(const QString &path, const QByteArray &image)
{
    if (Failure failure = checkCanReplace(path); failure.failed())
        return failure;
    AtomicFile file(path);
    file.setDirectWriteFallback(true);
    // The new file is given the mode the existing file has now.
    Failure failure = writeWhole(file, image, permissionBitsOf(path), WriteThrough::TestSeam);
    failure.path = path;
    return failure;
}

namespace {

Failure writeFailure(const AtomicFile &file, const QString &reason)
{
    Failure failure;
    failure.kind = FileFailure::WriteFailed;
    failure.cause = file.cause();
    failure.reason = reason;
    if (failure.cause == WriteCause::InTheWay)
        failure.other = file.inTheWay();
    return failure;
}

} // namespace

Failure writeWhole(AtomicFile &file, const QByteArray &bytes, int bits, WriteThrough through)
{
    // The mode is set before any byte is written, and the commit comes last; a failure between the
    // open and the commit cancels the write before returning.
    if (!file.openForWriting())
        return writeFailure(file, file.errorString());
    // The new file takes the old one's mode exactly.
    if (Failure failure = givePermissionBits(file, bits); failure.failed()) {
        file.cancelWriting();
        return failure;
    }
    QIODevice *sink = &file;
    std::unique_ptr<QIODevice> wrapped;
    // The wrapper is used only when this write asks for the test seam and a wrapper has been set.
    // It wraps the AtomicFile, and the AtomicFile itself still commits.
    if (through == WriteThrough::TestSeam && writeWrapper()) {
        wrapped = writeWrapper()(file);
        sink = wrapped.get();
    }
    if (!writeImage(*sink, bytes)) {
        const QString reason = sink->errorString();
        file.cancelWriting();
        return writeFailure(file, reason);
    }
    if (!file.commit())
        return writeFailure(file, file.errorString());
    return {};
}

void setWriteWrapper(WriteWrapper wrap)
{
    writeWrapper() = std::move(wrap);
}

} // namespace Common
