#include "common/formats/mednafen_state.h"

#include "common/formats/format.h"

#include "common/formats/little_endian.h"

#include <QtEndian>

namespace Common::Mednafen {
namespace {

using StateBlocks::Found;
using StateBlocks::kWorkRamSize;

constexpr qsizetype kHeaderSize = 32;
constexpr qsizetype kSectionNameSize = 32;
constexpr quint32 kBigEndian = 0x80000000;

// The snes module's bsnes v0.59 state: "BST1", version 4, a CRC-32 and a
// 512-byte description, then the bus, whose first part is the work RAM.
constexpr qsizetype kOmniCatWorkRamAt = 524;
constexpr quint32 kOmniCatVersion = 4;

// Supafaust's fast form: the mark after each section's name, the input
// ports' section and its four bytes, then SNES, whose work RAM starts on the
// next 16-byte boundary.
constexpr char kFastMark[] = "\x42\xA3\x10\x87\xBC\x6D\xF2\x79";
constexpr qsizetype kFastMarkSize = 8;
constexpr qsizetype kFastInputSize = 4;
constexpr qsizetype kFastSnesAt = kSectionNameSize + kFastMarkSize + kFastInputSize;
constexpr qsizetype kFastWorkRamAt = 96;

Found problem(const Phrase &text, FormatFailure kind = FormatFailure::NotEditable)
{
    return StateBlocks::notFound(text, kind);
}

Found damaged(const Phrase &detail)
{
    return problem(PHRASE("StateFormat", "a damaged Mednafen saved state (%1)").arg(detail),
        FormatFailure::Damaged);
}

using LittleEndian::u32At;

// A name as the user may read it.
QString nameOf(QByteArrayView name)
{
    for (const char c : name) {
        if (c < ' ' || c > '~')
            return QString::fromLatin1(name.toByteArray().toHex(' ').toUpper());
    }
    return QString::fromLatin1(name);
}

// A 32-byte section name, its padding cut.
QByteArrayView sectionName(const QByteArray &data, qsizetype at)
{
    QByteArrayView name(data.constData() + at, kSectionNameSize);
    const qsizetype length = name.indexOf('\0');
    return length < 0 ? name : name.first(length);
}

// Where the work RAM lies in one record, when the record is one of those
// that hold it; -1 when not. `problem` is set for a record that should hold
// it and does not.
qsizetype workRamIn(QByteArrayView section, QByteArrayView record, const QByteArray &data,
    qsizetype at, qsizetype size, Phrase &problem)
{
    if (section == "SNES" && record == "WRAM") {
        if (size != kWorkRamSize) {
            problem = PHRASE("StateFormat",
                "a Mednafen saved state whose work RAM holds %1 bytes instead "
                "of %2")
                          .arg(size)
                          .arg(kWorkRamSize);
        }
        return at;
    }
    if (section == "DATA" && record == "OmniCat") {
        if (size < kOmniCatWorkRamAt + kWorkRamSize
            || !QByteArrayView(data).sliced(at, 4).startsWith("BST1")
            || u32At(data, at + 4) != kOmniCatVersion) {
            problem = PHRASE("StateFormat",
                "a Mednafen saved state of the snes module whose bsnes data "
                "is not the version 4 this editor knows");
        }
        return at + kOmniCatWorkRamAt;
    }
    return -1;
}

} // namespace

bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end)
{
    return QByteArrayView(data).sliced(from, end - from).startsWith(kSignature);
}

