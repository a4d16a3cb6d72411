/*
 * Reads and edits ZIP archives in the form that bsnes program state archives take: one disk, no
 * ZIP64, and every entry stored uncompressed with its sizes in its headers. readArchive finds the
 * end record and walks the central directory record by record, checking each record against its
 * local header; it then checks that no entries overlap or share a name. The Archive it returns
 * records where the directory and the end record lie, which replaceEntry needs in order to move
 * them. entryData checks an entry's CRC-32 before handing its bytes out. The kBsnesArchive row
 * picks a .bst entry and unwraps it through the rows allowed in a ZIP entry; on save it reads the
 * kept archive again and splices the new entry in.
 */
#include "common/formats/zip_archive.h"

#include "common/formats/format.h"

#include "common/formats/little_endian.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace Common::Zip {
namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr qsizetype kLocalHeaderSize = 30;
constexpr qsizetype kCentralHeaderSize = 46;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kZip64LocatorSize = 20;
// The end record gives its comment's length in 16 bits, so the record lies at most this far before
// the file's last 22 bytes.
constexpr qsizetype kLongestComment = 0xFFFF;
// Bits of the general-purpose flag field, found in both the local and the central header.
constexpr quint16 kEncrypted = 0x0001;
constexpr quint16 kDataDescriptor = 0x0008;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;

// Where the fields lie that a replacement rewrites.
constexpr qsizetype kLocalCrcAt = 14;   // then the compressed and the plain size
constexpr qsizetype kCentralCrcAt = 16; // the same three
// The central record's offset of its local header, which replaceEntry rewrites for entries that
// move.
constexpr qsizetype kCentralLocalAt = 42;
// The end record's offset of the central directory.
constexpr qsizetype kEndDirectoryAt = 16;

using LittleEndian::u16At;
using LittleEndian::u32At;

// An Archive that carries only a refusal; callers tell it from a read archive by its non-empty
// problem.
Archive problem(const Phrase &text, FormatFailure kind = FormatFailure::Damaged)
{
    Archive archive;
    archive.problem = text;
    archive.kind = kind;
    return archive;
}

Phrase damagedText(const Phrase &detail)
{
    return PHRASE("StateFormat", "a damaged ZIP archive (%1)").arg(detail);
}

Archive damaged(const Phrase &detail)
{
    return problem(damagedText(detail));
}

// An archive in a form the bsnes program never writes.
Phrase unsupported(const Phrase &what)
{
    return PHRASE("StateFormat",
        "a ZIP archive with %1, which the bsnes program does not write and "
        "this editor cannot edit")
        .arg(what);
}

Archive notEditable(const Phrase &what)
{
    return problem(unsupported(what), FormatFailure::NotEditable);
}

// The end record: the last one whose comment reaches the end of the file.
qsizetype findEnd(const QByteArray &file)
{
    // The scan runs backward from the last place a 22-byte record fits, going back no further than
    // the longest comment allows. A candidate counts only when its comment length lands exactly on
    // the file's end: a record at 1000 with a 10-byte comment fits a 1032-byte file. A file
    // shorter than 22 bytes gives a negative last, so the loop never runs and -1 is returned.
    const qsizetype last = file.size() - kEndSize;
    const qsizetype first = std::max<qsizetype>(0, last - kLongestComment);
    for (qsizetype at = last; at >= first; --at) {
        if (u32At(file, at) == kEndSignature && at + kEndSize + u16At(file, at + 20) == file.size())
            return at;
    }
    return -1;
}

Phrase methodName(quint16 method)
{
    return method == kDeflated ? PHRASE("StateFormat", "deflated", "an entry of a ZIP archive")
                               : PHRASE("StateFormat", "compressed (method %1)").arg(method);
}

