#pragma once

// The tests' own writer of the states of Mednafen and of the cores that
// handhelds run: Mednafen's sections and records (its snes_faust module's
// WRAM, its snes module's OmniCat), Supafaust's fast form, Mesen-S's
// positional blocks and snes9x2005's raw copy of its structures, each around
// a known work RAM, from the formats' descriptions and never through the code
// the tests check.

#include "common/test_support/byte_patterns.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace TestSupport::Emulators {

inline QByteArray littleEndian32(quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    return QByteArray(bytes, 4);
}

// A pattern of `size` bytes, other than any work RAM.
inline QByteArray filled(qsizetype size, int seed)
{
    QByteArray bytes(size, '\0');
    writePattern(bytes, 0, 7, seed);
    return bytes;
}

// Mednafen's records and sections.
struct MednafenRecord {
    QByteArray name;
    QByteArray bytes;
};

inline QByteArray mednafenSection(const QByteArray &name, const QList<MednafenRecord> &records)
{
    QByteArray body;
    for (const MednafenRecord &record : records)
        body += char(record.name.size()) + record.name
            + littleEndian32(quint32(record.bytes.size())) + record.bytes;
    QByteArray section = name;
    section.append(32 - name.size(), '\0');
    return section + littleEndian32(quint32(body.size())) + body;
}

// The sections of the snes_faust module around the work RAM: the input
// ports', SNES (the work RAM first), a CPU's and a PPU's.
inline QByteArray faustSections(const QByteArray &ram, bool twoWorkRams = false)
{
    QList<MednafenRecord> snes {
        {"WRAM", ram}, {"WRAMAddr", filled(4, 1)}, {"Cycles", filled(8, 2)}};
    if (twoWorkRams)
        snes.append({"WRAM", ram});
    return mednafenSection("MDFNRINP", {{"0000000001", filled(2, 3)}, {"0100000001", filled(2, 4)}})
        + mednafenSection("SNES", snes)
        + mednafenSection("CPU", {{"PC", filled(2, 5)}, {"A", filled(2, 6)}})
        + mednafenSection("PPU", {{"VRAM", filled(65536, 7)}, {"OAM", filled(544, 8)}});
}

// The snes module's sections: DATA holds the bsnes v0.59 state.
inline QByteArray omniCatSections(const QByteArray &ram)
{
    QByteArray bsnes = QByteArrayLiteral("BST1") + littleEndian32(4) + littleEndian32(0x50F476DC)
        + QByteArray(512, '\0') + ram + filled(40000, 9);
    return mednafenSection("MDFNRINP", {{"0000000001", filled(2, 3)}})
        + mednafenSection("DATA", {{"OmniCat+", filled(4, 10)}, {"OmniCat", bsnes}});
}

// Where the work RAM begins in those sections.
inline constexpr qsizetype kWorkRamInFaustSections
    = 36 + 1 + 10 + 4 + 2 + 1 + 10 + 4 + 2 + 36 + 1 + 4 + 4;
inline constexpr qsizetype kWorkRamInOmniCatSections
    = 36 + 1 + 10 + 4 + 2 + 36 + 1 + 8 + 4 + 4 + 1 + 7 + 4 + 524;

// A whole Mednafen state: its 32-byte header (a stamp, the version of
// Mednafen 1.29, the whole length, a preview's size) and the preview.
inline QByteArray mednafenState(const QByteArray &sections, quint32 width = 0, quint32 height = 0)
{
    const QByteArray preview = filled(qsizetype(width) * qsizetype(height) * 3, 11);
    QByteArray state = QByteArrayLiteral("MDFNSVST") + littleEndian32(0x6B1E3D47)
        + littleEndian32(0) + littleEndian32(0x102900)
        + littleEndian32(quint32(32 + preview.size() + sections.size())) + littleEndian32(width)
        + littleEndian32(height);
    return state + preview + sections;
}

// Supafaust's own output: the input ports' section (four bytes) and SNES,
// each a name and the fast form's mark, the work RAM on its 16-byte
// boundary, then the rest of the machine.
inline QByteArray supafaustState(const QByteArray &ram)
{
    const QByteArray mark("\x42\xA3\x10\x87\xBC\x6D\xF2\x79", 8);
    QByteArray state = QByteArray("MDFNRINP").leftJustified(32, '\0') + mark + filled(4, 12);
    state += QByteArray("SNES").leftJustified(32, '\0') + mark;
    state.append(96 - state.size(), '\0');
    return state + ram + filled(274712 - 96 - ram.size(), 13);
}

inline constexpr qsizetype kWorkRamInSupafaust = 96;

// Mesen-S's state, format 9: its header, the ROM's name, the CPU's block,
// the memory manager's (a field of its own, then the work RAM as an array),
// more blocks, and the zeros the core pads its output with.
inline QByteArray mesenSState(
    const QByteArray &ram, const QByteArray &romName = "w.sfc", quint32 format = 9)
{
    QByteArray state = QByteArrayLiteral("MSS") + littleEndian32(0x400) + littleEndian32(format)
        + QByteArray(40, 'X') + '\0' + littleEndian32(quint32(romName.size())) + romName;
    state += littleEndian32(36) + filled(36, 14);
    const QByteArray memory = littleEndian32(14) + filled(14, 15)
        + littleEndian32(quint32(ram.size())) + ram + filled(12, 16);
    state += littleEndian32(quint32(memory.size())) + memory;
    state += littleEndian32(2000) + filled(2000, 17);
    state.append(550912 - state.size(), '\0');
    return state;
}

inline qsizetype workRamInMesenS(qsizetype romNameSize = 5)
{
    return 122 + romNameSize;
}

// snes9x2005's raw structures: the build's length, its CPU's memory speeds
// where they lie (a `long` each), video RAM, the work RAM, SRAM and the rest.
struct Snes9x2005Build {
    qsizetype length;
    qsizetype workRamAt;
    qsizetype speedsAt;
    qsizetype wordSize;
};

inline const Snes9x2005Build kSnes9x2005X64 {562192, 68684, 80, 8};
inline const Snes9x2005Build kSnes9x2005PlusArm {531668, 68624, 44, 4};

inline QByteArray snes9x2005State(const QByteArray &ram, const Snes9x2005Build &build)
{
    QByteArray state = filled(build.workRamAt, 18);
    state.replace(build.workRamAt - 65536, 65536, QByteArray(65536, '\0'));
    for (int i = 0; i < 3; ++i) {
        QByteArray field(build.wordSize, '\0');
        field[0] = char(i == 1 ? 16 : 8);
        state.replace(build.speedsAt + i * build.wordSize, build.wordSize, field);
    }
    state += ram;
    state += filled(build.length - state.size(), 19);
    return state;
}

} // namespace TestSupport::Emulators
