#pragma once

// The tests' own writer of other emulators' saved states: a known work RAM
// wrapped in every chain the editors accept (a Snes9x stream, bare, in gzip,
// in a RetroArch container, in RZIP version 1 or 2), and unpackers to look at
// what a save wrote. It packs with zlib and libzstd directly, never through
// the code the tests check, so a clone without real emulator files still
// tests every path.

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

inline constexpr qsizetype workRamSize = 0x20000;
inline constexpr qsizetype zsnesWorkRamOffset = 0xC13;

// The work RAM that the real sample files hold: every byte from its address.
inline QByteArray sampleWorkRam()
{
    QByteArray ram(workRamSize, '\0');
    for (qsizetype o = 0; o < workRamSize; ++o) {
        const int bank = o < 0x10000 ? 0x7E : 0x7F;
        const auto address = static_cast<int>(o & 0xFFFF);
        ram[o] = static_cast<char>((address * 7 + (address >> 8) * 13 + bank) & 0xFF);
    }
    return ram;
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
    state.append(zsnesWorkRamOffset - state.size(), '\0');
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
inline constexpr qsizetype coreInRetroArchContainer = 16;

// gzip as zlib's own writer makes it (level 6, no name, time 0).
inline QByteArray gzipped(const QByteArray &data, int level = 6)
{
    z_stream stream {};
    deflateInit2(&stream, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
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
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(file.constData()));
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
    for (qsizetype at = 0; at < data.size(); at += chunkSize) {
        const qsizetype length = std::min<qsizetype>(chunkSize, data.size() - at);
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
        QByteArray chunk(chunkSize, '\0');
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

// Every chain the editors accept, by name, and how to make and unpack each.
enum class Chain { Snes9x, Snes9xGzip, RetroArch, RetroArchRzip1, RetroArchRzip2, StreamRzip1 };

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
    }
    return {};
}

inline QList<Chain> allChains()
{
    return {Chain::Snes9x, Chain::Snes9xGzip, Chain::RetroArch, Chain::RetroArchRzip1,
        Chain::RetroArchRzip2, Chain::StreamRzip1};
}

inline bool inContainer(Chain chain)
{
    return chain == Chain::RetroArch || chain == Chain::RetroArchRzip1
        || chain == Chain::RetroArchRzip2;
}

// The file's unpacked data for a stream: a container or the stream itself.
inline QByteArray unpackedOf(Chain chain, const QByteArray &stream)
{
    return inContainer(chain) ? retroArchContainer(stream) : stream;
}

// The file: the unpacked data, packed as the chain asks.
inline QByteArray fileOf(Chain chain, const QByteArray &stream)
{
    const QByteArray unpacked = unpackedOf(chain, stream);
    switch (chain) {
    case Chain::Snes9xGzip:
        return gzipped(unpacked);
    case Chain::RetroArchRzip1:
    case Chain::StreamRzip1:
        return rzipped(unpacked, 1);
    case Chain::RetroArchRzip2:
        return rzipped(unpacked, 2);
    case Chain::Snes9x:
    case Chain::RetroArch:
        break;
    }
    return unpacked;
}

// What a file of the chain holds once unpacked; empty when it does not unpack.
inline QByteArray unpack(Chain chain, const QByteArray &file)
{
    switch (chain) {
    case Chain::Snes9xGzip:
        return gunzipped(file);
    case Chain::RetroArchRzip1:
    case Chain::RetroArchRzip2:
    case Chain::StreamRzip1:
        return unrzipped(file);
    case Chain::Snes9x:
    case Chain::RetroArch:
        break;
    }
    return file;
}

// Where the work RAM of typicalStream() begins in the unpacked data.
inline qsizetype workRamInUnpacked(Chain chain)
{
    return workRamInTypicalStream() + (inContainer(chain) ? coreInRetroArchContainer : 0);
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
        {"retroarch-rzip.state.auto", "retroarch-rzip.state.auto", Chain::RetroArchRzip1, 68519}};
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
    add("bsnes state", QByteArrayLiteral("\x00\x00\x22\x5A") + filler,
        "is a bsnes saved state, which this editor cannot edit");
    add("higan or ares state", "BST1" + filler, "is a bsnes, higan or ares saved state");
    add("Mesen state", "MSS\x02\x00\x00\x00" + filler, "is a Mesen saved state");
    add("RetroArch state of another core", retroArchContainer(filler),
        "of another emulator core (its core data is no Snes9x saved state)");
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
        "is a gzip file that holds no Snes9x saved state");
    add("RZIP file of a text", rzipped(QByteArray(300000, 'a')),
        "is a RetroArch compressed file that holds no Snes9x saved state");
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
    const auto firstChunkSize = qFromLittleEndian<quint32>(badAdler.constData() + 20);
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