// One record of the central directory at `at`, checked against its local
// header: the refusal of an archive it makes unreadable, or an empty text.
Archive readEntry(
    const QByteArray &file, qsizetype at, const Archive &archive, Entry &entry, qsizetype &next)
{
    // endAt bounds the directory, so no record may reach into the end record.
    if (archive.endAt - at < kCentralHeaderSize || u32At(file, at) != kCentralSignature)
        return damaged(PHRASE("StateFormat", "its central directory ends inside a record"));
    const quint16 flags = u16At(file, at + 8);
    const quint16 method = u16At(file, at + 10);
    const quint32 packedSize = u32At(file, at + 20);
    const quint32 size = u32At(file, at + 24);
    const qsizetype nameSize = u16At(file, at + 28);
    // A record is its 46 fixed bytes plus the lengths of its name, extra field and comment.
    const qsizetype recordSize
        = kCentralHeaderSize + nameSize + u16At(file, at + 30) + u16At(file, at + 32);
    if (archive.endAt - at < recordSize)
        return damaged(PHRASE("StateFormat", "its central directory ends inside a record"));
    const QByteArrayView name = QByteArrayView(file).sliced(at + kCentralHeaderSize, nameSize);
    entry.name = QString::fromUtf8(name);
    entry.dosTime = u16At(file, at + 12);
    entry.dosDate = u16At(file, at + 14);
    entry.crc = u32At(file, at + 16);
    entry.localAt = u32At(file, at + kCentralLocalAt);
    entry.centralAt = at;
    next = at + recordSize;

    const QString quoted = QStringLiteral("“%1”").arg(entry.name);
    // All ones in a size or offset means the real value lives in a ZIP64 extra field.
    if (packedSize == 0xFFFFFFFF || size == 0xFFFFFFFF || entry.localAt == 0xFFFFFFFF)
        return problem(PHRASE("StateFormat", "a ZIP64 archive, which this editor cannot edit"),
            FormatFailure::NotEditable);
    if ((flags & kEncrypted) != 0)
        return notEditable(PHRASE("StateFormat", "an encrypted entry %1").arg(quoted));
    // Checks for what cannot be edited come before the check for two different sizes, so a
    // deflated entry is reported as deflated rather than as damaged.
    if (method != kStored)
        return notEditable(PHRASE("StateFormat", "a %1 entry %2").arg(methodName(method), quoted));
    if ((flags & kDataDescriptor) != 0)
        return notEditable(
            PHRASE("StateFormat", "an entry %1 whose sizes follow its data").arg(quoted));
    if (packedSize != size)
        return damaged(PHRASE("StateFormat", "the stored entry %1 gives two sizes").arg(quoted));

    const qsizetype local = entry.localAt;
    // A local header past the directory makes the difference negative, so this one test also
    // catches an offset beyond the directory.
    if (archive.directoryAt - local < kLocalHeaderSize || u32At(file, local) != kLocalSignature) {
        return damaged(
            PHRASE("StateFormat", "the entry %1 has no local header where its directory says")
                .arg(quoted));
    }
    // The data follows the local header's own name and extra-field lengths; the local extra field
    // may differ in length from the central one.
    entry.dataAt = local + kLocalHeaderSize + u16At(file, local + 26) + u16At(file, local + 28);
    entry.dataSize = size;
    // These are two comparisons instead of one sum, so a large dataSize cannot overflow.
    if (entry.dataAt > archive.directoryAt || archive.directoryAt - entry.dataAt < entry.dataSize)
        return damaged(
            PHRASE("StateFormat", "the entry %1 runs into its central directory").arg(quoted));
    // The local header must repeat the flags, method, CRC, both sizes and the name. Offset 18
    // holds the compressed size, 22 the plain size and 26 the name length.
    if (u16At(file, local + 6) != flags || u16At(file, local + 8) != method
        || u32At(file, local + kLocalCrcAt) != entry.crc || u32At(file, local + 18) != packedSize
        || u32At(file, local + 22) != size || u16At(file, local + 26) != nameSize
        || QByteArrayView(file).sliced(local + kLocalHeaderSize, nameSize) != name) {
        return damaged(PHRASE(
            "StateFormat", "the local header of the entry %1 does not agree with its directory")
                           .arg(quoted));
    }
    return {};
}

} // namespace

