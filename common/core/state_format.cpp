/*
 * Recognises a saved state of another emulator from its raw file bytes, unpacks it within a size
 * bound, finds its work RAM and presents it as a ZSNES image; it also puts an edited image back
 * into the original form. unwrapState tests packings first (RZIP, then gzip), then the raw forms,
 * and passes an EmulatorState through the from… helpers, each filling in where the core data and
 * the work RAM lie before taken() builds the image. That EmulatorState, which is shared and later
 * read by rewrapState, keeps the file bytes, the unpacked bytes, any kept header and the packing
 * details. Every refusal returns an empty image, no state and a sentence that completes one naming
 * the file.
 */
#include "common/core/state_format.h"

#include "common/core/bsnes_state.h"
#include "common/core/mesen_state.h"
#include "common/core/state_blocks.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Common {
namespace {

using Compression::Failure;
using StateBlocks::kWorkRamSize;

// The image is all zeros up to the ZSNES work RAM offset, then the work RAM itself. rewrapState
// refuses any image of another size.
constexpr qsizetype kImageSize = kZsnesWorkRamOffset + kWorkRamSize;
constexpr char kNothingWritten[] = " Nothing was written.";
constexpr int kMesenLevel = 1; // Mesen packs its body at zlib's level 1

UnwrappedState refuse(const QString &what)
{
    return {{}, {}, QStringLiteral("is %1.").arg(what) + QLatin1String(kNothingWritten)};
}

UnwrappedState cannotEdit(const QString &what)
{
    return refuse(QStringLiteral("%1, which this editor cannot edit: it edits the saved states of "
                                 "ZSNES, Snes9x, Mesen and RetroArch's Snes9x and bsnes cores")
                      .arg(what));
}

UnwrappedState unpackFailed(
    const Compression::Unpacked &unpacked, const QString &kind, qint64 bound)
{
    if (unpacked.failure == Failure::TooLarge) {
        // With precision 1 and IEC units, a bound of 16777216 gives "16.0 MiB", so the message
        // reads "more than 16777216 bytes (16.0 MiB)".
        const QString size = QLocale::c().formattedDataSize(bound, 1, QLocale::DataSizeIecFormat);
        return {{}, {},
            QStringLiteral("would unpack to more than %1 bytes (%2), more than any saved state "
                           "holds.")
                    .arg(bound)
                    .arg(size)
                + QLatin1String(kNothingWritten)};
    }
    // Any other unpack failure carries the decompressor's own detail.
    return refuse(QStringLiteral("a damaged %1: %2").arg(kind, unpacked.detail));
}

// Another emulator's state whose work RAM was found: the image the editors see.
UnwrappedState taken(std::shared_ptr<EmulatorState> state)
{
    // The zero fill matters. rewrapState treats any nonzero byte before the work RAM offset as an
    // edit it cannot save.
    QByteArray image(kImageSize, '\0');
    std::memcpy(image.data() + kZsnesWorkRamOffset, state->unpacked.constData() + state->workRamAt,
        size_t(kWorkRamSize));
    return {std::move(image), std::move(state), {}};
}

// The Snes9x stream that fills unpacked[from, end).
UnwrappedState fromSnes9xStream(std::shared_ptr<EmulatorState> state, qsizetype from, qsizetype end)
{
    // coreAt records where the core's data begins inside the unpacked bytes. For a bare stream
    // this is 0, and for a RetroArch container it is the offset of its core block.
    state->coreAt = from;
    const StateBlocks::Found ram = StateBlocks::findWorkRam(state->unpacked, from, end);
    if (ram.at < 0)
        return refuse(ram.problem);
    state->workRamAt = ram.at;
    return taken(std::move(state));
}

// The bsnes serializer that fills unpacked[from, end).
UnwrappedState fromBsnesSerializer(
    std::shared_ptr<EmulatorState> state, qsizetype from, qsizetype end)
{
    state->core = EmulatorState::Core::Bsnes;
    state->coreAt = from;
    const StateBlocks::Found ram = Bsnes::findWorkRam(state->unpacked, from, end);
    if (ram.at < 0)
        return refuse(ram.problem);
    state->workRamAt = ram.at;
    return taken(std::move(state));
}

// A core's data that fills unpacked[from, end): a Snes9x stream or the bsnes
// serializer. `what` names the file for a refusal of any other data.
UnwrappedState fromCoreData(
    std::shared_ptr<EmulatorState> state, qsizetype from, qsizetype end, const QString &what)
{
    // The Snes9x stream is tried before the bsnes serializer, so data that could start like both
    // is taken as Snes9x.
    if (StateBlocks::startsLikeSnes9xStream(state->unpacked, from, end))
        return fromSnes9xStream(std::move(state), from, end);
    if (Bsnes::startsLikeSerializer(state->unpacked, from, end))
        return fromBsnesSerializer(std::move(state), from, end);
    return cannotEdit(what);
}

// A RetroArch container, whose core data must be a Snes9x stream or the bsnes serializer.
UnwrappedState fromRetroArchContainer(std::shared_ptr<EmulatorState> state)
{
    // This is set before the search, so a later refusal or description still knows the state came
    // in a container.
    state->inRetroArchContainer = true;
    const StateBlocks::Found core = StateBlocks::findCoreData(state->unpacked);
    if (core.at < 0)
        return refuse(core.problem);
    return fromCoreData(std::move(state), core.at, core.at + core.size,
        QStringLiteral("a RetroArch saved state of another emulator core (its core data is no "
                       "Snes9x or bsnes saved state)"));
}

// A Mesen state: its header checked, its body unpacked within the bound, its
// records walked to the work RAM.
UnwrappedState fromMesen(std::shared_ptr<EmulatorState> state, qint64 bound)
{
    state->core = EmulatorState::Core::Mesen;
    const QByteArray &file = state->fileBytes;
    const Mesen::Header header = Mesen::readHeader(file);
    if (!header.problem.isEmpty())
        return refuse(header.problem);
    // The header through the flag byte is kept verbatim. rewrapState puts it back in front of the
    // body, or in front of the two sizes and the packed body.
    state->kept = file.left(header.flagAt + 1);
    if (header.packed) {
        Compression::Unpacked body = Compression::inflateZlib(
            file, header.dataAt, header.dataSize, header.unpackedSize, bound);
        if (body.failure != Failure::None)
            return unpackFailed(body, QStringLiteral("Mesen saved state"), bound);
        state->packing = EmulatorState::Packing::Zlib;
        state->unpacked = std::move(body.bytes);
    } else {
        // An unpacked body is read from dataAt to the end of the file, with no size field
        // consulted.
        state->unpacked = file.mid(header.dataAt);
    }
    const StateBlocks::Found ram = Mesen::findWorkRam(state->unpacked);
    if (ram.at < 0)
        return refuse(ram.problem);
    state->workRamAt = ram.at;
    return taken(std::move(state));
}

// What a file that is no state the editors know plainly is, or an empty text.
QString foreignKind(const QByteArray &file)
{
    if (file.startsWith(QByteArrayLiteral("\x00\x00\x22\x5A")))
        return QStringLiteral("a bsnes saved state");
    return {};
}

} // namespace

