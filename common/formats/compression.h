#pragma once

#include "common/failures/phrase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The compressed forms other emulators write their saved states in: gzip
// (Snes9x) and RetroArch's RZIP (a header and a run of chunks, each one zlib
// stream or one Zstandard frame). Unpacking never holds more than the bound
// it is given; packing writes what was unpacked in the same form, with the
// same header values. zlib and libzstd do the compressing and the checksums.
namespace Common::Compression {

// What an unpack reports: the bytes, or why there are none.
enum class Failure {
    None,
    TooLarge, // would unpack to more than the bound
    Damaged,  // truncated, a checksum or a size that does not add up
};

// The header values of a gzip member that a repack writes again.
struct GzipHeader {
    quint32 modified = 0;
    int system = 3; // the operating system byte
    bool text = false;
    bool headerCrc = false;
    bool hasExtra = false;
    QByteArray extra;
    bool hasName = false;
    QByteArray name;
    bool hasComment = false;
    QByteArray comment;
};

// One chunk of an RZIP file: where its bytes go in the unpacked data, and
// where it lies in the file (its size field and its compressed bytes).
struct RzipChunk {
    qsizetype unpackedAt = 0;
    qsizetype unpackedSize = 0;
    qsizetype fileAt = 0;
    qsizetype fileSize = 0;
};

// RZIP's header values: the version (1 deflate, 2 Zstandard), the nominal
// size of a chunk before compression, and the chunks as they were read.
struct RzipHeader {
    int version = 1;
    quint32 chunkSize = 0;
    QList<RzipChunk> chunks;
};

struct Unpacked {
    QByteArray bytes;
    Failure failure = Failure::None;
    Phrase detail; // what is damaged, when failure is Damaged
    GzipHeader gzip;
    RzipHeader rzip;
};

// The outcomes of an unpack that failed.
[[nodiscard]] Unpacked damaged(const Phrase &detail);
[[nodiscard]] Unpacked tooLarge();

// True when the data begins like a gzip member: 1F 8B and method 8.
[[nodiscard]] bool looksLikeGzip(const QByteArray &data);

// True when the data begins with RZIP's magic, "#RZIPv", a version byte and "#".
// Any version byte: the caller tells the known ones apart.
[[nodiscard]] bool looksLikeRzip(const QByteArray &data);
[[nodiscard]] int rzipVersionOf(const QByteArray &data);

// One gzip member and nothing after it; its CRC and size must match.
[[nodiscard]] Unpacked gunzip(const QByteArray &data, qint64 bound);
// A gzip member with these header values, compressed at zlib's default level.
[[nodiscard]] QByteArray gzip(const QByteArray &data, const GzipHeader &header);

// A whole RZIP file: every chunk checked, and the chunks adding up to the total.
[[nodiscard]] Unpacked unrzip(const QByteArray &data, qint64 bound);
// The RZIP file `file`, which unpacked to `before`, with its data changed to
// `data` (of the same size): each chunk whose bytes did not change is kept
// as it was, byte for byte; each changed one is compressed again as RetroArch
// compresses a chunk (zlib level 6 or Zstandard level 3). Empty if the
// packing failed.
[[nodiscard]] QByteArray repackRzip(const QByteArray &data, const QByteArray &before,
    const QByteArray &file, const RzipHeader &header);

// One zlib stream that fills data[from, from + size) exactly and unpacks to
// exactly `expected` bytes, as Mesen stores its state's body. An `expected`
// above the bound is refused before anything is unpacked.
[[nodiscard]] Unpacked inflateZlib(
    const QByteArray &data, qsizetype from, qsizetype size, qint64 expected, qint64 bound);
// One zlib stream of the data at this level. Empty if the packing failed.
[[nodiscard]] QByteArray deflateZlib(const QByteArray &data, int level);

} // namespace Common::Compression
