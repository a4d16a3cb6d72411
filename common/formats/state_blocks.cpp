#include "common/formats/state_blocks.h"

#include "common/formats/format.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace Common::StateBlocks {
namespace {

constexpr qsizetype kSnes9xHeaderSize = 14;  // "#!s9xsnp:0012\n"
constexpr qsizetype kSnes9xBlockHeader = 11; // "RAM:131072:"
constexpr char kRetroArchMagic[] = "RASTATE";
constexpr qsizetype kRetroArchHeaderSize = 8; // the magic and a version byte

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

Found problem(const QString &text)
{
    return notFound(text);
}

// A block's name as the user may read it: its letters, or its bytes in hexadecimal.
QString nameOf(const QByteArray &name)
{
    for (const char c : name) {
        if (c < ' ' || c > '~')
            return QString::fromLatin1(name.toHex(' ').toUpper());
    }
    return QString::fromLatin1(name);
}

// A Snes9x block's payload length: six decimal digits, or for a large block
// "------" with the length big-endian in its middle four bytes. -1 for a
// header that is neither.
qint64 snes9xBlockLength(const char *header)
{
    if (header[3] != ':' || header[10] != ':')
        return -1;
    if (header[4] == '-')
        return qFromBigEndian<quint32>(header + 6);
    qint64 length = 0;
    for (int i = 4; i < 10; ++i) {
        if (!isDigit(header[i]))
            return -1;
        length = length * 10 + (header[i] - '0');
    }
    return length;
}

} // namespace

bool isBatteryRamSize(qsizetype size)
{
    static constexpr std::array<qsizetype, 8> kSizes {
        0, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000};
    return std::find(kSizes.cbegin(), kSizes.cend(), size) != kSizes.cend();
}

QByteArray textField(QByteArrayView data, qsizetype at, qsizetype size)
{
    if (data.size() < at + size)
        return {};
    const QByteArrayView field = data.sliced(at, size);
    const qsizetype length = field.indexOf('\0');
    if (length <= 0)
        return {};
    for (const char c : field.first(length)) {
        if (c < ' ' || c > '~')
            return {};
    }
    return field.first(length).toByteArray();
}

