#include "common/formats/ares_state.h"

#include "common/formats/format.h"

#include <QCoreApplication>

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

// A version of the serializer whose layout is known, with the length of its
// state for a plain cartridge without battery RAM.
struct Layout {
    const char *version;
    const char *writer; // the ares versions that write it
    qsizetype header;   // 533, or 534 with the accurate-PPU byte
    qsizetype length;
};

// Measured with the test program: ares 126 (Debian 12's own) and ares 141,
// each loading an edited copy with the edit. The other texts ares has written
// ("127" … "131", "v143.1", "v144", "v146") are refused until their lengths
// are measured: the rest of the console's state changed between them.
constexpr std::array kLayouts {
    Layout {"125", "ares 126", 533, 265948},
    Layout {"v131", "ares 132 to 143", 534, 265949},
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
    QString problem;
};

Match refused(const QString &problem)
{
    return {nullptr, 0, problem};
}

Match match(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    const QByteArray version = versionText(state);
    const auto known = std::find_if(kLayouts.cbegin(), kLayouts.cend(),
        [&](const Layout &layout) { return version == layout.version; });
    if (known == kLayouts.cend()) {
        return refused(
            QCoreApplication::translate("StateFormat",
                "an ares saved state of version %1, which this editor does not know (it knows %2)")
                .arg(QString::fromLatin1(version),
                    StateBlocks::inWords({QStringLiteral("125"), QStringLiteral("v131")})));
    }
    if (state.size() < known->header) {
        return refused(QCoreApplication::translate(
            "StateFormat", "a damaged ares saved state (it ends inside its header)"));
    }
    if (known->header > 533 && static_cast<unsigned char>(state[533]) > 1) {
        return refused(QCoreApplication::translate(
            "StateFormat", "a damaged ares saved state (its PPU flag is %1, not 0 or 1)")
                           .arg(static_cast<unsigned char>(state[533])));
    }
    if (state.size() < known->length) {
        return refused(QCoreApplication::translate("StateFormat",
            "an ares saved state cut short: it holds %1 bytes, and ares writes at least %2 "
            "for version %3")
                           .arg(state.size())
                           .arg(known->length)
                           .arg(QLatin1String(known->version)));
    }
    const qsizetype batteryRam = state.size() - known->length;
    if (!StateBlocks::isBatteryRamSize(batteryRam)) {
        return refused(QCoreApplication::translate("StateFormat",
            "an ares saved state of %1 bytes, which no cartridge's battery RAM explains: "
            "a cartridge with a coprocessor, or a state saved with the accurate PPU, "
            "which this editor does not know")
                           .arg(state.size()));
    }
    return {&*known, batteryRam, {}};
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
        return StateBlocks::notFound(found.problem);
    return {from + found.layout->header + found.batteryRam + kBeforeWorkRam, kWorkRamSize, {}};
}

Identity identify(const QByteArray &data, qsizetype from, qsizetype end)
{
    const Match found = match(data, from, end);
    if (found.layout == nullptr)
        return {};
    return {QString::fromLatin1(found.layout->version), found.batteryRam};
}

} // namespace Common::Ares

namespace Common {
namespace {

QString describeAres(const EmulatorState &, const Layer &, const QString &)
{
    return QCoreApplication::translate("StateFormat", "an ares saved state");
}

QString aresDetails(const EmulatorState &state, const QString &description)
{
    const Ares::Identity ares
        = Ares::identify(state.unpacked, state.coreAt, state.coreAt + state.coreSize);
    return QCoreApplication::translate("StateFormat", "%1, serializer %2, %3 KiB battery RAM")
        .arg(description, ares.version)
        .arg(ares.batteryRam / 1024);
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