bool looksLikeFastState(const QByteArray &data, qsizetype from, qsizetype end)
{
    return QByteArrayView(data).sliced(from, end - from).startsWith(kFastSignature);
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    if (end - from < kHeaderSize)
        return damaged(PHRASE("StateFormat", "it ends inside its header"));
    // The version at 16 is not asked: Mednafen 1.29 writes 0x102900, Beetle
    // bsnes 0x3A3, and both lay out their sections and records alike, which
    // the walk below checks to the last byte.
    const quint32 stated = u32At(data, from + 20);
    if ((stated & kBigEndian) != 0) {
        return problem(PHRASE("StateFormat",
            "a Mednafen saved state of a big-endian machine, which "
            "this editor does not know"));
    }
    if (stated != quint64(end - from)) {
        return damaged(PHRASE("StateFormat", "its header gives %1 bytes, but it holds %2")
                           .arg(stated)
                           .arg(end - from));
    }
    const quint64 preview = quint64(u32At(data, from + 24)) * u32At(data, from + 28) * 3;
    if (preview > quint64(end - from - kHeaderSize))
        return damaged(PHRASE("StateFormat", "its preview runs past its end"));

    Found found;
    qsizetype at = from + kHeaderSize + qsizetype(preview);
    while (at < end) {
        if (end - at < kSectionNameSize + 4)
            return damaged(PHRASE("StateFormat", "it ends inside a section's header"));
        const QByteArrayView section = sectionName(data, at);
        const quint32 sectionSize = u32At(data, at + kSectionNameSize);
        at += kSectionNameSize + 4;
        if (sectionSize > quint64(end - at)) {
            return damaged(PHRASE("StateFormat", "its section %1 runs past the end of the data")
                               .arg(nameOf(section)));
        }
        const qsizetype sectionEnd = at + qsizetype(sectionSize);
        while (at < sectionEnd) {
            const qsizetype nameSize = static_cast<unsigned char>(data[at]);
            if (sectionEnd - at < 1 + nameSize + 4) {
                return damaged(PHRASE("StateFormat",
                    "a record of its section %1 runs past the section's "
                    "end")
                                   .arg(nameOf(section)));
            }
            const QByteArrayView record(data.constData() + at + 1, nameSize);
            const quint32 recordSize = u32At(data, at + 1 + nameSize);
            at += 1 + nameSize + 4;
            if (recordSize > quint64(sectionEnd - at)) {
                return damaged(
                    PHRASE("StateFormat", "its record %1 runs past the end of its section %2")
                        .arg(nameOf(record), nameOf(section)));
            }
            Phrase wrong;
            const qsizetype ram = workRamIn(section, record, data, at, recordSize, wrong);
            if (!wrong.isEmpty())
                return problem(wrong);
            if (ram >= 0) {
                if (found.at >= 0)
                    return problem(PHRASE("StateFormat",
                                       "a Mednafen saved state with two work RAM "
                                       "records"),
                        FormatFailure::Damaged);
                found = {ram, kWorkRamSize, {}};
            }
            at += qsizetype(recordSize);
        }
    }
    if (found.at < 0) {
        return problem(PHRASE("StateFormat",
            "a Mednafen saved state without work RAM (no record WRAM in "
            "a section SNES, nor OmniCat in DATA): of another console, "
            "or of a module this editor does not know"));
    }
    return found;
}

Found findFastWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    const QByteArrayView mark(kFastMark, kFastMarkSize);
    // Both names, both marks and the zeros up to the boundary: a state of
    // another module, or of a build with other input values, moves the work
    // RAM and fails one of them.
    const bool known = state.size() >= kFastWorkRamAt + kWorkRamSize
        && sectionName(data, from) == kFastSignature
        && state.sliced(kSectionNameSize, kFastMarkSize) == mark
        && sectionName(data, from + kFastSnesAt) == "SNES"
        && state.sliced(kFastSnesAt + kSectionNameSize, kFastMarkSize) == mark
        && state.sliced(kFastSnesAt + kSectionNameSize + kFastMarkSize,
                    kFastWorkRamAt - kFastSnesAt - kSectionNameSize - kFastMarkSize)
                .count('\0')
            == kFastWorkRamAt - kFastSnesAt - kSectionNameSize - kFastMarkSize;
    if (!known) {
        return problem(PHRASE("StateFormat",
            "a Supafaust saved state whose first sections are not the "
            "ones this editor knows (the input ports' four bytes, then "
            "SNES with its work RAM)"));
    }
    return {from + kFastWorkRamAt, kWorkRamSize, {}};
}

} // namespace Common::Mednafen

namespace Common {
namespace {

Phrase describeMednafen(const EmulatorState &state, const Layer &, const Phrase &)
{
    return state.inRetroArchContainer
        ? PHRASE("StateFormat", "a RetroArch saved state of a Mednafen core")
        : PHRASE("StateFormat", "a Mednafen saved state");
}

} // namespace

const StateFormat kMednafenState {
    .name = "Mednafen",
    .program = "Mednafen",
    .retroArchCore = "Beetle bsnes",
    .within = Within::File | Within::Rzip | Within::Gzip | Within::RetroArchContainer,
    .recognises = Mednafen::looksLikeState,
    .findWorkRam = Mednafen::findWorkRam,
    .describe = describeMednafen,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "Mednafen Saved States"),
    .patterns = "*.mc? *.mca",
    .mimeType = "application/x-mednafen-savestate",
};

const StateFormat kSupafaustState {
    .name = "Supafaust",
    .retroArchCore = "Supafaust",
    .within = Within::File | Within::Rzip | Within::RetroArchContainer,
    .recognises = Mednafen::looksLikeFastState,
    .findWorkRam = Mednafen::findFastWorkRam,
    .describe = describeCoreData,
};

} // namespace Common