// This builds a phrase such as "a Snes9x saved state in RZIP version 2" for refusals. For a
// container, only the bsnes core is named. Zlib adds nothing, since only Mesen uses it.
QString EmulatorState::description() const
{
    QString what;
    if (inRetroArchContainer) {
        what = core == Core::Bsnes ? QStringLiteral("a RetroArch saved state of the bsnes core")
                                   : QStringLiteral("a RetroArch saved state");
    } else {
        switch (core) {
        case Core::Snes9x:
            what = QStringLiteral("a Snes9x saved state");
            break;
        case Core::Bsnes:
            what = QStringLiteral("a bsnes core's saved state");
            break;
        case Core::Mesen:
            what = QStringLiteral("a Mesen saved state");
            break;
        }
    }
    switch (packing) {
    case Packing::None:
    case Packing::Zlib:
        break;
    case Packing::Gzip:
        what += QStringLiteral(" in gzip");
        break;
    case Packing::Rzip:
        what += QStringLiteral(" in RZIP version %1").arg(rzip.version);
        break;
    }
    return what;
}

// The order of tests decides the reading. Compressed forms are unpacked first, and their contents
// are then matched against only the formats each may hold: gzip may hold only a Snes9x stream. Raw
// bytes are tried as a RetroArch container, then a Snes9x stream, then a bsnes serializer, then
// Mesen.
UnwrappedState unwrapState(const QByteArray &file, qint64 bound)
{
    auto state = std::make_shared<EmulatorState>();
    state->fileBytes = file;

    if (Compression::looksLikeRzip(file)) {
        const int version = Compression::rzipVersionOf(file);
        // Any RZIP version other than 1 or 2 is refused before any unpacking is tried.
        if (version != 1 && version != 2) {
            return refuse(QStringLiteral("a RetroArch compressed state of version %1, which the "
                                         "editors do not know")
                              .arg(version));
        }
        Compression::Unpacked unpacked = Compression::unrzip(file, bound);
        if (unpacked.failure != Failure::None)
            return unpackFailed(unpacked, QStringLiteral("RetroArch compressed state"), bound);
        state->packing = EmulatorState::Packing::Rzip;
        state->rzip = unpacked.rzip;
        state->unpacked = std::move(unpacked.bytes);
        if (StateBlocks::startsLikeRetroArch(state->unpacked))
            return fromRetroArchContainer(std::move(state));
        // RZIP data without a RetroArch header is tried as bare core data spanning all of it.
        const qsizetype end = state->unpacked.size();
        return fromCoreData(std::move(state), 0, end,
            QStringLiteral("a RetroArch compressed file that holds no saved state of the Snes9x "
                           "or bsnes cores"));
    }
    if (Compression::looksLikeGzip(file)) {
        Compression::Unpacked unpacked = Compression::gunzip(file, bound);
        if (unpacked.failure != Failure::None)
            return unpackFailed(unpacked, QStringLiteral("gzip file"), bound);
        state->packing = EmulatorState::Packing::Gzip;
        state->gzip = std::move(unpacked.gzip);
        state->unpacked = std::move(unpacked.bytes);
        const qsizetype end = state->unpacked.size();
        if (StateBlocks::startsLikeSnes9xStream(state->unpacked, 0, end))
            return fromSnes9xStream(std::move(state), 0, end);
        return cannotEdit(QStringLiteral("a gzip file that holds no Snes9x saved state"));
    }
    if (StateBlocks::startsLikeRetroArch(file)) {
        state->unpacked = file;
        return fromRetroArchContainer(std::move(state));
    }
    if (StateBlocks::startsLikeSnes9xStream(file, 0, file.size())) {
        state->unpacked = file;
        return fromSnes9xStream(std::move(state), 0, file.size());
    }
    if (Bsnes::startsLikeSerializer(file, 0, file.size())) {
        state->unpacked = file;
        return fromBsnesSerializer(std::move(state), 0, file.size());
    }
    if (file.startsWith(Mesen::kSignature))
        return fromMesen(std::move(state), bound);
    // Known foreign formats and archives get a specific refusal rather than being edited in place
    // as images.
    if (const QString kind = foreignKind(file); !kind.isEmpty())
        return cannotEdit(kind);
    if (file.startsWith(QByteArray::fromRawData(kZstandardMagic, 4)))
        return {{}, {}, QStringLiteral("looks like a Zstandard archive, not a saved state.")};
    if (file.startsWith(QByteArray::fromRawData(kZipMagic, 4))) {
        return {{}, {},
            QStringLiteral("looks like a ZIP archive, not a saved state (bsnes keeps its saved "
                           "states in such archives, which this editor cannot edit).")};
    }
    // Anything unrecognised is a ZSNES image edited in place: the bytes are the file itself, and
    // there is no EmulatorState.
    return {file, {}, {}};
}

