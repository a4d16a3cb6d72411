#pragma once

// The tests' own writer of the bsnes family's states: the serializer in each
// layout the editors know (and in layouts they must refuse), the bsnes
// program's run-length coded `.bst`, and the stored ZIP archive it keeps
// them in. Written here from the formats' descriptions, never through the
// code the tests check; its run-length coder is deliberately not the
// program's (it makes only runs of six or more), so that the reader is shown
// to take any valid coding.

#include "common/test_support/byte_patterns.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

namespace TestSupport::Emulators {

// The serializer's lengths without battery RAM and its work RAM's place, by
// version (and profile): the figures measured on the real cores.
inline qsizetype bsnesLength(const QByteArray &version, bool fastPpu)
{
    if (version == "115.1")
        return fastPpu ? 282231 : 287612;
    if (version == "114.2")
        return 347765;
    return fastPpu ? 282229 : 287610;
}

inline constexpr qsizetype kBsnesWorkRamWithoutBatteryRam = 644;

// The layout of a bsnes release since 107: "BST1", the length, the version
// text, 512 bytes of description, the synchronize and fast-PPU flags, then
// the parts of the machine, here patterns with the battery RAM and the work
// RAM where the core puts them.
inline QByteArray bsnesSerializer(const QByteArray &ram, qsizetype batteryRam = 0,
    bool fastPpu = true, const QByteArray &version = "115")
{
    const qsizetype length = bsnesLength(version, fastPpu) + batteryRam;
    QByteArray data(length, '\0');
    writePattern(data, 538, 11, 5);
    data.replace(0, 4, "BST1");
    qToLittleEndian<quint32>(static_cast<quint32>(length), data.data() + 4);
    data.replace(8, version.size(), version);
    data.replace(24, 16, "Tarnveil (party)");
    data[536] = '\1';
    data[537] = fastPpu ? '\1' : '\0';
    data.replace(kBsnesWorkRamWithoutBatteryRam + batteryRam, ram.size(), ram);
    return data;
}

// ares's serializer as ares writes it for a plain cartridge: "BST1", the
// synchronize byte, the version text in 16 bytes, 512 bytes of description,
// from "127" on the accurate-PPU byte; then random and the cartridge (its
// battery RAM, 0xFF as ares fills it), the CPU's registers and the work RAM
// 118 bytes behind the header and the battery RAM, the rest of the console
// to the length the version writes (without battery RAM: 265948 bytes for
// "125", 265949 for "v131", "v143.1" and "v144", 265953 for "v146", and
// 5408 more with the accurate PPU from "v144" on; measured with ares 126,
// 141, 144, 147 and 148). ares 126 keeps no mark of the accurate PPU.
inline qsizetype aresHeaderSize(const QByteArray &version)
{
    return version == "125" ? 533 : 534;
}

inline qsizetype aresWorkRamAt(const QByteArray &version, qsizetype batteryRam)
{
    return aresHeaderSize(version) + 118 + batteryRam;
}

inline qsizetype aresLength(const QByteArray &version, qsizetype batteryRam, bool accuratePpu)
{
    const qsizetype plain = version == "125" ? 265948 : version == "v146" ? 265953 : 265949;
    const bool longer = accuratePpu && (version == "v144" || version == "v146");
    return plain + (longer ? 5408 : 0) + batteryRam;
}

inline QByteArray aresState(const QByteArray &ram, qsizetype batteryRam = 0x2000,
    const QByteArray &version = "125", bool accuratePpu = false)
{
    QByteArray data(aresLength(version, batteryRam, accuratePpu), '\0');
    writePattern(data, aresHeaderSize(version), 13, 3);
    data.replace(0, 4, "BST1");
    data[4] = '\1';
    data.replace(5, 16, version + QByteArray(16 - version.size(), '\0'));
    data.replace(21, 512, QByteArray(512, '\0'));
    if (aresHeaderSize(version) == 534)
        data[533] = accuratePpu ? '\1' : '\0';
    data.replace(aresHeaderSize(version) + 20, batteryRam, QByteArray(batteryRam, '\xFF'));
    data.replace(aresWorkRamAt(version, batteryRam), ram.size(), ram);
    return data;
}

// The older layouts, which keep the version as a number and name a profile:
// v094 (version 27: the ROM's SHA-256 in hex, a description, the profile at
// 584) and v085 (version 23: a CRC-32, a description, the profile at 524).
struct NumberedLayout {
    quint32 number;
    QByteArray profile;
    qsizetype length; // without battery RAM
};

inline qsizetype numberedWorkRamAt(quint32 number)
{
    return number == 23 ? 10855 : 10915;
}

inline QByteArray bsnesNumbered(
    const QByteArray &ram, qsizetype batteryRam, const NumberedLayout &layout)
{
    const qsizetype length = layout.length + batteryRam;
    const bool v085 = layout.number == 23;
    const qsizetype profileAt = v085 ? 524 : 584;
    QByteArray data(length, '\0');
    writePattern(data, profileAt + 16, 13, 3);
    data.replace(0, 4, "BST1");
    qToLittleEndian<quint32>(layout.number, data.data() + 4);
    if (v085)
        qToLittleEndian<quint32>(0x50F476DC, data.data() + 8);
    else
        data.replace(8, 64, QByteArray(64, 'a').replace(0, 8, "4cba9234"));
    data.replace(profileAt, layout.profile.size(), layout.profile);
    data.replace(numberedWorkRamAt(layout.number) + batteryRam, ram.size(), ram);
    return data;
}

inline const NumberedLayout kMercuryAccuracy {27, "Accuracy", 289684};
inline const NumberedLayout kMercuryBalanced {27, "Balanced", 375848};
inline const NumberedLayout kMercuryPerformance {27, "Performance", 320941};
inline const NumberedLayout kBsnesV085 {23, "Performance", 320880};

// Run-length coding as the bsnes program reads it: the length as a u64, then
// literals (n < 128: n + 1 bytes follow) and runs (n >= 128: one byte, (n &
// 127) + 4 times). This coder makes runs of six or more only.
inline QByteArray bsnesRle(const QByteArray &data)
{
    QByteArray out(8, '\0');
    qToLittleEndian<quint64>(quint64(data.size()), out.data());
    qsizetype at = 0;
    qsizetype literalFrom = 0;
    const auto literals = [&](qsizetype to) {
        for (qsizetype from = literalFrom; from < to; from += 100) {
            const qsizetype count = std::min<qsizetype>(100, to - from);
            out.append(static_cast<char>(count - 1)).append(data.constData() + from, count);
        }
    };
    const char *bytes = data.constData();
    const qsizetype size = data.size();
    while (at < size) {
        qsizetype run = 1;
        while (at + run < size && bytes[at + run] == bytes[at] && run < 131)
            ++run;
        if (run >= 6) {
            literals(at);
            out.append(static_cast<char>(128 | (run - 4))).append(bytes[at]);
            at += run;
            literalFrom = at;
        } else {
            at += run;
        }
    }
    literals(data.size());
    return out;
}

inline QByteArray bsnesRleDecoded(const QByteArray &coded)
{
    if (coded.size() < 8)
        return {};
    const auto length = static_cast<qsizetype>(qFromLittleEndian<quint64>(coded.constData()));
    QByteArray out;
    qsizetype at = 8;
    while (out.size() < length && at < coded.size()) {
        const auto control = static_cast<unsigned char>(coded[at++]);
        if (control < 128) {
            out.append(coded.mid(at, control + 1));
            at += control + 1;
        } else if (at < coded.size()) {
            out.append(QByteArray((control & 127) + 4, coded[at++]));
        }
    }
    return out.size() == length && at == coded.size() ? out : QByteArray();
}

// A preview picture as the program codes it: 256 × 240 two-byte words (a
// run says (n & 127) + 2 of them), here one colour.
inline QByteArray bsnesPreview()
{
    QByteArray out(8, '\0');
    qToLittleEndian<quint64>(256 * 240 * 2, out.data());
    constexpr int kWords = 256 * 240;
    for (int run = 0; run < kWords / 129; ++run)
        out.append('\xFF').append("\x1F\x7C", 2);
    out.append(static_cast<char>(128 | (kWords % 129 - 2))).append("\x1F\x7C", 2);
    return out;
}

// The program's `.bst`: u32 0x5A220000, the coded lengths, the coded state, the preview.
inline QByteArray bsnesProgramState(const QByteArray &serializer, const QByteArray &coded = {})
{
    const QByteArray state = coded.isEmpty() ? bsnesRle(serializer) : coded;
    const QByteArray preview = bsnesPreview();
    QByteArray file(12, '\0');
    file.replace(0, 4, QByteArray("\x00\x00\x22\x5A", 4));
    qToLittleEndian<quint32>(quint32(state.size()), file.data() + 4);
    qToLittleEndian<quint32>(quint32(preview.size()), file.data() + 8);
    return file + state + preview;
}

// The serializer in a `.bst`; empty when it does not decode.
inline QByteArray bsnesProgramUnpacked(const QByteArray &file)
{
    if (file.size() < 12)
        return {};
    const auto stateSize = qFromLittleEndian<quint32>(file.constData() + 4);
    return bsnesRleDecoded(file.mid(12, qsizetype(stateSize)));
}

// A ZIP archive as the bsnes program writes one: every entry stored, the
// local headers, the central directory, its end.
struct ZipEntry {
    QByteArray name;
    QByteArray data;
    quint16 time = 0x5000; // 10:00:00
    quint16 date = 0x5D81; // 2026-12-01
};

inline quint32 crcOf(const QByteArray &data)
{
    return quint32(crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

inline QByteArray zipArchive(const QList<ZipEntry> &entries)
{
    QByteArray out;
    QByteArray directory;
    const auto u16 = [](QByteArray &to, quint16 value) {
        char bytes[2];
        qToLittleEndian<quint16>(value, bytes);
        to.append(bytes, 2);
    };
    const auto u32 = [](QByteArray &to, quint32 value) {
        char bytes[4];
        qToLittleEndian<quint32>(value, bytes);
        to.append(bytes, 4);
    };
    for (const ZipEntry &entry : entries) {
        const auto at = quint32(out.size());
        const quint32 crc = crcOf(entry.data);
        const auto size = quint32(entry.data.size());
        u32(out, 0x04034b50);
        u16(out, 20);
        u16(out, 0);
        u16(out, 0);
        u16(out, entry.time);
        u16(out, entry.date);
        u32(out, crc);
        u32(out, size);
        u32(out, size);
        u16(out, quint16(entry.name.size()));
        u16(out, 0);
        out.append(entry.name).append(entry.data);

        u32(directory, 0x02014b50);
        u16(directory, 20);
        u16(directory, 20);
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, entry.time);
        u16(directory, entry.date);
        u32(directory, crc);
        u32(directory, size);
        u32(directory, size);
        u16(directory, quint16(entry.name.size()));
        for (int i = 0; i < 4; ++i)
            u16(directory, 0);
        u32(directory, 0);
        u32(directory, at);
        directory.append(entry.name);
    }
    const auto directoryAt = quint32(out.size());
    out.append(directory);
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    u16(out, quint16(entries.size()));
    u16(out, quint16(entries.size()));
    u32(out, quint32(directory.size()));
    u32(out, directoryAt);
    u16(out, 0);
    return out;
}

// The archive's entries as its central directory lists them, each name with
// its bytes; empty when the archive cannot be walked.
inline QList<ZipEntry> zipEntries(const QByteArray &zip)
{
    if (zip.size() < 22)
        return {};
    const qsizetype end = zip.size() - 22;
    const auto count = qFromLittleEndian<quint16>(zip.constData() + end + 10);
    auto at = qsizetype(qFromLittleEndian<quint32>(zip.constData() + end + 16));
    QList<ZipEntry> entries;
    for (int i = 0; i < count && at + 46 <= end; ++i) {
        const auto nameSize = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        const auto skip = qFromLittleEndian<quint16>(zip.constData() + at + 30)
            + qFromLittleEndian<quint16>(zip.constData() + at + 32);
        const auto size = qFromLittleEndian<quint32>(zip.constData() + at + 24);
        const auto local = qsizetype(qFromLittleEndian<quint32>(zip.constData() + at + 42));
        ZipEntry entry;
        entry.name = zip.mid(at + 46, nameSize);
        entry.time = qFromLittleEndian<quint16>(zip.constData() + at + 12);
        entry.date = qFromLittleEndian<quint16>(zip.constData() + at + 14);
        const qsizetype dataAt = local + 30
            + qFromLittleEndian<quint16>(zip.constData() + local + 26)
            + qFromLittleEndian<quint16>(zip.constData() + local + 28);
        entry.data = zip.mid(dataAt, qsizetype(size));
        if (crcOf(entry.data) != qFromLittleEndian<quint32>(zip.constData() + at + 16))
            return {};
        entries.append(entry);
        at += 46 + nameSize + skip;
    }
    return entries;
}

// Whether the archive's entries are `before`'s, in their order and with their
// names and dates, each byte for byte but the one named `changed`.
inline bool onlyEntryChanged(
    const QList<ZipEntry> &after, const QList<ZipEntry> &before, const QByteArray &changed)
{
    if (after.size() != before.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (after[i].name != before[i].name || after[i].date != before[i].date
            || after[i].time != before[i].time
            || (after[i].name != changed && after[i].data != before[i].data)) {
            return false;
        }
    }
    return true;
}

// The serializer of the archive's entry of that name; empty when there is none.
inline QByteArray zipStateUnpacked(const QByteArray &zip, const QByteArray &name)
{
    for (const ZipEntry &entry : zipEntries(zip)) {
        if (entry.name == name)
            return bsnesProgramUnpacked(entry.data);
    }
    return {};
}

// An archive of the states the program keeps for a game, each with its own
// date: Slot 1 the oldest, Slot 2 the newest, Undo between them.
inline QList<ZipEntry> typicalArchiveEntries(const QByteArray &ram)
{
    return {{"Quick/Slot 1.bst", bsnesProgramState(bsnesSerializer(ram, 0x2000)), 0x5000, 0x5D81},
        {"Quick/Slot 2.bst", bsnesProgramState(bsnesSerializer(ram)), 0x5000, 0x5D83},
        {"Quick/Undo.bst", bsnesProgramState(bsnesSerializer(ram, 0, false)), 0x5000, 0x5D82},
        {"Managed/Before the tower.bst", bsnesProgramState(bsnesSerializer(ram, 0x2000)), 0x4000,
            0x5D82}};
}

// A BizHawk state as its public source describes one: a ZIP archive of lumps,
// the version tag first, the core's whole memory image among them.
inline QByteArray bizHawkState()
{
    return zipArchive({{"BizState 1.0", "BizState 1.0\n"}, {"BizVersion.txt", "2.9.1"},
        {"Core.bin", QByteArray(4096, '\x5A')}, {"Input Log.txt", "[Input]\n"}});
}

} // namespace TestSupport::Emulators
