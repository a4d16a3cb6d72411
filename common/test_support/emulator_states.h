#pragma once

// The tests' own writer of other emulators' saved states: a known work RAM
// wrapped in every chain the editors accept (a Snes9x stream or the bsnes
// serializer, bare, in gzip, in a RetroArch container, in RZIP version 1 or
// 2; a Mesen state, its body packed or plain; the bsnes program's `.bst`,
// alone or in its archive: bsnes_states.h), and unpackers to look at what
// a save wrote. It packs with zlib and libzstd directly, never through
// the code the tests check, so a clone without real emulator files still
// tests every path.

#include "common/test_support/bsnes_states.h"
#include "common/test_support/handheld_states.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>
#include <QtEndian>

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <utility>

namespace TestSupport::Emulators {

inline constexpr qsizetype kWorkRamSize = 0x20000;
inline constexpr qsizetype kZsnesWorkRamOffset = 0xC13;

// The work RAM that the real sample files hold: every byte from its address.
// Made once (the fuzzers ask for it on every input).
inline QByteArray sampleWorkRam()
{
    static const QByteArray made = [] {
        QByteArray ram(kWorkRamSize, '\0');
        char *bytes = ram.data();
        for (qsizetype o = 0; o < kWorkRamSize; ++o) {
            const int bank = o < 0x10000 ? 0x7E : 0x7F;
            const auto address = static_cast<int>(o & 0xFFFF);
            bytes[o] = static_cast<char>((address * 7 + (address >> 8) * 13 + bank) & 0xFF);
        }
        return ram;
    }();
    return made;
}

// The first four bytes of a Zstandard archive.
inline QByteArray zstandardMagicBytes()
{
    return QByteArrayLiteral("\x28\xB5\x2F\xFD");
}

// The ZSNES state that holds `ram`: its header, zeros up to the work RAM, the
// work RAM, and 64 KiB of video memory behind it.
inline QByteArray zsnesState(const QByteArray &ram)
{
    QByteArray state = QByteArrayLiteral("ZSNES Save State File V143\x1A\x8F");
    state.append(kZsnesWorkRamOffset - state.size(), '\0');
    state.append(ram);
    state.append(0x10000, '\x5A');
    return state;
}

struct Block {
    QByteArray name; // three letters
    QByteArray payload;
};

// A Snes9x stream of these blocks: "#!s9xsnp:<version>\n", then each block
// as "NAM:000008:" and its payload ("NAM:------:" with the length big-endian
// for a payload above 999999 bytes, or when `longHeaders` asks for it).
inline QByteArray snes9xStream(const QList<Block> &blocks,
    const QByteArray &magic = "#!s9xsnp:0014\n", bool longHeaders = false)
{
    QByteArray stream = magic;
    for (const Block &block : blocks) {
        const auto length = static_cast<quint32>(block.payload.size());
        QByteArray header;
        if (longHeaders || length > 999999) {
            header = block.name + ":------:";
            qToBigEndian<quint32>(length, header.data() + 6);
        } else {
            header = block.name + ':' + QByteArray::number(length).rightJustified(6, '0') + ':';
        }
        stream += header + block.payload;
    }
    return stream;
}

// Blocks shaped like the Snes9x core's, smaller where size does not matter,
// with the work RAM in the middle; other blocks hold a pattern of their own.
inline QList<Block> typicalBlocks(const QByteArray &ram)
{
    const auto filled = [](qsizetype size, char seed) {
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(seed + i * 5);
        return bytes;
    };
    return {{"NAM", QByteArrayLiteral("Removed\0")}, {"CPU", filled(48, 1)}, {"REG", filled(16, 2)},
        {"PPU", filled(2652, 3)}, {"DMA", filled(152, 4)}, {"VRA", filled(65536, 5)}, {"RAM", ram},
        {"SRA", filled(8192, 6)}, {"FIL", filled(4096, 7)}, {"CTL", filled(91, 8)},
        {"TIM", filled(70, 9)}};
}

inline QByteArray typicalStream(const QByteArray &ram)
{
    return snes9xStream(typicalBlocks(ram));
}

// Where the work RAM begins in typicalStream().
inline qsizetype workRamInTypicalStream()
{
    return 14 + 11 + 8 + 11 + 48 + 11 + 16 + 11 + 2652 + 11 + 152 + 11 + 65536 + 11;
}

// A RetroArch container around the core's data, with the optional blocks
// RetroArch adds during a replay (first) and with achievements (after MEM).
inline QByteArray retroArchContainer(
    const QByteArray &core, const QByteArray &replay = {}, const QByteArray &achievements = {})
{
    QByteArray out = QByteArrayLiteral("RASTATE\x01");
    const auto add = [&out](const char *id, const QByteArray &payload) {
        char size[4];
        qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), size);
        out.append(id, 4).append(size, 4).append(payload);
        out.append((8 - payload.size() % 8) % 8, '\0');
    };
    if (!replay.isEmpty())
        add("RPLY", replay);
    add("MEM ", core);
    if (!achievements.isEmpty())
        add("ACHV", achievements);
    add("END ", {});
    return out;
}

// Where the core's data begins in retroArchContainer() (without a replay block).
inline constexpr qsizetype kCoreInRetroArchContainer = 16;

