#include "common/core/bsnes_state.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace Common::Bsnes {
namespace {

using StateBlocks::Found;
using StateBlocks::kWorkRamSize;

constexpr char kSignature[] = "BST1";
constexpr qsizetype kVersionAt = 8;
constexpr qsizetype kVersionSize = 16;
constexpr qsizetype kFastPpuFlagAt = 537;
constexpr qsizetype kHeaderSize = 538;

// The one version whose layout is known: the data's length without the
// battery RAM (it depends on which PPU was saved), and where the work RAM
// begins for a cartridge without battery RAM. Measured on states that the
// RetroArch core of that version saved with its default settings, for
// cartridges without a coprocessor; any other length is refused.
constexpr char kKnownVersion[] = "115";
constexpr qsizetype kLengthWithFastPpu = 282229;
constexpr qsizetype kLengthWithAccuratePpu = 287610;

// The battery RAM sizes SNES cartridges have: none, or 2 KiB to 128 KiB.
constexpr std::array<qsizetype, 7> kBatteryRamSizes {
    0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000};

Found problem(const QString &text)
{
    return {-1, 0, text};
}

bool isBatteryRamSize(qsizetype size)
{
    return size == 0
        || std::find(kBatteryRamSizes.cbegin(), kBatteryRamSizes.cend(), size)
        != kBatteryRamSizes.cend();
}

// The version text: digits ended by a zero within its 16 bytes, or empty when
// the field holds something else (another emulator of the family).
QByteArray versionOf(const QByteArray &data, qsizetype from)
{
    const QByteArrayView field = QByteArrayView(data).sliced(from + kVersionAt, kVersionSize);
    const qsizetype length = field.indexOf('\0');
    if (length <= 0)
        return {};
    for (const char c : field.first(length)) {
        if (c < '0' || c > '9')
            return {};
    }
    return field.first(length).toByteArray();
}

} // namespace

bool startsLikeSerializer(const QByteArray &data, qsizetype from, qsizetype end)
{
    return QByteArrayView(data).sliced(from, end - from).startsWith(kSignature);
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    const qsizetype length = end - from;
    if (length < kHeaderSize || !startsLikeSerializer(data, from, end))
        return problem(QStringLiteral("a damaged bsnes state (it ends inside its header)"));
    const QByteArray version = versionOf(data, from);
    if (version.isEmpty()) {
        return problem(QStringLiteral("a higan or ares saved state, which this editor cannot "
                                      "edit: of the bsnes family it edits the states of "
                                      "RetroArch's bsnes core"));
    }
    if (version != kKnownVersion) {
        return problem(QStringLiteral("a bsnes state of version %1, which this editor does not "
                                      "know (it knows version %2)")
                           .arg(QString::fromLatin1(version), QLatin1String(kKnownVersion)));
    }
    const auto stated = qFromLittleEndian<quint32>(data.constData() + from + 4);
    if (stated != quint64(length)) {
        return problem(QStringLiteral("a damaged bsnes state (its header gives %1 bytes, but it "
                                      "holds %2)")
                           .arg(stated)
                           .arg(length));
    }
    const auto fastPpu = static_cast<unsigned char>(data[from + kFastPpuFlagAt]);
    if (fastPpu > 1) {
        return problem(
            QStringLiteral("a damaged bsnes state (its PPU flag is %1, not 0 or 1)").arg(fastPpu));
    }
    const qsizetype batteryRam
        = length - (fastPpu == 1 ? kLengthWithFastPpu : kLengthWithAccuratePpu);
    if (!isBatteryRamSize(batteryRam)) {
        return problem(QStringLiteral("a bsnes state of %1 bytes, which no cartridge's battery "
                                      "RAM explains: a cartridge with a coprocessor or another "
                                      "controller than a game pad, which this editor does not "
                                      "know")
                           .arg(length));
    }
    return {from + kWorkRamWithoutBatteryRam + batteryRam, kWorkRamSize, {}};
}

} // namespace Common::Bsnes
