#include "common/core/state_file.h"

#include "common/core/atomic_file.h"
#include "common/core/file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace Common {
namespace {

using FileSystem::FileFacts;
using FileSystem::FileKind;
using FileSystem::SystemError;

WriteWrapper &writeWrapper()
{
    static WriteWrapper wrap;
    return wrap;
}

QString dataSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

// What a file that is no regular file is, in the user's words.
QString kindOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder:
        return QCoreApplication::translate("StateFile", "a folder");
    case FileKind::Pipe:
        return QCoreApplication::translate("StateFile", "a named pipe");
    case FileKind::Socket:
        return QCoreApplication::translate("StateFile", "a socket");
    case FileKind::Device:
        return QCoreApplication::translate("StateFile", "a device");
    default:
        return QCoreApplication::translate("StateFile", "no regular file");
    }
}

QString notAStateFile(const QString &path, FileKind kind)
{
    return QCoreApplication::translate("StateFile", "%1 is %2, not a saved state.")
        .arg(quotedPath(path), kindOf(kind));
}

// The path and the numbers go in in one pass, so that a "%2" in a file name stays as it is.
QString tooLarge(const QString &path, qint64 size, qint64 maximum)
{
    return QCoreApplication::translate("StateFile",
        "%1 is too large to be a saved state: it holds %2 bytes (%3), and a "
        "saved state has at most %4 bytes (%5).")
        .arg(quotedPath(path), QString::number(size), dataSize(size), QString::number(maximum),
            dataSize(maximum));
}

QString missing(const QString &path, ReadFor purpose)
{
    if (purpose == ReadFor::Save) {
        return QCoreApplication::translate("StateFile",
            "%1 no longer exists, so it was not saved. Open the saved state "
            "again to go on.")
            .arg(quotedPath(path));
    }
    return QCoreApplication::translate("StateFile", "%1 does not exist.").arg(quotedPath(path));
}

