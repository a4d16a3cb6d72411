#pragma once

// Small helpers shared by the harnesses: reading structured choices out of the
// fuzzer's bytes, building file images of any length from short inputs, the
// one QApplication, files in a scratch folder, and failing loudly.

#include "common/formats/state_format.h"
#include "common/words/phrase_words.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace FuzzSupport {

// Why the editors refuse the image whatever its size: its first bytes make it
// another emulator's state they cannot edit, a damaged one, or an archive
// (the format layer's own harness checks that decision). Empty for an image
// they edit in place.
inline QString formatRefusal(const QByteArray &image)
{
    return Common::wordsOf(Common::unwrapState(image, 16 * 1024 * 1024).refusal);
}

// A broken property: says which and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "\n*** property broken: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "    %s\n", detail.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char *what, const QString &detail = QString())
{
    if (!holds)
        fail(what, detail);
}

// The input taken a piece at a time; past its end every read gives zeros, so a
// short input is still a complete (if dull) case.
class ByteReader {
public:
    ByteReader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_pos >= m_size; }
    std::size_t remaining() const { return m_size - m_pos; }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Little-endian, `count` bytes (at most 8).
    std::uint64_t number(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return value;
    }

    // Up to `count` bytes, fewer at the end of the input.
    QByteArray bytes(std::size_t count)
    {
        const std::size_t n = count < remaining() ? count : remaining();
        QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), static_cast<qsizetype>(n));
        m_pos += n;
        return out;
    }

    QByteArray rest() { return bytes(remaining()); }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A deterministic stream of bytes for filling images, from a 64-bit seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed)
        : m_state(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL)
    {
    }

    std::uint64_t next()
    {
        // splitmix64
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

// Qt's warnings about fonts and the platform would bury the harnesses' own
// report; only critical and fatal messages (failed assertions among them)
// get through.
inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg || type == QtCriticalMsg) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            std::fflush(stderr);
        }
    });
}

// Starts the Qt application a harness runs in, on the offscreen platform, and
// the harness itself, once. Qt gets only the program's name: the fuzzer's own
// flags are not for it.
template<typename Application, typename Harness> Harness &startOnce(char *programName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietQt();
    static int qtArgc = 1;
    static char *qtArgv[] = {programName, nullptr};
    static Application app(qtArgc, qtArgv);
    static Harness harness;
    return harness;
}

// The two entry points libFuzzer calls, for a harness class whose run(data,
// size) takes one input: started once, in a Qt application of the kind given.
#define TARNVEIL_FUZZ_HARNESS(ApplicationType, HarnessType)                                        \
    extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char ***argv)                              \
    {                                                                                              \
        FuzzSupport::startOnce<ApplicationType, HarnessType>((*argv)[0]);                          \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)              \
    {                                                                                              \
        FuzzSupport::startOnce<ApplicationType, HarnessType>(nullptr).run(data, size);             \
        return 0;                                                                                  \
    }

// Where a harness makes its scratch folder: in memory (/dev/shm) where the
// system has it, as every save writes, flushes and renames files several times
// an input and a disk's flushes would cost more than the rest of the input;
// else in the usual temporary folder.
inline QString scratchFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent
        = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/tarnveil-fuzz-XXXXXX");
}

// Whether this run is of the seeds of files at the 16 MiB bound
// (TARNVEIL_FUZZ_BOUND set, as the bound tests and `./dev fuzz` set it). Only
// then do the harnesses build such files: while exploring from small seeds,
// each of them would write 16 MiB several times over and hold the search down
// to a few inputs a second.
inline bool boundSeedsRun()
{
    static const bool set = qEnvironmentVariableIsSet("TARNVEIL_FUZZ_BOUND");
    return set;
}

// Largest file image a harness builds (apart from the bound seeds): above
// every length the format layer tells a state by (the largest, bsnes v094
// Balanced, is 375848 bytes), yet small enough that the exploration is not
// held down by the cost of copying large images.
inline constexpr qsizetype kMaxImageSize = 1 << 19;

// An image of `size` bytes in one of a few base patterns: zeros, all 0xFF, or
// noise from the seed. Picked by `pattern` modulo 3.
inline QByteArray baseImage(qsizetype size, std::uint8_t pattern, std::uint64_t seed)
{
    switch (pattern % 3) {
    case 0:
        return QByteArray(size, '\0');
    case 1:
        return QByteArray(size, static_cast<char>(0xFF));
    default: {
        QByteArray image(size, '\0');
        char *bytes = image.data(); // one detach, not one a byte
        Noise noise(seed);
        for (qsizetype i = 0; i < size; i += 8) {
            const std::uint64_t word = noise.next();
            std::memcpy(bytes + i, &word, static_cast<std::size_t>(qMin<qsizetype>(8, size - i)));
        }
        return image;
    }
    }
}

inline void writeFileOrDie(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("the harness could not write its scratch file", path);
}

inline QByteArray readFileOrDie(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("the harness could not read its scratch file", path);
    return file.readAll();
}

// The first position where two images differ, -1 when they are equal.
inline qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    const char *p = a.constData();
    const char *q = b.constData();
    // Equal images are the rule: settle them in one call.
    if (std::memcmp(p, q, static_cast<std::size_t>(n)) == 0)
        return a.size() == b.size() ? -1 : n;
    qsizetype i = 0;
    while (p[i] == q[i])
        ++i;
    return i;
}

} // namespace FuzzSupport
