#include "common/formats/ares_state.h"

#include "common/formats/format.h"

#include <algorithm>
#include <array>

namespace Common::Ares {
namespace {

using StateBlocks::Found;

constexpr QByteArrayView kSignature = "BST1";
constexpr qsizetype kVersionAt = 5;
constexpr qsizetype kVersionSize = 16;
// Random and the cartridge's fields before its battery RAM, and the CPU's
// registers, thread and counters before the work RAM.
constexpr qsizetype kBeforeWorkRam = 118;

// How a state saved with the accurate PPU (Settings → Video → Pixel Accuracy)
// is laid out, for one version of the serializer.
enum class AccuratePpu {
    Unmarked,    // no byte says it, and the length and the work RAM stay (ares 126)
    NotMeasured, // byte 533 says it, and its layout is unknown: refused
    Longer,      // byte 533 says it, and the rest of the console is 5408 bytes longer
};

constexpr qsizetype kAccuratePpuAt = 533;
constexpr qsizetype kAccuratePpuExtra = 5408;

// A version of the serializer whose layout is known, with the length of its
// state for a plain cartridge without battery RAM, the PPU as ares starts.
struct Layout {
    const char *version;
    const char *writer; // the ares releases that write it
    qsizetype header;   // 533, or 534 with the accurate-PPU byte
    qsizetype length;
    AccuratePpu accurate;
};

// Each measured with the test program at several battery RAM sizes, and an
// edited copy loaded by that ares with the edit. The texts "127" to "131"
// (ares 127 to 131) are refused: no release of them was measured. ares 148
// added 4 bytes to the CPU's block behind the work RAM.
constexpr std::array kLayouts {
    Layout {"125", "ares 126", 533, 265948, AccuratePpu::Unmarked},
    Layout {"v131", "ares 132 to 143", 534, 265949, AccuratePpu::NotMeasured},
    Layout {"v143.1", "ares 144", 534, 265949, AccuratePpu::NotMeasured},
    Layout {"v144", "ares 145 to 147", 534, 265949, AccuratePpu::Longer},
    Layout {"v146", "ares 148", 534, 265953, AccuratePpu::Longer},
};

// The version text: an optional v, then digits and dots ("125", "v131",
// "v143.1"), NUL-padded to the end of its 16 bytes; empty for anything else.
QByteArray versionText(QByteArrayView state)
{
    const QByteArray text = StateBlocks::textField(state, kVersionAt, kVersionSize);
    const QByteArrayView digits = text.startsWith('v') ? QByteArrayView(text).sliced(1) : text;
    if (!StateBlocks::isVersionText(digits)
        || state.sliced(kVersionAt + text.size(), kVersionSize - text.size()).count('\0')
            != kVersionSize - text.size())
        return {};
    return text;
}

struct Match {
    const Layout *layout = nullptr;
    qsizetype batteryRam = 0;
    bool accuratePpu = false;
    Phrase problem;
    FormatFailure kind = FormatFailure::Damaged;
    QString version {};
};

Match refused(const Phrase &problem, FormatFailure kind = FormatFailure::Damaged)
{
    return {nullptr, 0, false, problem, kind, {}};
}

Phrase writerOf(const Layout &layout)
{
    return Phrase::pattern("%1 (%2)").arg(
        QString::fromLatin1(layout.version), QString::fromLatin1(layout.writer));
}

Match match(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    const QByteArray version = versionText(state);
    const auto known = std::find_if(kLayouts.cbegin(), kLayouts.cend(),
        [&](const Layout &layout) { return version == layout.version; });
    if (known == kLayouts.cend()) {
        Match unknown = refused(
            PHRASE("StateFormat",
                "an ares saved state of serializer version %1, which this editor does not know: it "
                "edits the states of ares 126 and of ares 132 to 148")
                .arg(QString::fromLatin1(version)),
            FormatFailure::UnknownVersion);
        unknown.version = QString::fromLatin1(version);
        return unknown;
    }
    if (state.size() < known->header) {
        return refused(
            PHRASE("StateFormat", "a damaged ares saved state (it ends inside its header)"));
    }
    const bool flagged = known->header > kAccuratePpuAt;
    const auto flag = flagged ? static_cast<unsigned char>(state[kAccuratePpuAt]) : 0;
    if (flag > 1) {
        return refused(
            PHRASE("StateFormat", "a damaged ares saved state (its PPU flag is %1, not 0 or 1)")
                .arg(flag));
    }
    const bool accuratePpu = flag == 1;
    if (accuratePpu && known->accurate == AccuratePpu::NotMeasured) {
        return refused(PHRASE("StateFormat",
                           "an ares saved state of serializer %1 saved with the accurate PPU, "
                           "whose layout this "
                           "editor does not know. In ares, turn off Settings → Video → Pixel "
                           "Accuracy, load the "
                           "state, save it again and open that")
                           .arg(writerOf(*known)),
            FormatFailure::NotEditable);
    }
    const qsizetype length = known->length
        + (accuratePpu && known->accurate == AccuratePpu::Longer ? kAccuratePpuExtra : 0);
    if (state.size() < length) {
        return refused(PHRASE("StateFormat",
            "an ares saved state cut short: it holds %1 bytes, and ares writes at least %2 "
            "for version %3")
                           .arg(state.size())
                           .arg(length)
                           .arg(QLatin1String(known->version)));
    }
    const qsizetype batteryRam = state.size() - length;
    if (!StateBlocks::isBatteryRamSize(batteryRam)) {
        return refused(PHRASE("StateFormat",
            "an ares saved state of %1 bytes, which no cartridge's battery RAM explains for "
            "serializer %2: a cartridge with a coprocessor, which this editor does not know, "
            "or a damaged state")
                           .arg(state.size())
                           .arg(writerOf(*known)));
    }
    return {&*known, batteryRam, accuratePpu && known->accurate != AccuratePpu::Unmarked, {}};
}

} // namespace

bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    return state.startsWith(kSignature) && state.size() > kVersionAt
        && static_cast<unsigned char>(state[4]) <= 1 && !versionText(state).isEmpty();
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    const Match found = match(data, from, end);
    if (found.layout == nullptr)
        return StateBlocks::notFound(found.problem, found.kind, found.version);
    return {from + found.layout->header + found.batteryRam + kBeforeWorkRam, kWorkRamSize, {}};
}

