/*
 * Reads Mesen's own .mss files. readHeader checks the header field by field and finds the body's
 * flag and data, and findWorkRam walks the unpacked body's records to the work RAM. unwrapMesen
 * reads the whole file regardless of the offsets it is given. It keeps the header through the flag
 * byte in a MesenLayer and leaves the body in state.unpacked, with the work RAM's offset into it.
 * wrapMesen later puts that kept header before an edited body, repacking it at zlib level 1 when
 * the original was packed. "MSS" files with a Mesen-S format number are left to Mesen-S's row.
 */
#include "common/formats/mesen_state.h"

#include "common/formats/compression.h"
#include "common/formats/format.h"
#include "common/formats/mesen_s_state.h"

#include <QtEndian>

namespace Common::Mesen {
namespace {

using StateBlocks::Found;
using StateBlocks::kWorkRamSize;

constexpr quint32 kOldestFormat = 3; // the oldest Mesen still loads
constexpr quint32 kNewestFormat = 4;
// Format 3 carries this hash between the format number and the console type. In format 4 the
// console type follows the format directly.
constexpr qsizetype kHashSizeOfFormat3 = 40;
constexpr quint32 kSuperNintendo = 0;
constexpr quint32 kLargestPreview = 2 * 1024 * 1024; // Mesen refuses a larger one
constexpr char kWorkRamKey[] = "memoryManager.workRam";

// Every refusal starts with the Header's default kind, Damaged. Callers overwrite kind for the
// other refusals.
Header refused(const Phrase &text)
{
    Header header;
    header.problem = text;
    return header;
}

// Names the other console in a refusal. Type 0 is the Super Nintendo and never reaches here, and
// an unlisted number is shown as a number.
Phrase consoleName(quint32 type)
{
    switch (type) {
    case 1:
        return PHRASE("StateFormat", "Game Boy");
    case 2:
        return Phrase::literal(QStringLiteral("NES"));
    case 3:
        return PHRASE("StateFormat", "PC Engine");
    case 4:
        return PHRASE("StateFormat", "Master System");
    case 5:
        return PHRASE("StateFormat", "Game Boy Advance");
    case 6:
        return Phrase::literal(QStringLiteral("WonderSwan"));
    default:
        return PHRASE("StateFormat", "console type %1").arg(type);
    }
}

// Reads the file's 32-bit numbers in order, and tells when it ran out.
class Reader {
public:
    explicit Reader(const QByteArray &file, qsizetype at)
        : m_file(file)
        , m_at(at)
    {
    }

