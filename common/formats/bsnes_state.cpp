#include "common/formats/bsnes_state.h"

#include "common/formats/format.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace Common::Bsnes {
namespace {

using StateBlocks::Found;
using StateBlocks::isBatteryRamSize;
using StateBlocks::isVersionText;
using StateBlocks::kWorkRamSize;
using StateBlocks::textField;

constexpr char kSignature[] = "BST1";
constexpr qsizetype kVersionFieldSize = 16;
constexpr qsizetype kProfileFieldSize = 16;

// Where a release keeps its version, and so the shape of its header.
enum class Header {
    // bsnes 107 and later: u32 the data's whole length at 4, the version as
    // text at 8 (16 bytes), 512 bytes of description, then the synchronize
    // flag at 536 and the fast-PPU flag at 537. The core's loader checks the
    // signature, the version text, the length and the fast-PPU flag.
    SizeAndText,
    // bsnes v094 and older: u32 the version as a number at 4, the ROM's hash
    // (v094: SHA-256 as 64 hex digits; v085: a CRC-32), 512 bytes of
    // description and a 16-byte profile name; no size field. The core's
    // loader checks the signature, the version number and the profile name.
    NumberAndProfile,
};

constexpr qsizetype kSizeAndTextHeaderSize = 538;
constexpr qsizetype kVersionTextAt = 8;
constexpr qsizetype kFastPpuFlagAt = 537;
// No state is smaller than the work RAM it holds: a number below this at 4
// is a version number, never a size.
constexpr quint32 kLargestVersionNumber = 0xFFFF;

// One layout of the serializer: its header, the version it names, the data's
// length without battery RAM, and where the work RAM begins for a cartridge
// without battery RAM (the battery RAM comes before it). Each row was
// measured on states that the core saved from a program whose work RAM holds
// a known pattern, for cartridges without a coprocessor; the file named is
// one such state the tests read, where the project has one.
struct Layout {
    const char *writer = nullptr; // who writes it, for descriptions
    Header header = Header::SizeAndText;
    const char *version = nullptr; // the version text, or the version number as digits
    const char *profile = nullptr; // NumberAndProfile: the profile the core was built with
    qsizetype profileAt = 0;       // NumberAndProfile: where the profile name lies
    qsizetype length = 0;          // the data's length without battery RAM (fast PPU)
    qsizetype accurate = 0;        // SizeAndText: that length with the accurate PPU; 0 = unknown
    qsizetype workRamAt = 0;       // without battery RAM
};

constexpr std::array kLayouts {
    // RetroArch's bsnes core of 2021 (libretro/bsnes ba7a60f6): bsnes-core-0k,
    // retroarch-bsnes-8k; the accurate PPU measured on an 8 KiB cartridge.
    Layout {.writer = "bsnes 115",
        .header = Header::SizeAndText,
        .version = "115",
        .length = 282229,
        .accurate = 287610,
        .workRamAt = 644},
    // The bsnes core built from today's sources (libretro/bsnes-libretro
    // 6d19eef5): bsnes1151-core-8k; two bytes more, after the work RAM.
    Layout {.writer = "bsnes 115.1",
        .header = Header::SizeAndText,
        .version = "115.1",
        .length = 282231,
        .accurate = 287612,
        .workRamAt = 644},
    // The bsnes-hd beta core (DerKoun/bsnes-hd 0bb7b86): bsneshd-core-8k.
    // Its accurate PPU was not measured, so such a state is refused.
    Layout {.writer = "bsnes-hd 114.2",
        .header = Header::SizeAndText,
        .version = "114.2",
        .length = 347765,
        .workRamAt = 644},
    // bsnes v094: Debian's bsnes-mercury cores and libretro's bsnes2014 cores,
    // one per profile. Balanced: retroarch-mercury-balanced-8k; Accuracy and
    // Performance measured on the cores of Debian 12 (094+git20220807).
    Layout {.writer = "bsnes v094 (Accuracy)",
        .header = Header::NumberAndProfile,
        .version = "27",
        .profile = "Accuracy",
        .profileAt = 584,
        .length = 289684,
        .workRamAt = 10915},
    Layout {.writer = "bsnes v094 (Balanced)",
        .header = Header::NumberAndProfile,
        .version = "27",
        .profile = "Balanced",
        .profileAt = 584,
        .length = 375848,
        .workRamAt = 10915},
    Layout {.writer = "bsnes v094 (Performance)",
        .header = Header::NumberAndProfile,
        .version = "27",
        .profile = "Performance",
        .profileAt = 584,
        .length = 320941,
        .workRamAt = 10915},
    // bsnes v085, RetroArch's "bsnes C++98" core (libretro/bsnes-libretro-
    // cplusplus98 0ac6a16), built with the Performance profile only:
    // bsnes-cplusplus98-core-8k.
    Layout {.writer = "bsnes v085 (Performance)",
        .header = Header::NumberAndProfile,
        .version = "23",
        .profile = "Performance",
        .profileAt = 524,
        .length = 320880,
        .workRamAt = 10855},
};

// A serializer matched to its layout, and the battery RAM its length tells;
// or why it matches none.
struct Match {
    const Layout *layout = nullptr;
    qsizetype batteryRam = 0;
    Phrase problem;
    FormatFailure kind = FormatFailure::Damaged;
    QString version {};
};

Match problem(const Phrase &text)
{
    return {nullptr, 0, text};
}

// "114.2, 115, 115.1, 23 and 27": the versions of the table, once each.
Phrase knownVersions()
{
    QStringList versions;
    for (const Layout &layout : kLayouts) {
        const QString version = QString::fromLatin1(layout.version);
        if (!versions.contains(version))
            versions << version;
    }
    return StateBlocks::inWords(versions);
}

Match unknownVersion(const QString &version)
{
    Match unknown = problem(PHRASE("StateFormat",
        "a bsnes state of version %1, which this editor does not know (it "
        "knows versions %2)")
                                .arg(version, knownVersions()));
    unknown.kind = FormatFailure::UnknownVersion;
    unknown.version = version;
    return unknown;
}

// A state of a kind the family writes that this editor does not edit.
Match notEditable(const Phrase &text)
{
    Match match = problem(text);
    match.kind = FormatFailure::NotEditable;
    return match;
}

Phrase notExplained(qsizetype length)
{
    return PHRASE("StateFormat",
        "a bsnes state of %1 bytes, which no cartridge's battery RAM "
        "explains: a cartridge with a coprocessor or another controller than "
        "a game pad, which this editor does not know")
        .arg(length);
}

Phrase familyCannotEdit(const Phrase &what)
{
    return PHRASE("StateFormat",
        "%1, which this editor cannot edit: of the bsnes family it edits "
        "the states of bsnes (versions %2) and bsnes-hd")
        .arg(what, knownVersions());
}

// A state whose header keeps its length and its version as text.
Match matchSizeAndText(QByteArrayView state, const QByteArray &version)
{
    const auto known = std::find_if(kLayouts.cbegin(), kLayouts.cend(),
        [&](const Layout &l) { return l.header == Header::SizeAndText && version == l.version; });
    if (known == kLayouts.cend())
        return unknownVersion(QString::fromLatin1(version));
    if (state.size() < kSizeAndTextHeaderSize)
        return problem(PHRASE("StateFormat", "a damaged bsnes state (it ends inside its header)"));
    const auto stated = qFromLittleEndian<quint32>(state.data() + 4);
    if (stated != quint64(state.size())) {
        return problem(PHRASE("StateFormat",
            "a damaged bsnes state (its header gives %1 bytes, but it "
            "holds %2)")
                           .arg(stated)
                           .arg(state.size()));
    }
    const auto fastPpu = static_cast<unsigned char>(state[kFastPpuFlagAt]);
    if (fastPpu > 1) {
        return problem(
            PHRASE("StateFormat", "a damaged bsnes state (its PPU flag is %1, not 0 or 1)")
                .arg(fastPpu));
    }
    const qsizetype length = fastPpu == 1 ? known->length : known->accurate;
    if (length == 0) {
        return notEditable(PHRASE("StateFormat",
            "a %1 state saved with the accurate PPU, whose layout this "
            "editor does not know")
                               .arg(QLatin1String(known->writer)));
    }
    const qsizetype batteryRam = state.size() - length;
    if (!isBatteryRamSize(batteryRam))
        return notEditable(notExplained(state.size()));
    return {&*known, batteryRam, {}};
}

// A state whose header keeps its version as a number, and a profile name.
Match matchNumberAndProfile(QByteArrayView state, quint32 number)
{
    const QByteArray version = QByteArray::number(number);
    QStringList profiles;
    for (const Layout &layout : kLayouts) {
        if (layout.header != Header::NumberAndProfile || version != layout.version)
            continue;
        if (state.size() < layout.profileAt + kProfileFieldSize)
            return problem(
                PHRASE("StateFormat", "a damaged bsnes state (it ends inside its header)"));
        const QByteArray profile = textField(state, layout.profileAt, kProfileFieldSize);
        if (profile == layout.profile) {
            const qsizetype batteryRam = state.size() - layout.length;
            if (!isBatteryRamSize(batteryRam))
                return notEditable(notExplained(state.size()));
            return {&layout, batteryRam, {}};
        }
        profiles << QString::fromLatin1(layout.profile);
    }
    if (profiles.isEmpty())
        return unknownVersion(QString::number(number));
    const Phrase knownProfiles = StateBlocks::inWords(profiles);
    return problem(PHRASE("StateFormat",
        "a bsnes state of version %1 whose profile is not one this "
        "editor knows (it knows %2)")
                       .arg(number)
                       .arg(knownProfiles));
}

// Tells the family's headers apart: by where each keeps its version.
Match match(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    if (state.size() < 12 || !state.startsWith(kSignature))
        return problem(PHRASE("StateFormat", "a damaged bsnes state (it ends inside its header)"));
    const auto number = qFromLittleEndian<quint32>(state.data() + 4);
    if (number <= kLargestVersionNumber)
        return matchNumberAndProfile(state, number);
    if (const QByteArray version = textField(state, kVersionTextAt, kVersionFieldSize);
        isVersionText(version)) {
        return matchSizeAndText(state, version);
    }
    // higan: the length at 4, a flag at 8, then its version as text at 9.
    const auto flagAt8 = static_cast<unsigned char>(state[8]);
    if (const QByteArray higan = textField(state, 9, kVersionFieldSize);
        flagAt8 <= 1 && isVersionText(higan)) {
        Match higanState = problem(
            familyCannotEdit(PHRASE("StateFormat", "a higan saved state (serializer version %1)")
                                 .arg(QLatin1String(higan))));
        higanState.kind = FormatFailure::NotEditable;
        return higanState;
    }
    Match unnamed = problem(familyCannotEdit(PHRASE("StateFormat",
        "a saved state of the bsnes family whose header "
        "names no version")));
    unnamed.kind = FormatFailure::NotEditable;
    return unnamed;
}

} // namespace