QString cannotOpen(const QString &path, bool forWriting, const SystemError &error)
{
    if (error.kind == SystemError::Kind::InUse) {
        return QCoreApplication::translate("StateFile",
            "%1 is held open by another program (%2). Close it there, or "
            "save the state again from that program, then try again.")
            .arg(quotedPath(path), error.words);
    }
    if (forWriting && error.kind == SystemError::Kind::Denied) {
        return QCoreApplication::translate("StateFile",
            "%1 cannot be opened for writing: %2. It is read-only, or you have "
            "no permission to change it.")
            .arg(quotedPath(path), error.words);
    }
    return QCoreApplication::translate("StateFile", "Could not open %1: %2.")
        .arg(quotedPath(path), error.words);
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
    qint64 room = std::min(expected + 1, limit);
    bytes.resize(static_cast<qsizetype>(room));
    qint64 done = 0;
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
// Reads at most one byte past the bound. The error is empty on success.
struct Opened {
    QByteArray start;
    qint64 size = 0;
    QString error;
};

Opened openAndRead(const QString &path, qint64 maximum, bool forWriting, ReadFor purpose)
{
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
    facts = FileSystem::factsOf(fd.get());
    if (facts.error.failed())
        return {{}, 0, cannotOpen(path, forWriting, facts.error)};
    if (facts.kind != FileKind::Regular)
        return {{}, 0, notAStateFile(path, facts.kind)};
    if (facts.size > maximum)
        return {{}, 0, tooLarge(path, facts.size, maximum)};

    Opened opened;
    QString reason;
    if (!readUpTo(fd.get(), facts.size, maximum + 1, opened.start, reason)) {
        opened.error = QCoreApplication::translate("StateFile", "Could not read %1: %2.")
                           .arg(quotedPath(path), reason);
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
    Opened opened = openAndRead(path, size.maximum, purpose != ReadFor::Open, purpose);
    if (!opened.error.isEmpty())
        return {{}, opened.error, {}, {}};
    UnwrappedState state = unwrapState(opened.start, size.maximum, entry);
    if (!state.refusal.isEmpty()) {
        return {{}, QStringLiteral("%1 %2").arg(quotedPath(path), state.refusal), {},
            std::move(state.entries)};
    }
    if (state.image.size() < size.minimum) {
        return {{},
            QCoreApplication::translate("StateFile",
                "%1 is too short to be a saved state: it holds %2 bytes, and at "
                "least %3 are needed.")
                .arg(quotedPath(path), QString::number(state.image.size()),
                    QString::number(size.minimum)),
            {}, {}};
    }
    return {std::move(state.image), {}, std::move(state.emulator), {}};
}

} // namespace

QString quotedPath(const QString &path)
{
    return QCoreApplication::translate("StateFile", "“%1”", "a file's path in quotation marks")
        .arg(QDir::toNativeSeparators(path));
}

StateImage readStateFile(const QString &path, StateSize size, ReadFor purpose, const QString &entry)
{
    if (purpose == ReadFor::OpenToWrite)
        size.minimum = 0;
    if (const QString state = stateOfSaveFile(path); !state.isEmpty()) {
        return {{},
            QCoreApplication::translate("StateFile",
                "%1 is a file these editors keep beside %2 while they save it, not a "
                "saved state. Nothing was written.")
                .arg(quotedPath(path), quotedPath(state)),
            {}, {}};
    }
    return readAndUnwrap(path, size, purpose, entry);
}

QString stateOfSaveFile(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    for (const QString &ending : {QStringLiteral(".new"), QStringLiteral(".lock")}) {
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
    if (QFileInfo::exists(argument))
        return {argument, {}};
    for (qsizetype colon = argument.lastIndexOf(u':'); colon > 0;
         colon = argument.lastIndexOf(u':', colon - 1)) {
        const QFileInfo file(argument.left(colon));
        if (file.isFile() && colon + 1 < argument.size())
            return {argument.left(colon), argument.mid(colon + 1)};
    }
    return {argument, {}};
}

QString checkStateFile(const QString &path, StateSize size)
{
    return readStateFile(path, size, ReadFor::OpenToWrite).error;
}

QString writeState(const QString &path, const StateImage &state)
{
    if (!state.emulator)
        return writeStateFile(path, state.bytes);
    QString problem;
    const QByteArray file = rewrapState(*state.emulator, state.bytes, &problem);
    if (file.isEmpty()) {
        return QCoreApplication::translate(
            "StateFile", "Could not save %1: %2. The file was left as it was.")
            .arg(quotedPath(path), problem);
    }
    return writeStateFile(path, file);
}

QString checkCanReplace(const QString &path)
{
    const FileFacts facts = FileSystem::factsOf(path);
    if (facts.error.failed()) {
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

QString givePermissionBits(const QFileDevice &file, int bits)
{
    if (bits < 0)
        return QCoreApplication::translate("StateFile", "its permissions could not be read");
    // A file written in place already has its own mode, and may not be ours
    // to change.
    if (FileSystem::permissionBitsOf(file.handle()) == bits)
        return {};
    return FileSystem::givePermissionBits(file.handle(), bits).words;
}

QString writeStateFile(const QString &path, const QByteArray &image)
{
    if (const QString error = checkCanReplace(path); !error.isEmpty())
        return error;
    AtomicFile file(path);
    file.setDirectWriteFallback(true);
    if (const QString reason
        = writeWhole(file, image, permissionBitsOf(path), WriteThrough::TestSeam);
        !reason.isEmpty()) {
        return QCoreApplication::translate(
            "StateFile", "Could not save %1: %2. The file was left as it was.")
            .arg(quotedPath(path), reason);
    }
    return {};
}

QString writeWhole(AtomicFile &file, const QByteArray &bytes, int bits, WriteThrough through)
{
    if (!file.openForWriting())
        return file.errorString();
    // The new file takes the old one's mode exactly.
    if (const QString reason = givePermissionBits(file, bits); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    QIODevice *sink = &file;
    std::unique_ptr<QIODevice> wrapped;
    if (through == WriteThrough::TestSeam && writeWrapper()) {
        wrapped = writeWrapper()(file);
        sink = wrapped.get();
    }
    if (!writeImage(*sink, bytes)) {
        const QString reason = sink->errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

void setWriteWrapper(WriteWrapper wrap)
{
    writeWrapper() = std::move(wrap);
}

} // namespace Common