    // Fails without moving when fewer than 4 bytes remain, so the caller can report where the file
    // ran out.
    [[nodiscard]] bool take(quint32 &value)
    {
        if (m_file.size() - m_at < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_file.constData() + m_at);
        m_at += 4;
        return true;
    }
    // count is 64-bit, so a 32-bit stated length is compared whole against what is left. A larger
    // one fails without moving the position.
    [[nodiscard]] bool skip(quint64 count)
    {
        if (count > quint64(m_file.size() - m_at))
            return false;
        m_at += qsizetype(count);
        return true;
    }
    [[nodiscard]] qsizetype at() const { return m_at; }
    [[nodiscard]] qsizetype left() const { return m_file.size() - m_at; }

private:
    // A reference, so the file must outlive the Reader.
    const QByteArray &m_file;
    qsizetype m_at;
};

Header damaged(const Phrase &where)
{
    return refused(PHRASE("StateFormat", "a damaged Mesen saved state (%1)").arg(where));
}

} // namespace

Header readHeader(const QByteArray &file)
{
    // Starts past the 3 bytes of "MSS". The signature is tested first in the condition below, so a
    // file without it is never read.
    Reader read(file, 3);
    quint32 emulatorVersion = 0;
    quint32 format = 0;
    if (!file.startsWith(kSignature) || !read.take(emulatorVersion) || !read.take(format))
        return damaged(PHRASE("StateFormat", "it ends inside its header"));
    // Only formats 3 and 4 are read. The refusal carries the number so the caller can report it as
    // an unknown version.
    if (format < kOldestFormat || format > kNewestFormat) {
        Header unknown = refused(PHRASE("StateFormat",
            "a Mesen saved state of format version %1, which this "
            "editor does not know (it knows %2 and %3)")
                                     .arg(format)
                                     .arg(kOldestFormat)
                                     .arg(kNewestFormat));
        unknown.kind = FormatFailure::UnknownVersion;
        unknown.version = QString::number(format);
        return unknown;
    }
    quint32 console = 0;
    if ((format == 3 && !read.skip(kHashSizeOfFormat3)) || !read.take(console))
        return damaged(PHRASE("StateFormat", "it ends inside its header"));
    if (console != kSuperNintendo) {
        Header another = refused(PHRASE("StateFormat",
            "a Mesen saved state of another console: %1, not the "
            "Super Nintendo")
                                     .arg(consoleName(console)));
        another.kind = FormatFailure::NotEditable;
        return another;
    }
    // The picture's five values. Only the fifth, its stored size, is used, to skip the picture.
    quint32 preview[5] {};
    for (quint32 &value : preview) {
        if (!read.take(value))
            return damaged(PHRASE("StateFormat", "it ends inside its preview picture"));
    }
    // A stated size above 2 MiB is refused as damage even when the file holds that many bytes.
    if (preview[4] > kLargestPreview || !read.skip(preview[4]))
        return damaged(PHRASE("StateFormat", "its preview picture runs past the end of the file"));
    quint32 nameLength = 0;
    if (!read.take(nameLength) || !read.skip(nameLength))
        return damaged(PHRASE("StateFormat", "the name of its game runs past the end of the file"));
    // The flag byte must exist even for an empty plain body.
    if (read.left() < 1)
        return damaged(PHRASE("StateFormat", "it ends before its data"));

    Header header;
    // flagAt is where the kept header ends. wrapMesen writes back bytes [0, flagAt] and builds
    // everything after them.
    header.flagAt = read.at();
    const auto flag = static_cast<unsigned char>(file[header.flagAt]);
    if (flag > 1)
        return damaged(
            PHRASE("StateFormat", "its data is marked %1, neither packed nor plain").arg(flag));
    header.packed = flag == 1;
    (void)read.skip(1);
    if (header.packed) {
        quint32 packedSize = 0;
        if (!read.take(header.unpackedSize) || !read.take(packedSize))
            return damaged(PHRASE("StateFormat", "it ends inside the sizes of its data"));
        // The packed size must match the rest of the file exactly, so nothing follows the zlib
        // stream. unpackedSize is passed on to inflateZlib.
        if (packedSize != quint64(read.left())) {
            return damaged(PHRASE("StateFormat",
                "its data's sizes do not add up: %1 packed bytes "
                "stated, %2 in the file")
                               .arg(packedSize)
                               .arg(read.left()));
        }
    }
    // For a plain body, the data runs from just after the flag byte to the end of the file.
    header.dataAt = read.at();
    header.dataSize = read.left();
    return header;
}

// Walks every record to the end, so a damaged record after the work RAM still refuses the state.
// The returned offset is into body, not into the file.
Found findWorkRam(const QByteArray &body)
{
    Found ram {-1, 0, {}};
    qsizetype at = 0;
    for (int record = 1; at < body.size(); ++record) {
        qsizetype keyEnd = at;
        while (keyEnd < body.size() && body[keyEnd] != '\0') {
            // Key bytes must be printable ASCII from '!' to '~'. A space or a control byte is
            // damage.
            if (body[keyEnd] <= ' ' || body[keyEnd] > '~') {
                return {-1, 0,
                    PHRASE("StateFormat",
                        "a damaged Mesen saved state (the name of record %1 is not "
                        "text)")
                        .arg(record),
                    FormatFailure::Damaged};
            }
            ++keyEnd;
        }
        // An empty key, or fewer than 5 bytes after it for its zero byte and 32-bit size, is
        // damage. This case also catches a key with no zero byte before the end. For key "ab" at
        // 0, keyEnd is 2, the size is read at 3 and the payload starts at 7.
        if (keyEnd == at || body.size() - keyEnd < 5) {
            return {-1, 0,
                PHRASE(
                    "StateFormat", "a damaged Mesen saved state (record %1 has no proper header)")
                    .arg(record),
                FormatFailure::Damaged};
        }
        const QByteArrayView key = QByteArrayView(body).sliced(at, keyEnd - at);
        const auto size = qFromLittleEndian<quint32>(body.constData() + keyEnd + 1);
        const qsizetype payload = keyEnd + 5;
        // The size is compared as a 64-bit unsigned number against what remains, so a stated size
        // near 2^32 cannot pass.
        if (size > quint64(body.size() - payload)) {
            return {-1, 0,
                PHRASE("StateFormat",
                    "a damaged Mesen saved state (its record %1 runs past the end "
                    "of the data)")
                    .arg(QString::fromLatin1(key)),
                FormatFailure::Damaged};
        }
        // Only the exact key matches. A second such record is damage, and any size other than
        // kWorkRamSize makes a state the editor will not edit.
        if (key == kWorkRamKey) {
            if (ram.at >= 0) {
                return {-1, 0,
                    PHRASE("StateFormat", "a damaged Mesen saved state (it holds two records %1)")
                        .arg(QLatin1String(kWorkRamKey)),
                    FormatFailure::Damaged};
            }
            if (size != kWorkRamSize) {
                return {-1, 0,
                    PHRASE("StateFormat",
                        "a Mesen saved state whose work RAM holds %1 bytes instead "
                        "of %2")
                        .arg(size)
                        .arg(kWorkRamSize),
                    FormatFailure::NotEditable};
            }
            ram = {payload, kWorkRamSize, {}};
        }
        // Records follow each other with no padding between them.
        at = payload + qsizetype(size);
    }
    // Having no work RAM record makes a well-formed state the editor cannot edit, rather than a
    // damaged one.
    if (ram.at < 0) {
        ram.problem
            = PHRASE("StateFormat", "a Mesen saved state without work RAM (it has no record %1)")
                  .arg(QLatin1String(kWorkRamKey));
        ram.kind = FormatFailure::NotEditable;
    }
    return ram;
}

} // namespace Common::Mesen