bool startsLikeSerializer(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    // A flag at 4 and a version text at 5 is the header of another emulator
    // of the family, whose row the registry tries before this one.
    const bool textAt5 = state.size() > 5 && static_cast<unsigned char>(state[4]) <= 1
        && !textField(state, 5, kVersionFieldSize).isEmpty();
    return state.startsWith(kSignature) && !textAt5;
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    const Match found = match(data, from, end);
    if (found.layout == nullptr)
        return StateBlocks::notFound(found.problem, found.kind, found.version);
    return {from + found.layout->workRamAt + found.batteryRam, kWorkRamSize, {}};
}

Identity identify(const QByteArray &data, qsizetype from, qsizetype end)
{
    const Match found = match(data, from, end);
    if (found.layout == nullptr)
        return {};
    const Layout &layout = *found.layout;
    return {QString::fromLatin1(layout.writer), QString::fromLatin1(layout.version),
        layout.profile == nullptr ? QString() : QString::fromLatin1(layout.profile),
        found.batteryRam};
}

} // namespace Common::Bsnes

namespace Common {
namespace {

Phrase bsnesDetails(const EmulatorState &state, const Phrase &description)
{
    const Bsnes::Identity bsnes
        = Bsnes::identify(state.unpacked, state.coreAt, state.coreAt + state.coreSize);
    const Phrase profile = bsnes.profile.isEmpty()
        ? Phrase()
        : PHRASE("StateFormat", " (profile %1)").arg(bsnes.profile);
    return PHRASE("StateFormat", "%1, bsnes serializer version %2%3, %4 KiB of battery RAM")
        .arg(description, bsnes.version, profile)
        .arg(bsnes.batteryRam / 1024);
}

} // namespace

const StateFormat kBsnesSerializer {
    .name = "bsnes",
    .retroArchCore = "bsnes",
    .within = Within::File | Within::Rzip | Within::RetroArchContainer | Within::BsnesProgram,
    .recognises = Bsnes::startsLikeSerializer,
    .findWorkRam = Bsnes::findWorkRam,
    .describe = describeCoreData,
    .details = bsnesDetails,
};

} // namespace Common