bool isVersionText(QByteArrayView text)
{
    if (text.isEmpty() || text.front() == '.' || text.back() == '.')
        return false;
    return std::all_of(
        text.cbegin(), text.cend(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

QString inWords(const QStringList &items)
{
    // In the language of the words around it: the catalogue's.
    const QLocale language(QCoreApplication::translate(
        "StateFormat", "en_GB", "the locale whose words join a list, such as a, b and c"));
    return language.createSeparatedList(items);
}

bool startsLikeSnes9xStream(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView view = QByteArrayView(data).sliced(from, end - from);
    return view.startsWith("#!s9xsnp:") || view.startsWith("#!snes9x:");
}

bool looksLikeSnes9xStream(const QByteArray &data, qsizetype from, qsizetype end)
{
    if (end - from < kSnes9xHeaderSize || !startsLikeSnes9xStream(data, from, end))
        return false;
    for (qsizetype i = from + 9; i < from + 13; ++i) {
        if (!isDigit(data[i]))
            return false;
    }
    return data[from + 13] == '\n';
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    if (!looksLikeSnes9xStream(data, from, end))
        return problem(QCoreApplication::translate(
            "StateFormat", "a damaged Snes9x saved state (its header is not one)"));
    qsizetype at = from + kSnes9xHeaderSize;
    for (int block = 1;; ++block) {
        if (at == end) {
            return problem(QCoreApplication::translate(
                "StateFormat", "a Snes9x saved state without work RAM (it has no RAM block)"));
        }
        if (end - at < kSnes9xBlockHeader) {
            return problem(QCoreApplication::translate("StateFormat",
                "a damaged Snes9x saved state (it ends inside the "
                "header of block %1)")
                               .arg(block));
        }
        const QByteArray name = data.mid(at, 3);
        const qint64 length = snes9xBlockLength(data.constData() + at);
        if (length <= 0) {
            return problem(QCoreApplication::translate(
                "StateFormat", "a damaged Snes9x saved state (block %1 has no proper header)")
                               .arg(block));
        }
        const qsizetype payload = at + kSnes9xBlockHeader;
        if (name == "RAM" && length != kWorkRamSize) {
            return problem(QCoreApplication::translate("StateFormat",
                "a Snes9x saved state whose work RAM holds %1 bytes "
                "instead of %2")
                               .arg(length)
                               .arg(kWorkRamSize));
        }
        if (length > end - payload) {
            return problem(QCoreApplication::translate("StateFormat",
                "a damaged Snes9x saved state (its block %1 runs "
                "past the end of the data)")
                               .arg(nameOf(name)));
        }
        if (name == "RAM")
            return {payload, kWorkRamSize, {}};
        at = payload + length;
    }
}

bool startsLikeRetroArch(const QByteArray &data)
{
    return data.startsWith(kRetroArchMagic);
}

Found findCoreData(const QByteArray &data)
{
    if (data.size() < kRetroArchHeaderSize || !startsLikeRetroArch(data))
        return problem(QCoreApplication::translate(
            "StateFormat", "a damaged RetroArch saved state (its header is cut short)"));
    const auto version = static_cast<unsigned char>(data[7]);
    if (version != 1) {
        return problem(QCoreApplication::translate("StateFormat",
            "a RetroArch saved state of container version %1, which "
            "the editors do not know")
                           .arg(version));
    }
    Found core;
    qsizetype at = kRetroArchHeaderSize;
    while (at < data.size()) {
        if (data.size() - at < 8) {
            return problem(QCoreApplication::translate(
                "StateFormat", "a damaged RetroArch saved state (it ends inside a block header)"));
        }
        const QByteArray id = data.mid(at, 4);
        const auto length = qFromLittleEndian<quint32>(data.constData() + at + 4);
        const qsizetype payload = at + 8;
        if (length > quint64(data.size() - payload)) {
            return problem(QCoreApplication::translate("StateFormat",
                "a damaged RetroArch saved state (its block “%1” runs "
                "past the end of the file)")
                               .arg(nameOf(id)));
        }
        if (id == "END ")
            break;
        if (id == "MEM ") {
            if (core.at >= 0) {
                return problem(QCoreApplication::translate("StateFormat",
                    "a damaged RetroArch saved state (it holds two blocks of core data)"));
            }
            core = {payload, qsizetype(length), {}};
        }
        // Every payload is padded with zeros to a multiple of eight bytes.
        at = payload + ((qsizetype(length) + 7) & ~qsizetype(7));
    }
    if (core.at < 0) {
        return problem(QCoreApplication::translate(
            "StateFormat", "a RetroArch saved state without core data (it has no MEM block)"));
    }
    return core;
}

} // namespace Common::StateBlocks

namespace Common {
namespace {

QString describeSnes9x(const EmulatorState &state, const Layer &, const QString &)
{
    return state.inRetroArchContainer
        ? QCoreApplication::translate("StateFormat", "a RetroArch saved state")
        : QCoreApplication::translate("StateFormat", "a Snes9x saved state");
}

QString snes9xDetails(const EmulatorState &state, const QString &description)
{
    constexpr qsizetype kVersionAt = 9; // after "#!s9xsnp:"
    return QCoreApplication::translate("StateFormat", "%1, Snes9x stream version %2")
        .arg(description)
        .arg(state.unpacked.mid(state.coreAt + kVersionAt, 4).toInt());
}

bool startsLikeRetroArchContainer(const QByteArray &data, qsizetype from, qsizetype)
{
    return from == 0 && StateBlocks::startsLikeRetroArch(data);
}

// The core's data inside, which must be the state of a core the editors know.
UnwrappedState unwrapRetroArchContainer(Walk &walk, qsizetype, qsizetype)
{
    walk.state->inRetroArchContainer = true;
    walk.state->layers.append(Layer {&kRetroArchContainer, {}});
    const StateBlocks::Found core = StateBlocks::findCoreData(walk.state->unpacked);
    if (core.at < 0)
        return refuse(core.problem);
    if (auto inside = unwrapWithin(walk, core.at, core.at + core.size, Within::RetroArchContainer))
        return std::move(*inside);
    return cannotEdit(QCoreApplication::translate("StateFormat",
        "a RetroArch saved state of another emulator core (its core data is the "
        "state of no core this editor knows)"));
}

} // namespace

const StateFormat kSnes9xStream {
    .name = "Snes9x",
    .program = "Snes9x",
    .retroArchCore = "Snes9x",
    .within = Within::File | Within::Rzip | Within::Gzip | Within::RetroArchContainer,
    .recognises = StateBlocks::startsLikeSnes9xStream,
    .findWorkRam = StateBlocks::findWorkRam,
    .describe = describeSnes9x,
    .details = snes9xDetails,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "Snes9x Saved States"),
    .patterns = "*.0?? *.frz *.oops *.sst *.undo",
    .mimeType = "application/x-snes9x-savestate",
};

const StateFormat kRetroArchContainer {
    .name = "RetroArch",
    .within = Within::File | Within::Rzip,
    .recognises = startsLikeRetroArchContainer,
    .unwrap = unwrapRetroArchContainer,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "RetroArch Saved States"),
    .patterns = "*.state*",
    .mimeType = "application/x-retroarch-savestate",
};

} // namespace Common