namespace Common {
namespace {

constexpr int kMesenLevel = 1; // Mesen packs its body at zlib's level 1

// What a save writes again: the header up to the body's flag, and whether
// the body is packed.
struct MesenLayer {
    // The file's bytes [0, flagAt], flag byte included.
    QByteArray header;
    bool packed = false;
};

// Only a whole file from offset 0 can be Mesen's. An "MSS" file whose format number is 6 to 99
// belongs to Mesen-S. So Mesen also claims formats such as 5 or 100, and files too short to hold a
// format, which readHeader then refuses.
bool startsLikeMesen(const QByteArray &data, qsizetype from, qsizetype end)
{
    return from == 0 && data.startsWith(Mesen::kSignature)
        && !MesenS::looksLikeState(data, from, end);
}

// The header checked, the body unpacked within the bound, its records walked
// to the work RAM.
UnwrappedState unwrapMesen(Walk &walk, qsizetype, qsizetype)
{
    EmulatorState &state = *walk.state;
    const QByteArray &file = state.fileBytes;
    // The offsets passed in are ignored, because the header is always read from the start of the
    // file.
    const Mesen::Header header = Mesen::readHeader(file);
    if (!header.problem.isEmpty())
        return refuse(header.problem, header.kind, QStringLiteral("Mesen"), header.version);
    // A packed body is inflated with the header's stated size and within walk.bound. Any failure
    // refuses the state.
    if (header.packed) {
        Compression::Unpacked body = Compression::inflateZlib(
            file, header.dataAt, header.dataSize, header.unpackedSize, walk.bound);
        if (body.failure != Compression::Failure::None)
            return unpackFailed(body, PHRASE("StateFormat", "Mesen saved state"), walk.bound);
        state.unpacked = std::move(body.bytes);
    } else {
        state.unpacked = file.mid(header.dataAt);
    }
    // Appended before the work RAM search, keeping the header through the flag byte and whether to
    // repack.
    state.layers.append(
        Layer {&kMesenState, MesenLayer {file.left(header.flagAt + 1), header.packed}});
    state.coreSize = state.unpacked.size();
    // workRamAt is an offset into state.unpacked, the body that wrapMesen writes back.
    const StateBlocks::Found ram = Mesen::findWorkRam(state.unpacked);
    if (ram.at < 0)
        return refuse(ram.problem, ram.kind, QStringLiteral("Mesen"), ram.version);
    state.workRamAt = ram.at;
    return taken(std::move(walk.state));
}

QByteArray wrapMesen(const EmulatorState &, const Layer &layer, const QByteArray &body)
{
    // std::any_cast of a reference throws std::bad_any_cast if the layer's kept value is not a
    // MesenLayer.
    const auto &kept = std::any_cast<const MesenLayer &>(layer.kept);
    if (!kept.packed)
        return kept.header + body;
    // An empty result from deflateZlib is treated as failure and returned as an empty file.
    const QByteArray packed = Compression::deflateZlib(body, kMesenLevel);
    if (packed.isEmpty())
        return {};
    // The unpacked size and then the packed size follow the flag byte, little-endian, as
    // readHeader expects. The packed size equals the stream's length, which is all that follows.
    char sizes[8];
    qToLittleEndian<quint32>(quint32(body.size()), sizes);
    qToLittleEndian<quint32>(quint32(packed.size()), sizes + 4);
    return kept.header + QByteArray(sizes, 8) + packed;
}

Phrase describeMesen(const EmulatorState &, const Layer &, const Phrase &)
{
    return PHRASE("StateFormat", "a Mesen saved state");
}

Phrase mesenDetails(const EmulatorState &state, const Phrase &description)
{
    constexpr qsizetype kFormatAt = 7; // after "MSS" and the emulator's version
    // Expects the last layer to be Mesen's. Its format number is read from the file at offset 7.
    const auto &kept = std::any_cast<const MesenLayer &>(state.layers.constLast().kept);
    return PHRASE("StateFormat", "%1, format %2, its body %3")
        .arg(description)
        .arg(qFromLittleEndian<quint32>(state.fileBytes.constData() + kFormatAt))
        .arg(kept.packed ? PHRASE("StateFormat", "packed", "a Mesen state's body")
                         : PHRASE("StateFormat", "plain", "a Mesen state's body"));
}

} // namespace

// Taken only from a plain file, never from inside RZIP or RetroArch's container.
const StateFormat kMesenState {
    .name = "Mesen",
    .program = "Mesen",
    .within = Within::File,
    .recognises = startsLikeMesen,
    .unwrap = unwrapMesen,
    .wrap = wrapMesen,
    .describe = describeMesen,
    .details = mesenDetails,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "Mesen Saved States"),
    .patterns = "*.mss",
    .mimeType = "application/x-mesen-savestate",
};

} // namespace Common