Identity identify(const QByteArray &data, qsizetype from, qsizetype end)
{
    const Match found = match(data, from, end);
    if (found.layout == nullptr)
        return {};
    return {QString::fromLatin1(found.layout->version), QString::fromLatin1(found.layout->writer),
        found.batteryRam, found.accuratePpu};
}

} // namespace Common::Ares

namespace Common {
namespace {

Phrase describeAres(const EmulatorState &, const Layer &, const Phrase &)
{
    return PHRASE("StateFormat", "an ares saved state");
}

Phrase aresDetails(const EmulatorState &state, const Phrase &description)
{
    const Ares::Identity ares
        = Ares::identify(state.unpacked, state.coreAt, state.coreAt + state.coreSize);
    const Phrase details = PHRASE("StateFormat", "%1, serializer %2 (%3), %4 KiB battery RAM")
                               .arg(description, ares.version, ares.writer)
                               .arg(ares.batteryRam / 1024);
    return ares.accuratePpu ? PHRASE("StateFormat", "%1, accurate PPU").arg(details) : details;
}

} // namespace

const StateFormat kAresState {
    .name = "ares",
    .program = "ares",
    .within = Within::File,
    .recognises = Ares::looksLikeState,
    .findWorkRam = Ares::findWorkRam,
    .describe = describeAres,
    .details = aresDetails,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "ares Saved States"),
    .patterns = "*.bs1 *.bs2 *.bs3 *.bs4 *.bs5 *.bs6 *.bs7 *.bs8 *.bs9 *.bsu *.blu",
    .mimeType = "application/x-ares-savestate",
};

} // namespace Common
