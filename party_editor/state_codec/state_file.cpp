#include "state_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Process {

QString quotedPath(const QString &path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

StateImage readStateFile(const QString &path, qint64 minimumSize)
{
    const QFileInfo info(path);
    if (info.isDir())
        return {{}, QStringLiteral("%1 is a folder, not a saved state.").arg(quotedPath(path))};
    if (!info.exists())
        return {{}, QStringLiteral("%1 does not exist.").arg(quotedPath(path))};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {
            {}, QStringLiteral("Could not open %1: %2.").arg(quotedPath(path), file.errorString())};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {
            {}, QStringLiteral("Could not read %1: %2.").arg(quotedPath(path), file.errorString())};
    }
    if (bytes.size() < minimumSize) {
        return {{},
            QStringLiteral("%1 is too short to be a saved state: it holds %2 bytes, and at "
                           "least %3 are needed.")
                .arg(quotedPath(path))
                .arg(bytes.size())
                .arg(minimumSize)};
    }
    return {bytes, {}};
}

QString writeImage(QIODevice &device, const QByteArray &image, const QString &path)
{
    qint64 done = 0;
    while (done < image.size()) {
        const qint64 n = device.write(image.constData() + done, image.size() - done);
        if (n <= 0) {
            return QStringLiteral("Could not save %1: %2. The file was left as it was.")
                .arg(quotedPath(path), device.errorString());
        }
        done += n;
    }
    return {};
}

QString checkCanReplace(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a saved state.").arg(quotedPath(path));
    if (!info.exists()) {
        return QStringLiteral("%1 no longer exists, so it was not saved. Open the saved state "
                              "again to go on.")
            .arg(quotedPath(path));
    }
    // A rename would replace a read-only file as easily as any other.
    if (!info.isWritable()) {
        return QStringLiteral("Could not save %1: the file is read-only or you have no "
                              "permission to change it.")
            .arg(quotedPath(path));
    }
    return {};
}

QString writeStateFile(const QString &path, const QByteArray &image)
{
    if (const QString error = checkCanReplace(path); !error.isEmpty())
        return error;

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Could not save %1: %2. The file was left as it was.")
            .arg(quotedPath(path), file.errorString());
    }
    if (const QString error = writeImage(file, image, path); !error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return QStringLiteral("Could not save %1: %2. The file was left as it was.")
            .arg(quotedPath(path), file.errorString());
    }
    return {};
}

} // namespace Process