QByteArray rewrapState(const EmulatorState &state, const QByteArray &image, QString *problem)
{
    // The editors know no field outside the work RAM: an image changed there,
    // or of another size, would be a fault of theirs, never written.
    if (image.size() != kImageSize
        || std::any_of(image.cbegin(), image.cbegin() + kZsnesWorkRamOffset,
            [](char c) { return c != '\0'; })) {
        *problem = QStringLiteral("a change outside the work RAM cannot be saved in %1")
                       .arg(state.description());
        return {};
    }
    // The work RAM goes into a copy of the original unpacked bytes, so every other byte stays as
    // it was read.
    QByteArray unpacked = state.unpacked;
    std::memcpy(unpacked.data() + state.workRamAt, image.constData() + kZsnesWorkRamOffset,
        size_t(kWorkRamSize));

    QByteArray file;
    Compression::Unpacked check;
    switch (state.packing) {
    case EmulatorState::Packing::None:
        // Only fromMesen sets `kept`. An uncompressed Mesen state gets its header back, and other
        // raw states are written as the patched unpacked bytes.
        return state.kept + unpacked;
    case EmulatorState::Packing::Zlib: {
        const QByteArray packed = Compression::deflateZlib(unpacked, kMesenLevel);
        char sizes[8];
        // Two little-endian 32-bit sizes follow the kept header: first the unpacked size, then the
        // packed size. A 300000-byte body packed to 120000 bytes writes those two numbers in that
        // order.
        qToLittleEndian<quint32>(quint32(unpacked.size()), sizes);
        qToLittleEndian<quint32>(quint32(packed.size()), sizes + 4);
        file = state.kept + QByteArray(sizes, 8) + packed;
        // The new file is inflated again at the same offsets, with the unpacked size as the bound,
        // so the round trip can be compared below.
        check = Compression::inflateZlib(
            file, state.kept.size() + 8, packed.size(), unpacked.size(), unpacked.size());
        // An empty packed result clears the file, so the check below refuses it.
        if (packed.isEmpty())
            file.clear();
        break;
    }
    case EmulatorState::Packing::Gzip:
        file = Compression::gzip(unpacked, state.gzip);
        check = Compression::gunzip(file, unpacked.size());
        break;
    case EmulatorState::Packing::Rzip:
        // RZIP repacking is given the original unpacked and file bytes, along with the RZIP
        // parameters that were read.
        file = Compression::repackRzip(unpacked, state.unpacked, state.fileBytes, state.rzip);
        check = Compression::unrzip(file, unpacked.size());
        break;
    }
    // The result is written only when it unpacks without failure to exactly the patched bytes.
    // Otherwise `problem` is set and an empty array is returned.
    if (file.isEmpty() || check.failure != Failure::None || check.bytes != unpacked) {
        *problem = QStringLiteral("its data could not be compressed again as %1")
                       .arg(state.description());
        return {};
    }
    return file;
}

} // namespace Common