// gzip as zlib's own writer makes it (level 6, no name, time 0).
inline QByteArray gzipped(const QByteArray &data, int level = 6)
{
    z_stream stream {};
    deflateInit2(&stream, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<const Bytef *>(data.constData());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline QByteArray gunzipped(const QByteArray &file)
{
    z_stream stream {};
    inflateInit2(&stream, 31);
    QByteArray out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<const Bytef *>(file.constData());
    stream.avail_in = static_cast<uInt>(file.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

// RZIP as RetroArch writes it: its header, then chunks of `chunkSize` bytes,
// each one zlib stream (version 1) or one Zstandard frame (version 2).
inline QByteArray rzipped(const QByteArray &data, int version = 1, quint32 chunkSize = 131072)
{
    QByteArray out = QByteArrayLiteral("#RZIPv") + char(version) + '#';
    char number[8];
    qToLittleEndian<quint32>(chunkSize, number);
    out.append(number, 4);
    qToLittleEndian<quint64>(static_cast<quint64>(data.size()), number);
    out.append(number, 8);
    for (qsizetype at = 0; at < data.size(); at += qsizetype(chunkSize)) {
        const qsizetype length = std::min<qsizetype>(qsizetype(chunkSize), data.size() - at);
        QByteArray packed;
        if (version == 1) {
            uLongf room = compressBound(uLong(length));
            packed.resize(static_cast<qsizetype>(room));
            compress2(reinterpret_cast<Bytef *>(packed.data()), &room,
                reinterpret_cast<const Bytef *>(data.constData() + at), uLong(length), 6);
            packed.resize(static_cast<qsizetype>(room));
        } else {
            packed.resize(static_cast<qsizetype>(ZSTD_compressBound(size_t(length))));
            packed.resize(static_cast<qsizetype>(ZSTD_compress(
                packed.data(), size_t(packed.size()), data.constData() + at, size_t(length), 3)));
        }
        qToLittleEndian<quint32>(static_cast<quint32>(packed.size()), number);
        out.append(number, 4).append(packed);
    }
    return out;
}

inline QByteArray unrzipped(const QByteArray &file)
{
    if (file.size() < 20)
        return {};
    const int version = file[6];
    const auto chunkSize = qFromLittleEndian<quint32>(file.constData() + 8);
    const auto total = static_cast<qsizetype>(qFromLittleEndian<quint64>(file.constData() + 12));
    QByteArray out;
    qsizetype at = 20;
    while (out.size() < total && at + 4 <= file.size()) {
        const auto packed
            = static_cast<qsizetype>(qFromLittleEndian<quint32>(file.constData() + at));
        at += 4;
        QByteArray chunk(qsizetype(chunkSize), '\0');
        if (version == 1) {
            uLongf length = chunkSize;
            if (uncompress(reinterpret_cast<Bytef *>(chunk.data()), &length,
                    reinterpret_cast<const Bytef *>(file.constData() + at), uLong(packed))
                != Z_OK) {
                return {};
            }
            chunk.resize(static_cast<qsizetype>(length));
        } else {
            const size_t length
                = ZSTD_decompress(chunk.data(), chunkSize, file.constData() + at, size_t(packed));
            if (ZSTD_isError(length))
                return {};
            chunk.resize(static_cast<qsizetype>(length));
        }
        out += chunk;
        at += packed;
    }
    return out.size() == total ? out : QByteArray();
}

// A Mesen body: records as Mesen writes them (a key, a zero byte, a 32-bit
// size, the bytes), the work RAM among them, other records with patterns.
inline QByteArray mesenBody(const QByteArray &ram, bool twoWorkRams = false)
{
    QByteArray body;
    const auto add = [&body](const QByteArray &key, const QByteArray &value) {
        char size[4];
        qToLittleEndian<quint32>(static_cast<quint32>(value.size()), size);
        body.append(key).append('\0').append(size, 4).append(value);
    };
    QByteArray vram(65536, '\0');
    writePattern(vram, 0, 3, 1);
    add("cpu.state.a", QByteArrayLiteral("\x12\x34"));
    add("cpu.state.pc", QByteArrayLiteral("\x00\x80"));
    add("memoryManager.masterClock", QByteArray(8, '\x07'));
    add("memoryManager.workRam", ram);
    if (twoWorkRams)
        add("memoryManager.workRam", ram);
    add("cart.saveRam", QByteArray());
    add("memoryManager.openBus", QByteArray(1, '\x5C'));
    add("ppu.vram", vram);
    add("spc.ram", vram.right(20000));
    return body;
}

// Where the work RAM begins in mesenBody().
inline qsizetype workRamInMesenBody()
{
    return 12 + 4 + 2 + 13 + 4 + 2 + 26 + 4 + 8 + 22 + 4;
}

// A Mesen state's header up to its body: "MSS", the emulator's version, the
// format, the console type (0: the Super Nintendo), a preview picture, the
// ROM's name. Format 3 holds a 40-byte hash after the format.
inline QByteArray mesenHeader(quint32 console = 0, quint32 format = 4)
{
    QByteArray header("MSS");
    const auto put = [&header](quint32 value) {
        char bytes[4];
        qToLittleEndian<quint32>(value, bytes);
        header.append(bytes, 4);
    };
    put(131329);
    put(format);
    if (format == 3)
        header.append(QByteArray(40, '0'));
    put(console);
    const QByteArray frame(256 * 4, '\x20');
    uLongf room = compressBound(uLong(frame.size()));
    QByteArray preview(static_cast<qsizetype>(room), '\0');
    compress2(reinterpret_cast<Bytef *>(preview.data()), &room,
        reinterpret_cast<const Bytef *>(frame.constData()), uLong(frame.size()), 6);
    preview.resize(static_cast<qsizetype>(room));
    put(quint32(frame.size()));
    put(16);
    put(16);
    put(100);
    put(quint32(preview.size()));
    header.append(preview);
    put(12);
    header.append("tarnveil.sfc");
    return header;
}

// The zlib stream of data at that level, as Mesen packs its body at level 1.
inline QByteArray zlibbed(const QByteArray &data, int level = 1)
{
    uLongf room = compressBound(uLong(data.size()));
    QByteArray packed(static_cast<qsizetype>(room), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &room,
        reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), level);
    packed.resize(static_cast<qsizetype>(room));
    return packed;
}

// A whole Mesen state: the header, then the body packed (flag 1, the two
// sizes, one zlib stream) or plain (flag 0, the body to the end).
inline QByteArray mesenState(const QByteArray &header, const QByteArray &body, bool packed = true)
{
    if (!packed)
        return header + '\0' + body;
    const QByteArray stream = zlibbed(body);
    char sizes[8];
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), sizes);
    qToLittleEndian<quint32>(static_cast<quint32>(stream.size()), sizes + 4);
    return header + '\1' + QByteArray(sizes, 8) + stream;
}

// Where a Mesen state's body flag lies, from the sizes in its header; -1
// when the header runs past the end.
inline qsizetype mesenFlagAt(const QByteArray &file)
{
    const auto number = [&file](qsizetype at) {
        return at + 4 <= file.size() ? qFromLittleEndian<quint32>(file.constData() + at) : 0u;
    };
    qsizetype at = 3 + 4 + 4 + (number(7) == 3 ? 40 : 0) + 4;
    at += 20 + number(at + 16);
    at += 4 + number(at);
    return at < file.size() ? at : -1;
}

// A Mesen state unpacked: the header and its flag byte, then the plain body.
inline QByteArray mesenUnpacked(const QByteArray &file)
{
    const qsizetype flagAt = mesenFlagAt(file);
    if (flagAt < 0)
        return {};
    if (file[flagAt] == '\0')
        return file;
    const auto size = qFromLittleEndian<quint32>(file.constData() + flagAt + 1);
    QByteArray body(qsizetype(size), '\0');
    uLongf length = size;
    if (uncompress(reinterpret_cast<Bytef *>(body.data()), &length,
            reinterpret_cast<const Bytef *>(file.constData() + flagAt + 9),
            uLong(file.size() - flagAt - 9))
            != Z_OK
        || length != size) {
        return {};
    }
    return file.left(flagAt + 1) + body;
}

// Every chain the editors accept, by name, and how to make and unpack each.
enum class Chain {
    Snes9x,
    Snes9xGzip,
    RetroArch,
    RetroArchRzip1,
    RetroArchRzip2,
    StreamRzip1,
    Mesen,                   // body packed, as Mesen saves it
    MesenPlain,              // body unpacked, which Mesen loads as well
    BsnesCore,               // the bsnes core's bare data, a cartridge without battery RAM
    BsnesRetroArchRzip1,     // RetroArch's default around it, 8 KiB of battery RAM
    BsnesRetroArch,          // a plain container, 8 KiB, the accurate PPU
    MercuryRetroArchRzip1,   // Debian's bsnes-mercury (v094, Balanced) as RetroArch saves it, 8 KiB
    BsnesV085,               // RetroArch's bsnes C++98 core (v085, Performance), bare, 8 KiB
    Bsnes1151,               // today's bsnes core (115.1), bare, 32 KiB, the accurate PPU
    BsnesHd,                 // the bsnes-hd core (114.2), bare, 8 KiB
    BsnesProgram,            // the bsnes program's .bst, 8 KiB
    BsnesArchive,            // the bsnes program's .bsz of one state, no battery RAM
    MednafenGzip,            // Mednafen's slot (snes_faust), in gzip, with a preview
    Beetle,                  // the Beetle bsnes core's data: Mednafen's snes module, bare
    Supafaust,               // the Supafaust core's data, bare
    SupafaustRetroArchRzip1, // that as RetroArch saves it
    MesenSRetroArch,         // the Mesen-S core's data in RetroArch's container
    Snes9x2005,              // the snes9x2005 core's data (64-bit build), bare
    Snes9x2005RetroArchRzip1, // snes9x2005 plus on 32-bit ARM as RetroArch saves it
    Ares126,                  // ares 126's slot file (serializer "125"), 8 KiB
    AresV131,                 // ares 132 to 143's (serializer "v131"), no battery RAM
    AresV143_1,               // ares 144's (serializer "v143.1"), 2 KiB
    AresV144,                 // ares 145 to 147's (serializer "v144"), 32 KiB
    AresV144Accurate,         // the same with the accurate PPU, no battery RAM
    AresV146,                 // ares 148's (serializer "v146"), 8 KiB
    AresV146Accurate,         // the same with the accurate PPU, 8 KiB
};

inline QString nameOf(Chain chain)
{
    switch (chain) {
    case Chain::Snes9x:
        return QStringLiteral("bare Snes9x stream");
    case Chain::Snes9xGzip:
        return QStringLiteral("Snes9x stream in gzip");
    case Chain::RetroArch:
        return QStringLiteral("RetroArch container");
    case Chain::RetroArchRzip1:
        return QStringLiteral("RetroArch container in RZIP v1");
    case Chain::RetroArchRzip2:
        return QStringLiteral("RetroArch container in RZIP v2");
    case Chain::StreamRzip1:
        return QStringLiteral("bare Snes9x stream in RZIP v1");
    case Chain::Mesen:
        return QStringLiteral("Mesen state, packed body");
    case Chain::MesenPlain:
        return QStringLiteral("Mesen state, plain body");
    case Chain::BsnesCore:
        return QStringLiteral("bare bsnes core data, 0 KiB");
    case Chain::BsnesRetroArchRzip1:
        return QStringLiteral("bsnes in RetroArch container in RZIP v1, 8 KiB");
    case Chain::BsnesRetroArch:
        return QStringLiteral("bsnes in RetroArch container, 8 KiB, accurate PPU");
    case Chain::MercuryRetroArchRzip1:
        return QStringLiteral("bsnes v094 Balanced in RetroArch container in RZIP v1, 8 KiB");
    case Chain::BsnesV085:
        return QStringLiteral("bare bsnes v085 core data, 8 KiB");
    case Chain::Bsnes1151:
        return QStringLiteral("bare bsnes 115.1 core data, 32 KiB, accurate PPU");
    case Chain::BsnesHd:
        return QStringLiteral("bare bsnes-hd 114.2 core data, 8 KiB");
    case Chain::BsnesProgram:
        return QStringLiteral("bsnes program's .bst, 8 KiB");
    case Chain::BsnesArchive:
        return QStringLiteral("bsnes program's .bsz of one state");
    case Chain::MednafenGzip:
        return QStringLiteral("Mednafen slot in gzip");
    case Chain::Beetle:
        return QStringLiteral("bare Beetle bsnes core data");
    case Chain::Supafaust:
        return QStringLiteral("bare Supafaust core data");
    case Chain::SupafaustRetroArchRzip1:
        return QStringLiteral("Supafaust in RetroArch container in RZIP v1");
    case Chain::MesenSRetroArch:
        return QStringLiteral("Mesen-S in RetroArch container");
    case Chain::Snes9x2005:
        return QStringLiteral("bare snes9x2005 core data, 64-bit");
    case Chain::Snes9x2005RetroArchRzip1:
        return QStringLiteral("snes9x2005 plus on ARM in RetroArch container in RZIP v1");
    case Chain::Ares126:
        return QStringLiteral("ares 126 slot, serializer 125, 8 KiB");
    case Chain::AresV131:
        return QStringLiteral("ares slot, serializer v131, 0 KiB");
    case Chain::AresV143_1:
        return QStringLiteral("ares 144 slot, serializer v143.1, 2 KiB");
    case Chain::AresV144:
        return QStringLiteral("ares 147 slot, serializer v144, 32 KiB");
    case Chain::AresV144Accurate:
        return QStringLiteral("ares 147 slot, serializer v144, accurate PPU, 0 KiB");
    case Chain::AresV146:
        return QStringLiteral("ares 148 slot, serializer v146, 8 KiB");
    case Chain::AresV146Accurate:
        return QStringLiteral("ares 148 slot, serializer v146, accurate PPU, 8 KiB");
    }
    return {};
}

inline QList<Chain> allChains()
{
    return {Chain::Snes9x, Chain::Snes9xGzip, Chain::RetroArch, Chain::RetroArchRzip1,
        Chain::RetroArchRzip2, Chain::StreamRzip1, Chain::Mesen, Chain::MesenPlain,
        Chain::BsnesCore, Chain::BsnesRetroArchRzip1, Chain::BsnesRetroArch,
        Chain::MercuryRetroArchRzip1, Chain::BsnesV085, Chain::Bsnes1151, Chain::BsnesHd,
        Chain::BsnesProgram, Chain::BsnesArchive, Chain::MednafenGzip, Chain::Beetle,
        Chain::Supafaust, Chain::SupafaustRetroArchRzip1, Chain::MesenSRetroArch, Chain::Snes9x2005,
        Chain::Snes9x2005RetroArchRzip1, Chain::Ares126, Chain::AresV131, Chain::AresV143_1,
        Chain::AresV144, Chain::AresV144Accurate, Chain::AresV146, Chain::AresV146Accurate};
}

inline bool inContainer(Chain chain)
{
    return chain == Chain::RetroArch || chain == Chain::RetroArchRzip1
        || chain == Chain::RetroArchRzip2 || chain == Chain::BsnesRetroArchRzip1
        || chain == Chain::BsnesRetroArch || chain == Chain::MercuryRetroArchRzip1
        || chain == Chain::SupafaustRetroArchRzip1 || chain == Chain::MesenSRetroArch
        || chain == Chain::Snes9x2005RetroArchRzip1;
}

inline bool isMesen(Chain chain)
{
    return chain == Chain::Mesen || chain == Chain::MesenPlain;
}

inline bool isBsnes(Chain chain)
{
    return chain == Chain::BsnesCore || chain == Chain::BsnesRetroArchRzip1
        || chain == Chain::BsnesRetroArch || chain == Chain::MercuryRetroArchRzip1
        || chain == Chain::BsnesV085 || chain == Chain::Bsnes1151 || chain == Chain::BsnesHd
        || chain == Chain::BsnesProgram || chain == Chain::BsnesArchive;
}

// The bsnes program's own files: the serializer run-length coded.
inline bool isBsnesProgram(Chain chain)
{
    return chain == Chain::BsnesProgram || chain == Chain::BsnesArchive;
}

inline qsizetype batteryRamOf(Chain chain)
{
    if (chain == Chain::Bsnes1151)
        return 0x8000;
    return chain == Chain::BsnesCore || chain == Chain::BsnesArchive ? 0 : 0x2000;
}

// Where the work RAM begins in the serializer of a bsnes chain.
inline qsizetype workRamInBsnes(Chain chain)
{
    if (chain == Chain::MercuryRetroArchRzip1)
        return numberedWorkRamAt(27) + batteryRamOf(chain);
    if (chain == Chain::BsnesV085)
        return numberedWorkRamAt(23) + batteryRamOf(chain);
    return kBsnesWorkRamWithoutBatteryRam + batteryRamOf(chain);
}

// The data of the core or emulator that holds the work RAM: a Snes9x
// stream, the bsnes serializer or a Mesen body.
inline QByteArray coreDataOf(Chain chain, const QByteArray &ram)
{
    if (isMesen(chain))
        return mesenBody(ram);
    switch (chain) {
    case Chain::MednafenGzip:
        return mednafenState(faustSections(ram), 4, 3);
    case Chain::Beetle:
        return mednafenState(omniCatSections(ram));
    case Chain::Supafaust:
    case Chain::SupafaustRetroArchRzip1:
        return supafaustState(ram);
    case Chain::MesenSRetroArch:
        return mesenSState(ram);
    case Chain::Snes9x2005:
        return snes9x2005State(ram, kSnes9x2005X64);
    case Chain::Snes9x2005RetroArchRzip1:
        return snes9x2005State(ram, kSnes9x2005PlusArm);
    case Chain::MercuryRetroArchRzip1:
        return bsnesNumbered(ram, batteryRamOf(chain), kMercuryBalanced);
    case Chain::BsnesV085:
        return bsnesNumbered(ram, batteryRamOf(chain), kBsnesV085);
    case Chain::Bsnes1151:
        return bsnesSerializer(ram, batteryRamOf(chain), false, "115.1");
    case Chain::BsnesHd:
        return bsnesSerializer(ram, batteryRamOf(chain), true, "114.2");
    case Chain::Ares126:
        return aresState(ram, 0x2000, "125");
    case Chain::AresV131:
        return aresState(ram, 0, "v131");
    case Chain::AresV143_1:
        return aresState(ram, 0x800, "v143.1");
    case Chain::AresV144:
        return aresState(ram, 0x8000, "v144");
    case Chain::AresV144Accurate:
        return aresState(ram, 0, "v144", true);
    case Chain::AresV146:
        return aresState(ram, 0x2000, "v146");
    case Chain::AresV146Accurate:
        return aresState(ram, 0x2000, "v146", true);
    default:
        break;
    }
    if (isBsnes(chain))
        return bsnesSerializer(ram, batteryRamOf(chain), chain != Chain::BsnesRetroArch);
    return typicalStream(ram);
}

// The file's data unpacked: a container, the core's data, or a Mesen state
// with its body plain after the header and its flag byte.
inline QByteArray unpackedState(Chain chain, const QByteArray &ram)
{
    const QByteArray core = coreDataOf(chain, ram);
    if (chain == Chain::Mesen)
        return mesenHeader() + '\1' + core;
    if (chain == Chain::MesenPlain)
        return mesenHeader() + '\0' + core;
    return inContainer(chain) ? retroArchContainer(core) : core;
}

// How a chain's file packs its data.
enum class Packing { None, Gzip, Rzip1, Rzip2, Mesen, BsnesProgram, BsnesArchive };

inline Packing packingOf(Chain chain)
{
    switch (chain) {
    case Chain::Snes9xGzip:
    case Chain::MednafenGzip:
        return Packing::Gzip;
    case Chain::RetroArchRzip1:
    case Chain::StreamRzip1:
    case Chain::BsnesRetroArchRzip1:
    case Chain::MercuryRetroArchRzip1:
    case Chain::SupafaustRetroArchRzip1:
    case Chain::Snes9x2005RetroArchRzip1:
        return Packing::Rzip1;
    case Chain::RetroArchRzip2:
        return Packing::Rzip2;
    case Chain::Mesen:
        return Packing::Mesen;
    case Chain::BsnesProgram:
        return Packing::BsnesProgram;
    case Chain::BsnesArchive:
        return Packing::BsnesArchive;
    default:
        return Packing::None;
    }
}

// The file of that chain whose data unpacks to `unpacked` (as unpackedState()
// gives it): the data packed as the chain asks.
inline QByteArray packed(Chain chain, const QByteArray &unpacked)
{
    switch (packingOf(chain)) {
    case Packing::Gzip:
        return gzipped(unpacked);
    case Packing::Rzip1:
        return rzipped(unpacked, 1);
    case Packing::Rzip2:
        return rzipped(unpacked, 2);
    case Packing::BsnesProgram:
        return bsnesProgramState(unpacked);
    case Packing::BsnesArchive:
        return zipArchive({{"Quick/Slot 1.bst", bsnesProgramState(unpacked)}});
    case Packing::Mesen: {
        const qsizetype flagAt = mesenFlagAt(unpacked);
        return mesenState(unpacked.left(flagAt), unpacked.mid(flagAt + 1));
    }
    case Packing::None:
        break;
    }
    return unpacked;
}

// The file of that chain that holds the work RAM.
inline QByteArray stateFile(Chain chain, const QByteArray &ram)
{
    return packed(chain, unpackedState(chain, ram));
}

// What a file packed so holds once unpacked; empty when it does not unpack.
inline QByteArray unpackAs(Packing packing, const QByteArray &file)
{
    switch (packing) {
    case Packing::Gzip:
        return gunzipped(file);
    case Packing::Rzip1:
    case Packing::Rzip2:
        return unrzipped(file);
    case Packing::Mesen:
        return mesenUnpacked(file);
    case Packing::BsnesProgram:
        return bsnesProgramUnpacked(file);
    case Packing::BsnesArchive:
        return zipStateUnpacked(file, "Quick/Slot 1.bst");
    case Packing::None:
        break;
    }
    return file;
}

inline QByteArray unpack(Chain chain, const QByteArray &file)
{
    return unpackAs(packingOf(chain), file);
}

// Where the work RAM begins in the unpacked data.
inline qsizetype workRamInUnpacked(Chain chain)
{
    if (isMesen(chain))
        return mesenHeader().size() + 1 + workRamInMesenBody();
    const qsizetype container = inContainer(chain) ? kCoreInRetroArchContainer : 0;
    if (isBsnes(chain))
        return container + workRamInBsnes(chain);
    switch (chain) {
    case Chain::Ares126:
        return aresWorkRamAt("125", 0x2000);
    case Chain::AresV131:
        return aresWorkRamAt("v131", 0);
    case Chain::AresV143_1:
        return aresWorkRamAt("v143.1", 0x800);
    case Chain::AresV144:
        return aresWorkRamAt("v144", 0x8000);
    case Chain::AresV144Accurate:
        return aresWorkRamAt("v144", 0);
    case Chain::AresV146:
    case Chain::AresV146Accurate:
        return aresWorkRamAt("v146", 0x2000);
    case Chain::MednafenGzip:
        return 32 + 4 * 3 * 3 + kWorkRamInFaustSections;
    case Chain::Beetle:
        return 32 + kWorkRamInOmniCatSections;
    case Chain::Supafaust:
    case Chain::SupafaustRetroArchRzip1:
        return container + kWorkRamInSupafaust;
    case Chain::MesenSRetroArch:
        return container + workRamInMesenS();
    case Chain::Snes9x2005:
        return kSnes9x2005X64.workRamAt;
    case Chain::Snes9x2005RetroArchRzip1:
        return container + kSnes9x2005PlusArm.workRamAt;
    default:
        break;
    }
    return container + workRamInTypicalStream();
}

// The real files written by real emulators, which live beside the clone
// (../shared/samples) and never in it. All hold sampleWorkRam().
struct Sample {
    const char *storedAs; // the name in the folder
    const char *name;     // the real file's name
    Chain chain;
    qsizetype workRamAt; // where the work RAM begins once unpacked
};

inline QList<Sample> samples()
{
    return {{"snes9x.000", "snes9x.000", Chain::Snes9xGzip, 68503},
        {"core-raw.state.gz", "core-raw.state", Chain::Snes9x, 68503},
        {"retroarch-plain.state.auto.gz", "retroarch-plain.state.auto", Chain::RetroArch, 68519},
        {"retroarch-rzip.state.auto", "retroarch-rzip.state.auto", Chain::RetroArchRzip1, 68519},
        {"bsnes-core-0k.state.gz", "bsnes-core-0k.state", Chain::BsnesCore, 644},
        {"retroarch-bsnes-8k.state.auto", "retroarch-bsnes-8k.state.auto",
            Chain::BsnesRetroArchRzip1, 16 + 8836},
        {"retroarch-mercury-balanced-8k.state.auto", "retroarch-mercury-balanced-8k.state.auto",
            Chain::MercuryRetroArchRzip1, 16 + 19107},
        {"bsnes1151-core-8k.state.gz", "bsnes1151-core-8k.state", Chain::Bsnes1151, 8836},
        {"bsneshd-core-8k.state.gz", "bsneshd-core-8k.state", Chain::BsnesHd, 8836},
        {"bsnes-cplusplus98-core-8k.state.gz", "bsnes-cplusplus98-core-8k.state", Chain::BsnesV085,
            19047},
        // Its header up to the body's flag is 192 bytes; the work RAM record's
        // data begins 580 bytes into the body.
        {"mesen2-snes.mss", "mesen2-snes.mss", Chain::Mesen, 193 + 580},
        {"ares126-8k.bs1", "ares126-8k.bs1", Chain::Ares126, 8843},
        {"ares144-8k.bs1", "ares144-8k.bs1", Chain::AresV143_1, 8844},
        {"ares147-8k.bs1", "ares147-8k.bs1", Chain::AresV144, 8844},
        {"ares148-8k.bs1", "ares148-8k.bs1", Chain::AresV146, 8844}};
}

inline QString samplesFolder()
{
    return QDir::cleanPath(QStringLiteral(TARNVEIL_SAMPLES_DIR));
}

// Why the real files cannot be read, naming their folder; empty when they can.
inline QString missingSamples()
{
    return QDir(samplesFolder()).exists()
        ? QString()
        : QStringLiteral("no real emulator files: %1 is missing").arg(samplesFolder());
}

// The rows of a test over the real files: the column "index", a row a file.
inline void addSampleRows()
{
    QTest::addColumn<int>("index");
    const QList<Sample> all = samples();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

// The real file's bytes: as stored, or unpacked where the folder keeps the
// file gzip-compressed only to save room. Empty when it is missing.
inline QByteArray sampleBytes(const Sample &sample)
{
    QFile file(QDir(samplesFolder()).filePath(QString::fromLatin1(sample.storedAs)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stored = file.readAll();
    return qstrcmp(sample.storedAs, sample.name) == 0 ? stored : gunzipped(stored);
}

// A file the editors must refuse, and words its message must hold.
struct RefusedFile {
    const char *tag;
    QByteArray bytes;
    QString message;
};

// Other emulators' states the editors cannot edit, and damaged or foreign
// packed files: each refused at Open and at Save, with nothing written. Made
// once a process: a test's data function and its rows all read the same list.
inline QList<RefusedFile> makeRefusedFiles()
{
    const QByteArray ram = sampleWorkRam();
    const QByteArray stream = typicalStream(ram);
    const QByteArray filler(200000, '\x33');
    const QByteArray container = retroArchContainer(stream);

    QList<RefusedFile> files;
    const auto add = [&files](const char *tag, const QByteArray &bytes, const char *message) {
        files.append({tag, bytes, QString::fromUtf8(message)});
    };
    add("bsnes program's state that is only a header",
        QByteArrayLiteral("\x00\x00\x22\x5A") + filler,
        "is a damaged bsnes saved state: its header gives 858993459 and 858993459 bytes of "
        "data, but it holds 199992");
    add("bsnes family state whose header names no version", "BST1" + filler,
        "is a saved state of the bsnes family whose header names no version, which this editor "
        "cannot edit");
    add("ares state of a version not known",
        QByteArrayLiteral("BST1\x01v145") + QByteArray(12, '\0') + filler,
        "is an ares saved state of serializer version v145, which this editor does not know: it "
        "edits the states of ares 126 and of ares 132 to 148");
    const QByteArray ares = aresState(ram);
    add("ares state of version 124", QByteArray(ares).replace(5, 3, "124"),
        "is an ares saved state of serializer version 124, which this editor does not know");
    add("ares state of version 129", QByteArray(aresState(ram, 0, "v131")).replace(5, 4, "129\0"),
        "is an ares saved state of serializer version 129, which this editor does not know");
    add("ares state cut short", ares.left(200000),
        "is an ares saved state cut short: it holds 200000 bytes, and ares writes at least 265948 "
        "for version 125");
    add("ares state of a cartridge with a coprocessor", ares + QByteArray(0x1000, '\0'),
        "is an ares saved state of 278236 bytes, which no cartridge's battery RAM explains for "
        "serializer 125 (ares 126)");
    // ares 148's text on ares 147's length is 4 bytes short, and the reverse
    // 4 bytes long: neither is ares's own state.
    add("ares v146 text at v144's length",
        QByteArray(aresState(ram, 0x2000, "v144")).replace(5, 4, "v146"),
        "is an ares saved state of 274141 bytes, which no cartridge's battery RAM explains for "
        "serializer v146 (ares 148)");
    add("ares v144 text at v146's length",
        QByteArray(aresState(ram, 0x2000, "v146")).replace(5, 4, "v144"),
        "is an ares saved state of 274145 bytes, which no cartridge's battery RAM explains for "
        "serializer v144 (ares 145 to 147)");
    add("ares PPU byte of 2", QByteArray(aresState(ram, 0x2000, "v146")).replace(533, 1, "\x02"),
        "is a damaged ares saved state (its PPU flag is 2, not 0 or 1)");
    add("ares accurate PPU at the plain length",
        QByteArray(aresState(ram, 0x2000, "v146")).replace(533, 1, "\x01"),
        "is an ares saved state of 274145 bytes, which no cartridge's battery RAM explains for "
        "serializer v146 (ares 148)");
    add("ares accurate PPU on v143.1",
        QByteArray(aresState(ram, 0x2000, "v143.1")).replace(533, 1, "\x01"),
        "is an ares saved state of serializer v143.1 (ares 144) saved with the accurate PPU, "
        "whose layout this editor does not know. In ares, turn off Settings → Video → Pixel "
        "Accuracy, load the state, save it again and open that");
    add("ares accurate PPU on v131", QByteArray(aresState(ram, 0, "v131")).replace(533, 1, "\x01"),
        "is an ares saved state of serializer v131 (ares 132 to 143) saved with the accurate PPU");
    QByteArray higan = QByteArrayLiteral("BST1\0\0\0\0\x01"
                                         "115")
        + QByteArray(13, '\0') + filler;
    qToLittleEndian<quint32>(quint32(higan.size()), higan.data() + 4);
    add("BizHawk state", bizHawkState(),
        "is a BizHawk saved state, an archive of the emulator's whole memory in which the work "
        "RAM lies at no fixed place, so these editors cannot edit it safely. To edit the party, "
        "play to the same point in an emulator whose states they read (");
    add("higan state", higan,
        "is a higan saved state (serializer version 115), which this editor cannot edit");
    add("Mesen state", "MSS\x02\x00\x00\x00" + filler, "is a Mesen saved state");
    add("RetroArch state of another core", retroArchContainer(filler),
        "of another emulator core (its core data is the state of no core this editor knows)");
    // snes9x2005 hands RetroArch a raw copy of its memory, with no block names.
    add("RetroArch state of the snes9x2005 core",
        rzipped(retroArchContainer(QByteArray(48, '\0') + ram + filler)),
        "of another emulator core");
    add("RetroArch container of version 2", QByteArray(container).replace(7, 1, "\x02"),
        "container version 2, which the editors do not know");
    add("RetroArch container without core data", retroArchContainer({}).replace(8, 4, "ACHV"),
        "without core data");
    add("RetroArch container cut short", container.left(container.size() / 2),
        "its block “MEM ” runs past the end of the file");
    add("gzip file of a text", gzipped(QByteArray(300000, 'a')),
        "is a gzip file that holds no Snes9x or Mednafen saved state");
    add("RZIP file of a text", rzipped(QByteArray(300000, 'a')),
        "is a RetroArch compressed file that holds no saved state of a core this editor knows");
    add("RZIP of an unknown version", QByteArray(rzipped(container)).replace(6, 1, "\x03"),
        "compressed state of version 3");
    add("Snes9x stream without work RAM",
        snes9xStream({{"NAM", "x"}, {"CPU", QByteArray(48, '\1')}, {"VRA", filler}}),
        "is a Snes9x saved state without work RAM");
    add("Snes9x stream with a small work RAM",
        gzipped(snes9xStream({{"NAM", "x"}, {"RAM", ram.left(0x10000)}, {"SRA", filler}})),
        "whose work RAM holds 65536 bytes instead of 131072");
    add("Snes9x stream cut inside its work RAM", stream.left(workRamInTypicalStream() + 1000),
        "its block RAM runs past the end of the data");
    add("Snes9x stream with a broken header", QByteArray(stream).replace(11, 1, "x"),
        "is a damaged Snes9x saved state (its header is not one)");

    QByteArray badCrc = gzipped(stream);
    badCrc[badCrc.size() - 6] = static_cast<char>(badCrc[badCrc.size() - 6] ^ 0x40);
    add("gzip with a wrong CRC", badCrc, "is a damaged gzip file: incorrect data check");
    QByteArray badLength = gzipped(stream);
    badLength[badLength.size() - 2] = static_cast<char>(badLength[badLength.size() - 2] ^ 0x01);
    add("gzip with a wrong length", badLength, "is a damaged gzip file: incorrect length check");
    add("gzip cut short", gzipped(stream).chopped(100), "is a damaged gzip file: it ends before");
    add("gzip with bytes after its end", gzipped(stream) + "trailing",
        "it holds more bytes after its compressed data");

    QByteArray badAdler = rzipped(container);
    const auto firstChunkSize = qsizetype(qFromLittleEndian<quint32>(badAdler.constData() + 20));
    badAdler[24 + firstChunkSize - 1] = static_cast<char>(badAdler[24 + firstChunkSize - 1] ^ 0x10);
    add("RZIP with a wrong Adler checksum", badAdler, "chunk 1 is damaged");
    // Three bytes short: the first frame is cut, and the chunks after it are misplaced.
    QByteArray cutFrame = rzipped(container, 2);
    const auto frameSize = qFromLittleEndian<quint32>(cutFrame.constData() + 20);
    qToLittleEndian<quint32>(frameSize - 3, cutFrame.data() + 20);
    add("RZIP version 2 with a cut frame", cutFrame, "chunk 1 is damaged");
    QByteArray longTotal = rzipped(container);
    qToLittleEndian<quint64>(static_cast<quint64>(container.size() + 5), longTotal.data() + 12);
    add("RZIP whose total is more than its chunks", longTotal, "it ends after");
    QByteArray shortTotal = rzipped(container);
    qToLittleEndian<quint64>(131072, shortTotal.data() + 12);
    add("RZIP whose total is less than its chunks", shortTotal, "more chunks than");
    QByteArray smallChunks = rzipped(container);
    qToLittleEndian<quint32>(4096, smallChunks.data() + 8);
    add("RZIP whose chunks exceed its chunk size", smallChunks,
        "chunk 1 unpacks to more than its header allows");
    add("RZIP cut short", rzipped(container).chopped(500), "runs past the end of the file");

    // Mesen: another console, a format Mesen would not load, a damaged body.
    const QByteArray body = mesenBody(ram);
    const QByteArray mesen = mesenState(mesenHeader(), body);
    const qsizetype flagAt = mesenHeader().size();
    add("Mesen state of the NES", mesenState(mesenHeader(2), body),
        "is a Mesen saved state of another console: NES");
    add("Mesen state of format version 2", mesenState(mesenHeader(0, 2), body),
        "is a Mesen saved state of format version 2, which this editor does not know");
    add("Mesen state of format version 5", mesenState(mesenHeader(0, 5), body),
        "is a Mesen saved state of format version 5, which this editor does not know");
    QByteArray badStream = mesen;
    badStream[flagAt + 9 + 100] = static_cast<char>(badStream[flagAt + 9 + 100] ^ 0x55);
    add("Mesen state with damaged zlib data", badStream, "is a damaged Mesen saved state: ");
    QByteArray packedTooLong = mesen;
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(mesen.constData() + flagAt + 5) + 1,
        packedTooLong.data() + flagAt + 5);
    add("Mesen state whose packed size does not add up", packedTooLong,
        "its data's sizes do not add up");
    QByteArray unpackedShort = mesen;
    qToLittleEndian<quint32>(quint32(body.size() - 1), unpackedShort.data() + flagAt + 1);
    add("Mesen state whose unpacked size is too small", unpackedShort,
        "it unpacks to more than the");
    QByteArray unpackedLong = mesen;
    qToLittleEndian<quint32>(quint32(body.size() + 1), unpackedLong.data() + flagAt + 1);
    add("Mesen state whose unpacked size is too large", unpackedLong, "not the");
    add("Mesen state with two work RAM records", mesenState(mesenHeader(), mesenBody(ram, true)),
        "it holds two records memoryManager.workRam");
    add("Mesen state cut inside a record", mesenState(mesenHeader(), body.chopped(100), false),
        "its record spc.ram runs past the end of the data");
    QByteArray notText = body;
    notText[2] = '\x7F';
    add("Mesen state whose record name is not text", mesenState(mesenHeader(), notText, false),
        "the name of record 1 is not text");
    add("Mesen state without work RAM",
        mesenState(mesenHeader(),
            QByteArray(body).replace("memoryManager.workRam", "memoryManager.xorkRam")),
        "is a Mesen saved state without work RAM");
    add("Mesen state with a small work RAM",
        mesenState(mesenHeader(), mesenBody(ram.left(0x10000)), false),
        "whose work RAM holds 65536 bytes instead of 131072");
    add("Mesen state cut inside its preview", mesenHeader().left(40),
        "is a damaged Mesen saved state (");
    QByteArray badFlag = mesenState(mesenHeader(), body, false);
    badFlag[flagAt] = '\2';
    add("Mesen state whose body flag is neither", badFlag, "neither packed nor plain");
    QByteArray mesenBomb = mesen;
    qToLittleEndian<quint32>(0xFFFFFFF0u, mesenBomb.data() + flagAt + 1);
    add("Mesen bomb", mesenBomb, "would unpack to more than 16777216 bytes");

    // bsnes: only the versions of the table, its size field true, a length
    // some battery RAM explains, a profile the version had.
    add("bsnes state of version 116", bsnesSerializer(ram, 0, true, "116"),
        "is a bsnes state of version 116, which this editor does not know");
    add("bsnes state of version 110 in RetroArch",
        rzipped(retroArchContainer(bsnesSerializer(ram, 0x2000, true, "110"))),
        "is a bsnes state of version 110, which this editor does not know");
    QByteArray wrongSize = bsnesSerializer(ram);
    qToLittleEndian<quint32>(282228, wrongSize.data() + 4);
    add("bsnes state whose size field is wrong", wrongSize,
        "its header gives 282228 bytes, but it holds 282229");
    QByteArray oddLength = bsnesSerializer(ram, 1000);
    add("bsnes state that no battery RAM explains", oddLength,
        "is a bsnes state of 283229 bytes, which no cartridge's battery RAM explains");
    add("bsnes state of a coprocessor's cartridge in RetroArch",
        retroArchContainer(bsnesSerializer(ram, 0x2000 + 0x800 + 3)),
        "which no cartridge's battery RAM explains");
    QByteArray badPpuFlag = bsnesSerializer(ram);
    badPpuFlag[537] = '\x07';
    add("bsnes state with a PPU flag neither 0 nor 1", badPpuFlag, "its PPU flag is 7");
    add("bsnes state cut inside its header", bsnesSerializer(ram).left(300),
        "is a damaged bsnes state (it ends inside its header)");
    add("bsnes-hd state of the accurate PPU", bsnesSerializer(ram, 0x2000, false, "114.2"),
        "is a bsnes-hd 114.2 state saved with the accurate PPU, whose layout this editor does "
        "not know");
    add("bsnes state of version 26", bsnesNumbered(ram, 0, {26, "Balanced", 375848}),
        "is a bsnes state of version 26, which this editor does not know (it knows versions "
        "115, 115.1, 114.2, 27 and 23)");
    add("bsnes v094 state of an unknown profile in RetroArch",
        rzipped(retroArchContainer(bsnesNumbered(ram, 0x2000, {27, "Turbo", 375848}))),
        "is a bsnes state of version 27 whose profile is not one this editor knows (it knows "
        "Accuracy, Balanced and Performance)");
    add("bsnes v085 state of the Accuracy profile", bsnesNumbered(ram, 0, {23, "Accuracy", 320880}),
        "whose profile is not one this editor knows (it knows Performance)");
    add("bsnes v094 state that no battery RAM explains",
        bsnesNumbered(ram, 0x2000 + 24, kMercuryBalanced),
        "is a bsnes state of 384064 bytes, which no cartridge's battery RAM explains");
    add("bsnes v094 state cut inside its header", bsnesNumbered(ram, 0, kMercuryBalanced).left(590),
        "is a damaged bsnes state (it ends inside its header)");

    // The bsnes program's files: its run-length code and its ZIP archives.
    const QByteArray serializer = bsnesSerializer(ram);
    const QByteArray coded = bsnesRle(serializer);
    add("bsnes program's state whose run-length data is cut",
        bsnesProgramState(serializer, coded.chopped(40)),
        "is a damaged bsnes saved state: its "
        "run-length data ends");
    QByteArray longRun = coded;
    longRun.append('\xFF').append('\x00');
    add("bsnes program's state with bytes after its run-length data",
        bsnesProgramState(serializer, longRun), "it holds bytes after its run-length data");
    QByteArray pastEnd = QByteArray(8, '\0') + "\x85\x01";
    qToLittleEndian<quint64>(5, pastEnd.data());
    add("bsnes program's state whose run goes past its length",
        bsnesProgramState(serializer, pastEnd),
        "a run of its run-length data goes past its length");
    QByteArray rleBomb = coded;
    qToLittleEndian<quint64>(quint64(1) << 40, rleBomb.data());
    add("bsnes program's state that would decode beyond the bound",
        bsnesProgramState(serializer, rleBomb), "would unpack to more than 16777216 bytes");
    QByteArray wrongSizes = bsnesProgramState(serializer);
    qToLittleEndian<quint32>(quint32(coded.size() + 1), wrongSizes.data() + 4);
    add("bsnes program's state whose sizes do not add up", wrongSizes,
        "is a damaged bsnes saved state: its header gives");
    add("bsnes program's state of a higan serializer", bsnesProgramState(higan),
        "is a higan saved state (serializer version 115)");

    const QByteArray state = bsnesProgramState(serializer);
    const QByteArray archive = zipArchive({{"Quick/Slot 1.bst", state}});
    const qsizetype directoryAt = archive.size() - 22 - 46 - 16;
    QByteArray deflated = archive;
    deflated[8] = deflated[directoryAt + 10] = '\x08';
    add("ZIP with a deflated entry", deflated,
        "is a ZIP archive with a deflated entry “Quick/Slot 1.bst”, which the bsnes program "
        "does not write and this editor cannot edit");
    QByteArray encrypted = archive;
    encrypted[6] = encrypted[directoryAt + 8] = '\x01';
    add("ZIP with an encrypted entry", encrypted,
        "is a ZIP archive with an encrypted entry “Quick/Slot 1.bst”");
    QByteArray zip64 = archive;
    qToLittleEndian<quint32>(0xFFFFFFFF, zip64.data() + zip64.size() - 6);
    add("ZIP64 archive", zip64, "is a ZIP64 archive, which this editor cannot edit");
    QByteArray movedDirectory = archive;
    qToLittleEndian<quint32>(quint32(directoryAt - 1), movedDirectory.data() + archive.size() - 6);
    add("ZIP whose end record misplaces its directory", movedDirectory,
        "is a damaged ZIP archive (its central directory is not where its end record says)");
    QByteArray wrongLocal = archive;
    qToLittleEndian<quint32>(7, wrongLocal.data() + directoryAt + 42);
    add("ZIP whose directory misplaces an entry", wrongLocal,
        "is a damaged ZIP archive (the entry “Quick/Slot 1.bst” has no local header where its "
        "directory says)");
    QByteArray wrongCrc = archive;
    wrongCrc[14] = wrongCrc[directoryAt + 16] = static_cast<char>(wrongCrc[14] ^ 0x01);
    add("ZIP whose entry does not match its checksum", wrongCrc,
        "is a damaged ZIP archive (the entry “Quick/Slot 1.bst” does not match its checksum)");
    QByteArray disagreeing = archive;
    qToLittleEndian<quint32>(quint32(state.size() - 1), disagreeing.data() + 18);
    add("ZIP whose local header disagrees with its directory", disagreeing,
        "the local header of the entry “Quick/Slot 1.bst” does not agree with its directory");
    add("ZIP cut short", archive.chopped(10),
        "is a damaged ZIP archive (the end of its central directory is missing)");
    add("ZIP without bsnes states", zipArchive({{"notes.txt", filler}}),
        "is a ZIP archive that holds no bsnes saved state");
    add("bsnes archive whose entry is no bsnes state", zipArchive({{"Quick/Slot 1.bst", filler}}),
        "is a bsnes archive whose entry “Quick/Slot 1.bst” is no bsnes saved state");

    // Mednafen, Supafaust, Mesen-S and snes9x2005.
    const QByteArray faust = mednafenState(faustSections(ram));
    const qsizetype snesAt = 32 + 36 + 17 + 17; // the section SNES
    QByteArray recordCut = faust;
    qToLittleEndian<quint32>(0x100000, recordCut.data() + snesAt + 36 + 5);
    add("Mednafen state whose record runs past its section", gzipped(recordCut),
        "is a damaged Mednafen saved state (its record WRAM runs past the end of its section "
        "SNES)");
    add("Mednafen state with two work RAM records", mednafenState(faustSections(ram, true)),
        "is a Mednafen saved state with two work RAM records");
    QByteArray sectionLong = faust;
    qToLittleEndian<quint32>(0x7FFFFFF0, sectionLong.data() + snesAt + 32);
    add("Mednafen state whose section runs past its end", sectionLong,
        "its section SNES runs past the end of the data");
    QByteArray wrongTotal = faust;
    qToLittleEndian<quint32>(quint32(faust.size() + 4), wrongTotal.data() + 20);
    add("Mednafen state whose header gives another length", gzipped(wrongTotal),
        "its header gives");
    add("Mednafen state of another console",
        mednafenState(mednafenSection("MAIN", {{"RAM", filler}})),
        "is a Mednafen saved state without work RAM");
    add("Mednafen state cut inside a record", mednafenState(faustSections(ram)).chopped(70000),
        "is a damaged Mednafen saved state");
    QByteArray badMednafenGzip = gzipped(faust);
    badMednafenGzip[badMednafenGzip.size() - 6] ^= 0x20;
    add("Mednafen slot with damaged gzip data", badMednafenGzip,
        "is a damaged gzip file: incorrect data check");
    QByteArray oldOmniCat = mednafenState(omniCatSections(ram));
    oldOmniCat[32 + kWorkRamInOmniCatSections - 524 + 4] = '\x05';
    add("Beetle bsnes state of another bsnes version", oldOmniCat,
        "whose bsnes data is not the version 4 this editor knows");
    QByteArray otherMark = supafaustState(ram);
    otherMark[80] = '\x00';
    add("Supafaust state whose sections are not the known ones",
        rzipped(retroArchContainer(otherMark)),
        "is a Supafaust saved state whose first sections are not the ones this editor knows");
    add("Mesen-S state of format version 8", retroArchContainer(mesenSState(ram, "w.sfc", 8)),
        "is a Mesen-S saved state of format version 8, which this editor does not know (it knows "
        "9)");
    QByteArray gameBoy = mesenSState(ram);
    gameBoy[51] = '\x01';
    add("Mesen-S state of a Game Boy game", gameBoy, "is a Mesen-S saved state of a Game Boy game");
    QByteArray movedMemory = mesenSState(ram);
    qToLittleEndian<quint32>(10, movedMemory.data() + 56 + 5 + 4 + 36 + 4);
    add("Mesen-S state whose memory block holds no work RAM there", movedMemory,
        "whose memory block holds no work RAM where format 9 keeps it");
    // Sizes near 2^32 where the room left is less than a size field: once
    // read as fitting, and the walk went far past the data.
    const QByteArray mesenSHeader = QByteArrayLiteral("MSS") + littleEndian32(0x400)
        + littleEndian32(9) + QByteArray(40, 'X') + '\0' + littleEndian32(5) + "w.sfc";
    add("Mesen-S state that ends after its CPU block's size",
        retroArchContainer(mesenSHeader + littleEndian32(0xFFFFFFF0)),
        "is a damaged Mesen-S saved state (its CPU block runs past its end)");
    add("Mesen-S state whose memory block is shorter than its first field",
        retroArchContainer(mesenSHeader + littleEndian32(0) + littleEndian32(6)
            + littleEndian32(0xFFFFFFF0) + "ab" + QByteArray(64, '\0')),
        "is a damaged Mesen-S saved state (its memory block ends inside its first field)");
    add("snes9x2005 state one byte longer in RetroArch",
        retroArchContainer(snes9x2005State(ram, kSnes9x2005X64) + '\0'),
        "is a RetroArch saved state of another emulator core");
    QByteArray otherSpeeds = snes9x2005State(ram, kSnes9x2005PlusArm);
    otherSpeeds[kSnes9x2005PlusArm.speedsAt + 4] = '\x0A';
    add("snes9x2005 state whose CPU does not agree", otherSpeeds,
        "is a state of 531668 bytes, the length of a snes9x2005 plus, 32-bit ARM state, whose CPU "
        "data is not what that core writes");

    add("gzip bomb", gzipped(QByteArray(20 * 1024 * 1024, '\0'), 9),
        "would unpack to more than 16777216 bytes (16.0 MiB)");
    QByteArray rzipBomb = rzipped(container);
    qToLittleEndian<quint64>(quint64(1) << 40, rzipBomb.data() + 12);
    add("RZIP bomb", rzipBomb, "would unpack to more than 16777216 bytes");
    return files;
}

inline const QList<RefusedFile> &refusedFiles()
{
    static const QList<RefusedFile> files = makeRefusedFiles();
    return files;
}

// The bytes of the refused file of that tag; empty for an unknown tag.
inline QByteArray refusedBytes(const char *tag)
{
    for (const RefusedFile &refused : refusedFiles()) {
        if (qstrcmp(refused.tag, tag) == 0)
            return refused.bytes;
    }
    return {};
}

} // namespace TestSupport::Emulators