bool looksLikeArchive(const QByteArray &data)
{
    return data.startsWith(kLocalHeaderMagic) || data.startsWith("PK\x05\x06");
}

Archive readArchive(const QByteArray &file)
{
    const qsizetype endAt = findEnd(file);
    if (endAt < 0)
        return damaged(PHRASE("StateFormat", "the end of its central directory is missing"));
    // A ZIP64 locator lies immediately before the end record.
    if (endAt >= kZip64LocatorSize
        && u32At(file, endAt - kZip64LocatorSize) == kZip64LocatorSignature)
        return problem(PHRASE("StateFormat", "a ZIP64 archive, which this editor cannot edit"),
            FormatFailure::NotEditable);
    const quint16 disk = u16At(file, endAt + 4);
    const quint16 directoryDisk = u16At(file, endAt + 6);
    const quint16 onThisDisk = u16At(file, endAt + 8);
    const quint16 count = u16At(file, endAt + 10);
    const quint32 directorySize = u32At(file, endAt + 12);
    const quint32 directoryAt = u32At(file, endAt + kEndDirectoryAt);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryAt == 0xFFFFFFFF)
        return problem(PHRASE("StateFormat", "a ZIP64 archive, which this editor cannot edit"),
            FormatFailure::NotEditable);
    // Requiring the count on this disk to equal the total count also rejects an end record whose
    // two counts disagree.
    if (disk != 0 || directoryDisk != 0 || onThisDisk != count)
        return notEditable(PHRASE("StateFormat", "parts on several disks"));
    // The directory must end exactly where the end record begins. The sum is taken in 64 bits, so
    // two 32-bit values cannot wrap.
    if (quint64(directoryAt) + directorySize != quint64(endAt))
        return damaged(
            PHRASE("StateFormat", "its central directory is not where its end record says"));

    Archive archive;
    archive.directoryAt = directoryAt;
    archive.endAt = endAt;
    qsizetype at = directoryAt;
    // readEntry sets next just past the record it read. The records are therefore read back to
    // back, and a count that overstates them runs into the end record and is refused.
    for (int i = 0; i < count; ++i) {
        Entry entry;
        qsizetype next = at;
        if (Archive wrong = readEntry(file, at, archive, entry, next); !wrong.problem.isEmpty())
            return wrong;
        archive.entries.append(entry);
        at = next;
    }
    // After count records the walk must land on the end record; leftover bytes refuse the archive.
    if (at != endAt)
        return damaged(PHRASE("StateFormat", "its central directory holds more than its %1 records")
                           .arg(count));

    // No two entries share a name or a byte.
    QList<Entry> byPlace = archive.entries;
    // Sorted by local header, each entry's data must end before the next local header begins. Data
    // at 100 of 50 bytes with the next header at 140 overlaps, since 150 exceeds 140.
    std::sort(byPlace.begin(), byPlace.end(),
        [](const Entry &a, const Entry &b) { return a.localAt < b.localAt; });
    for (qsizetype i = 1; i < byPlace.size(); ++i) {
        if (byPlace[i - 1].dataAt + byPlace[i - 1].dataSize > byPlace[i].localAt)
            return damaged(PHRASE("StateFormat", "two of its entries overlap"));
    }
    for (qsizetype i = 0; i < archive.entries.size(); ++i) {
        for (qsizetype j = i + 1; j < archive.entries.size(); ++j) {
            // Names are compared exactly, so names that differ only in case count as two.
            if (archive.entries[i].name == archive.entries[j].name)
                return damaged(PHRASE("StateFormat", "it holds two entries “%1”")
                                   .arg(archive.entries[i].name));
        }
    }
    return archive;
}

