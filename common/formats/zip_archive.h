#pragma once

#include "common/failures/failure.h"
#include "common/failures/phrase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The ZIP archives the bsnes program keeps a game's saved states in
// (`<game>.bsz`): every entry stored, not compressed, each a local header and
// its bytes, then the central directory that lists them and its end record.
// Only that form is read; an archive with a compressed or encrypted entry, a
// ZIP64 archive or one whose directory does not agree with its entries is
// refused by name. An entry is replaced by splicing its new bytes into the
// archive: every other byte stays, only its checksum and sizes and the
// offsets behind it change.
namespace Common::Zip {

// Files that begin with these four bytes are ZIP archives (a local header).
inline constexpr char kLocalHeaderMagic[] = "PK\x03\x04";

struct Entry {
    QString name;
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 crc = 0;
    qsizetype localAt = 0; // its local header
    qsizetype dataAt = 0;  // its stored bytes
    qsizetype dataSize = 0;
    qsizetype centralAt = 0; // its record in the central directory
};

struct Archive {
    QList<Entry> entries; // in the central directory's order
    qsizetype directoryAt = 0;
    qsizetype endAt = 0; // the end record
    // Why the archive cannot be read, as the rest of a sentence that begins
    // with "is": "a ZIP archive with a deflated entry “Quick/Slot 1.bst”".
    Phrase problem;
    FormatFailure kind = FormatFailure::Damaged; // and its kind
};

// True when the data begins like a ZIP archive: a local header, or the end
// record of an empty archive.
[[nodiscard]] bool looksLikeArchive(const QByteArray &data);

// The archive's entries, every one checked against its local header; or the problem.
[[nodiscard]] Archive readArchive(const QByteArray &file);

// The entry's stored bytes, or an empty array when their CRC-32 is not the
// one the archive gives (`*damaged` then true).
[[nodiscard]] QByteArray entryData(const QByteArray &file, const Entry &entry, bool *damaged);

// The archive with the entry's bytes replaced by `data`.
[[nodiscard]] QByteArray replaceEntry(
    const QByteArray &file, const Archive &archive, const Entry &entry, const QByteArray &data);

} // namespace Common::Zip

namespace Common {
struct StateFormat;
// The registry's row: the ZIP archive the bsnes program keeps a game's states in.
extern const StateFormat kBsnesArchive;
} // namespace Common
