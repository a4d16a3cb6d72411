#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

// Reading a saved state whole and writing it back in one step. Every function returns
// the problem as a sentence for the user (empty when there is none), naming the file and
// giving the system's reason.
namespace Process {

// The file exists, is no folder, and can be opened for reading and writing. Nothing is
// read, and a missing file is not created.
QString checkReadWrite(const QString &path);

struct StateImage {
    QByteArray bytes;
    QString problem;
};

// The whole file, provided it can be opened for writing as well (a read-only file is
// refused here rather than replaced later) and holds at least minimumSize bytes.
StateImage readStateImage(const QString &path, qsizetype minimumSize);

// Replaces the file's contents with image in one step: a temporary file beside it, renamed
// over it on success, with the file's permissions. Where the folder takes no temporary
// file the image is written into the file itself; only then can a failure part-way leave
// the file half written.
QString writeStateImage(const QString &path, const QByteArray &image);

// Writes all of image to device; false (with the device's errorString()) when a write
// fails or stalls.
bool writeImage(QIODevice &device, const QByteArray &image);

// For tests: when set, writeStateImage() writes through the device this returns, which
// wraps the file being written. An empty function restores plain writing.
using WriteWrapper = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;
void setWriteWrapper(WriteWrapper wrap);

} // namespace Process
