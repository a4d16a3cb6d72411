#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// A saved state travels as one in-memory image: read whole in one call,
// patched in memory, and written back in one atomic step. Every function
// returns an error text for the user (naming the file and the reason) or an
// empty text on success.
namespace Process {

struct StateImage {
    QByteArray bytes;
    QString error;
};

// Reads the whole file. A file shorter than `minimumSize` is refused.
StateImage readStateFile(const QString &path, qint64 minimumSize);

// Writes every byte of the image to the device.
QString writeImage(QIODevice &device, const QByteArray &image, const QString &path);

// Why the file cannot be replaced by a save (a folder in its place, gone,
// read-only), or an empty text when it can.
QString checkCanReplace(const QString &path);

// Replaces the file's contents with the image: through a temporary file beside
// it that is renamed over it, keeping its permissions, or, where the folder
// allows no temporary file, in place. The file must still exist and be
// writable; a file that has disappeared is reported, never created anew. On
// any failure the file keeps every byte it had.
QString writeStateFile(const QString &path, const QByteArray &image);

// "“/home/me/game.zs1”" as shown to the user.
QString quotedPath(const QString &path);

} // namespace Process
