/*
 * Checks, reads and writes saved-state files, turning each failure into a message that names the
 * file with native separators and quotes the system's reason. readStateImage opens the file for
 * reading and writing, so a file that cannot be written is refused before its bytes are used.
 * writeStateImage writes through a QSaveFile and commits only once writeImage has sent every byte.
 * A shared WriteWrapper, held in a function-local static, can route those bytes through another
 * device that wraps the file.
 */
#include "state_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Process {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Layout: the first line says what failed, then the path, then a blank line and the system's
// reason.
QString withReason(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("%1\n%2\n\nThe system says: %3.").arg(what, native(path), reason);
}

// Starts empty, so writing is plain until setWriteWrapper() is called.
WriteWrapper &writeWrapper()
{
    static WriteWrapper wrap;
    return wrap;
}

QString notSaved()
{
    return QStringLiteral("\n\nThe inventory was not saved; the file is unchanged.");
}

} // namespace

QString checkReadWrite(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("This is a folder, not a saved-state file:\n%1").arg(native(path));
    QFile file(path);
    // ExistingOnly keeps ReadWrite from creating a missing file; the exists() check then tells a
    // missing file from one that cannot be opened.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        if (!QFileInfo::exists(path))
            return withReason(QStringLiteral("The file does not exist:"), path, file.errorString());
        return withReason(QStringLiteral("The file cannot be opened for reading and writing:"),
            path, file.errorString());
    }
    return {};
}

StateImage readStateImage(const QString &path, qsizetype minimumSize)
{
    if (QFileInfo(path).isDir()) {
        return {{},
            QStringLiteral("There is a folder where the file should be:\n%1").arg(native(path))
                + notSaved()};
    }
    QFile file(path);
    // Read and write: a file that cannot be written is reported before anything else.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        if (!QFileInfo::exists(path)) {
            return {{},
                withReason(QStringLiteral("The file no longer exists:"), path, file.errorString())
                    + QStringLiteral("\n\nThe inventory was not saved, and the file was not "
                                     "created again.")};
        }
        return {{},
            withReason(
                QStringLiteral("The file cannot be opened for writing:"), path, file.errorString())
                + notSaved()};
    }
    QByteArray bytes = file.readAll();
    // readAll() gives no failure of its own, so the device's error is checked.
    if (file.error() != QFileDevice::NoError) {
        return {{},
            withReason(QStringLiteral("The file could not be read:"), path, file.errorString())
                + notSaved()};
    }
    // For example, a minimumSize of 6000 and a 4000-byte file give a message with both numbers.
    if (bytes.size() < minimumSize) {
        return {{},
            QStringLiteral("The file is too short to be a saved state:\n%1\n\nIt holds %2 "
                           "bytes; the inventory needs at least %3.")
                    .arg(native(path), QString::number(bytes.size()), QString::number(minimumSize))
                + notSaved()};
    }
    return {bytes, {}};
}

bool writeImage(QIODevice &device, const QByteArray &image)
{
    qsizetype done = 0;
    // A write may take fewer bytes than asked: 6000 bytes with 4096 taken leaves 1904 for the next
    // call. A result of 0 or less ends the loop, so a stalled device cannot spin forever.
    while (done < image.size()) {
        const qint64 written = device.write(image.constData() + done, image.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<qsizetype>(written);
    }
    return true;
}

QString writeStateImage(const QString &path, const QByteArray &image)
{
    const QString what = QStringLiteral("The inventory could not be saved to:");
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return withReason(what, path, file.errorString());

    QIODevice *sink = &file;
    // Declared after file, so the wrapper is destroyed before the file it wraps.
    std::unique_ptr<QIODevice> wrapped;
    if (writeWrapper()) {
        wrapped = writeWrapper()(file);
        sink = wrapped.get();
    }
    if (!writeImage(*sink, image)) {
        // The reason comes from sink, which may be the wrapper rather than the file;
        // cancelWriting() then drops the unfinished write.
        const QString reason = sink->errorString();
        file.cancelWriting();
        return withReason(what, path, reason);
    }
    if (!file.commit())
        return withReason(what, path, file.errorString());
    return {};
}

void setWriteWrapper(WriteWrapper wrap)
{
    writeWrapper() = std::move(wrap);
}

} // namespace Process
