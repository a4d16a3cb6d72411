#pragma once

#include <QByteArray>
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

// RZIP's header values: the version (1 deflate, 2 Zstandard) and the
// nominal size of a chunk before compression.
struct RzipHeader {
    int version = 1;
    quint32 chunkSize = 0;
};

struct Unpacked {
    QByteArray bytes;
    Failure failure = Failure::None;
    QString detail; // what is damaged, in plain words, when failure is Damaged
    GzipHeader gzip;
    RzipHeader rzip;
};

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
// An RZIP file of this version and chunk size (zlib level 6 or Zstandard
// level 3, as RetroArch writes them); empty if the packing failed.
[[nodiscard]] QByteArray rzip(const QByteArray &data, const RzipHeader &header);

} // namespace Common::Compression