QByteArray entryData(const QByteArray &file, const Entry &entry, bool *damaged)
{
    const QByteArray data = file.mid(entry.dataAt, entry.dataSize);
    // crc32(0, Z_NULL, 0) gives zlib's starting value. Because entries are stored, the checksum
    // covers exactly the bytes held in the file.
    const auto crc = quint32(::crc32(::crc32(0L, Z_NULL, 0),
        reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    *damaged = crc != entry.crc;
    // On a mismatch the bytes are withheld and only the flag reports the damage.
    return *damaged ? QByteArray() : data;
}

QByteArray replaceEntry(
    const QByteArray &file, const Archive &archive, const Entry &entry, const QByteArray &data)
{
    // shift is negative when the new data is shorter than the old.
    const qsizetype shift = data.size() - entry.dataSize;
    QByteArray result = file.left(entry.dataAt) + data + file.mid(entry.dataAt + entry.dataSize);
    const auto crc = quint32(::crc32(::crc32(0L, Z_NULL, 0),
        reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    // CRC, compressed size and plain size are three consecutive 32-bit fields in both kinds of
    // header. For a stored entry the two sizes are equal.
    const auto writeSums = [&](qsizetype at) {
        qToLittleEndian<quint32>(crc, result.data() + at);
        qToLittleEndian<quint32>(quint32(data.size()), result.data() + at + 4);
        qToLittleEndian<quint32>(quint32(data.size()), result.data() + at + 8);
    };
    // The local header lies before the data, so the splice does not move it.
    writeSums(entry.localAt + kLocalCrcAt);
    for (const Entry &other : archive.entries) {
        // Every central record lies after all the entry data, so each one moved by shift.
        const qsizetype central = other.centralAt + shift;
        // Only entries whose local headers follow the changed one have moved. With a shift of +8,
        // an entry whose header was at 500 now starts at 508.
        if (other.localAt > entry.localAt) {
            qToLittleEndian<quint32>(
                quint32(other.localAt + shift), result.data() + central + kCentralLocalAt);
        }
        // The changed entry is identified by its central record's offset, and its sums are
        // rewritten there too.
        if (other.centralAt == entry.centralAt)
            writeSums(central + kCentralCrcAt);
    }
    // The end record moved by shift as well. The directory's own size is kept, because no record
    // changed its length.
    qToLittleEndian<quint32>(quint32(archive.directoryAt + shift),
        result.data() + archive.endAt + shift + kEndDirectoryAt);
    return result;
}

} // namespace Common::Zip

namespace Common {
namespace {

// What a save needs to put the state back: the archive and its entry's name.
struct ArchiveLayer {
    // The whole file as read, which wrapArchive parses again on save.
    QByteArray archive;
    QString entry;
};

bool startsLikeArchive(const QByteArray &data, qsizetype from, qsizetype)
{
    // Only an archive at the very start of the data is recognised.
    return from == 0 && Zip::looksLikeArchive(data);
}

// "“Quick/Slot 2.bst”, “Quick/Slot 1.bst” and “Quick/Undo.bst”".
Phrase listOf(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QStringLiteral("“%1”").arg(name);
    return StateBlocks::inWords(quoted);
}

// The states of the archive, newest first (an entry's date and time as the
// program wrote them); entries of the same moment in the archive's order.
QList<Zip::Entry> statesOf(const Zip::Archive &archive)
{
    QList<Zip::Entry> states;
    for (const Zip::Entry &entry : archive.entries) {
        // Only names ending in ".bst" count as states; the test is case-sensitive.
        if (entry.name.endsWith(QLatin1String(".bst")))
            states.append(entry);
    }
    // The DOS date is compared first and then the time, larger first. stable_sort keeps the
    // archive's order for equal moments.
    std::stable_sort(states.begin(), states.end(), [](const Zip::Entry &a, const Zip::Entry &b) {
        return std::pair(a.dosDate, a.dosTime) > std::pair(b.dosDate, b.dosTime);
    });
    return states;
}

// The state named, or the archive's only one.
UnwrappedState unwrapArchive(Walk &walk, qsizetype, qsizetype)
{
    EmulatorState &state = *walk.state;
    const QByteArray &file = state.unpacked;
    const Zip::Archive archive = Zip::readArchive(file);
    if (!archive.problem.isEmpty())
        return refuse(archive.problem, archive.kind);
    const QList<Zip::Entry> states = statesOf(archive);
    QStringList names;
    for (const Zip::Entry &each : states)
        names << each.name;
    if (states.isEmpty())
        return refuse(PHRASE("StateFormat",
            "a ZIP archive that holds no bsnes saved state (no entry "
            "ends in “.bst”)"));
    const Zip::Entry *chosen = nullptr;
    // Without a name, a single state is taken. With a name, only an exact match is taken, even
    // when the archive holds one state.
    if (walk.entry.isEmpty() && states.size() == 1)
        chosen = &states.first();
    for (const Zip::Entry &each : states) {
        if (!walk.entry.isEmpty() && each.name == walk.entry)
            chosen = &each;
    }
    // With several states and no name, the refusal is of kind ChooseEntry and carries the names,
    // newest first.
    if (chosen == nullptr && walk.entry.isEmpty()) {
        UnwrappedState choose = refuse(PHRASE("StateFormat",
            "a bsnes archive of %1 saved states (newest first: %2); name one "
            "after the file's name and a colon, as in “FILE.bsz:%3”")
                                           .arg(states.size())
                                           .arg(listOf(names), names.first()));
        choose.refusalKind = FormatFailure::ChooseEntry;
        choose.entries = names;
        return choose;
    }
    if (chosen == nullptr) {
        return refuse(PHRASE("StateFormat",
            "a bsnes archive that holds no saved state “%1” (it holds "
            "%2)")
                          .arg(walk.entry, listOf(names)));
    }
    bool damaged = false;
    QByteArray data = Zip::entryData(file, *chosen, &damaged);
    if (damaged) {
        return refuse(PHRASE("StateFormat",
                          "a damaged ZIP archive (the entry “%1” does not match its "
                          "checksum)")
                          .arg(chosen->name),
            FormatFailure::Damaged);
    }
    // The layer keeps the whole archive and the entry's name. unpacked then becomes the entry's
    // bytes alone, which the inner walk reads from offset 0.
    state.archiveEntry = chosen->name;
    state.layers.append(Layer {&kBsnesArchive, ArchiveLayer {file, chosen->name}});
    state.unpacked = std::move(data);
    // Only rows allowed inside a ZIP entry are tried on the entry's bytes.
    if (auto inside = unwrapWithin(walk, 0, state.unpacked.size(), Within::ZipEntry))
        return std::move(*inside);
    return refuse(PHRASE("StateFormat", "a bsnes archive whose entry “%1” is no bsnes saved state")
                      .arg(state.archiveEntry));
}

// The archive the state was read from, its entry replaced by the new state.
QByteArray wrapArchive(const EmulatorState &, const Layer &layer, const QByteArray &entryData)
{
    // The kept archive is parsed again and its entry is found by name. When the entry is missing
    // the result is empty, which rewrapState refuses.
    const auto &kept = std::any_cast<const ArchiveLayer &>(layer.kept);
    const Zip::Archive archive = Zip::readArchive(kept.archive);
    for (const Zip::Entry &entry : archive.entries) {
        if (entry.name == kept.entry)
            return Zip::replaceEntry(kept.archive, archive, entry, entryData);
    }
    return {};
}

Phrase describeArchive(const EmulatorState &, const Layer &layer, const Phrase &inner)
{
    // The entry's name is appended after the inner state's description.
    return Phrase::joined(inner,
        PHRASE("StateFormat", " “%1” in a ZIP archive")
            .arg(std::any_cast<const ArchiveLayer &>(layer.kept).entry));
}

} // namespace

const StateFormat kBsnesArchive {
    .name = "ZIP",
    .within = Within::File,
    .recognises = startsLikeArchive,
    .unwrap = unwrapArchive,
    .wrap = wrapArchive,
    .describe = describeArchive,
    .mimeType = "application/x-bsnes-savestate-archive",
};

} // namespace Common
