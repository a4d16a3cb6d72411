/*
 * Turns a saved-state file into the fixed-size image the editors work on, and turns an edited
 * image back into a file. unwrapState peels off gzip or RetroArch's RZIP and looks for a RetroArch
 * container or a Snes9x stream. It then copies the stream's work RAM into a zero-filled image at
 * the ZSNES work RAM offset. Alongside the image it keeps the file, its unpacked bytes, the
 * packing and the RAM's place in a shared EmulatorState. rewrapState takes that same state and an
 * edited image, writes the work RAM back into a copy of the unpacked bytes, and packs them the way
 * they came, checking the packed file by unpacking it again.
 */
#include "common/state_format.h"

#include "common/state_blocks.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

namespace Common {
namespace {

using Compression::Failure;
using StateBlocks::workRamSize;

constexpr qsizetype imageSize = zsnesWorkRamOffset + workRamSize;
constexpr char nothingWritten[] = " Nothing was written.";

UnwrappedState refuse(const QString &what)
{
    // The message continues a sentence about the file, so it starts with "is": refuse("empty")
    // gives "is empty. Nothing was written."
    return {{}, {}, QStringLiteral("is %1.").arg(what) + QLatin1String(nothingWritten)};
}

UnwrappedState cannotEdit(const QString &what)
{
    return refuse(QStringLiteral("%1, which this editor cannot edit: it edits the saved states of "
                                 "ZSNES, Snes9x and RetroArch's Snes9x cores")
                      .arg(what));
}

UnwrappedState unpackFailed(
    const Compression::Unpacked &unpacked, const QString &kind, qint64 bound)
{
    // A TooLarge failure names the bound both in plain bytes and in binary (IEC) units; any other
    // failure passes on the unpacker's own detail.
    if (unpacked.failure == Failure::TooLarge) {
        const QString size = QLocale::c().formattedDataSize(bound, 1, QLocale::DataSizeIecFormat);
        return {{}, {},
            QStringLiteral("would unpack to more than %1 bytes (%2), more than any saved state "
                           "holds.")
                    .arg(bound)
                    .arg(size)
                + QLatin1String(nothingWritten)};
    }
    return refuse(QStringLiteral("a damaged %1: %2").arg(kind, unpacked.detail));
}

// Another emulator's state whose work RAM was found: the image the editors see.
UnwrappedState taken(std::shared_ptr<EmulatorState> state)
{
    // Everything but the work RAM stays zero, and rewrapState refuses an image with any nonzero
    // byte before the offset, so this zero fill is what lets an untouched image be saved back.
    QByteArray image(imageSize, '\0');
    std::memcpy(image.data() + zsnesWorkRamOffset, state->unpacked.constData() + state->workRamAt,
        size_t(workRamSize));
    return {std::move(image), std::move(state), {}};
}

// The Snes9x stream that fills unpacked[from, end).
UnwrappedState fromSnes9xStream(std::shared_ptr<EmulatorState> state, qsizetype from, qsizetype end)
{
    const StateBlocks::Found ram = StateBlocks::findWorkRam(state->unpacked, from, end);
    if (ram.at < 0)
        return refuse(ram.problem);
    // Kept in the state so that rewrapState writes the edited RAM back to the same place.
    state->workRamAt = ram.at;
    return taken(std::move(state));
}

// A RetroArch container, whose core data must be a Snes9x stream.
UnwrappedState fromRetroArchContainer(std::shared_ptr<EmulatorState> state)
{
    // Set first, so that the state this call returns on success makes description() name
    // RetroArch.
    state->inRetroArchContainer = true;
    const StateBlocks::Found core = StateBlocks::findCoreData(state->unpacked);
    if (core.at < 0)
        return refuse(core.problem);
    // The core data spans [core.at, end): the Snes9x stream must start at core.at, and the work
    // RAM is searched only inside it.
    const qsizetype end = core.at + core.size;
    if (!StateBlocks::startsLikeSnes9xStream(state->unpacked, core.at, end)) {
        return cannotEdit(QStringLiteral("a RetroArch saved state of another emulator core "
                                         "(its core data is no Snes9x saved state)"));
    }
    return fromSnes9xStream(std::move(state), core.at, end);
}

// What a file that is no state the editors know plainly is, or an empty text.
QString foreignKind(const QByteArray &file)
{
    // Only leading bytes are compared; unwrapState calls this after the Snes9x and RetroArch
    // checks, so a file matching those never reaches it.
    if (file.startsWith(QByteArrayLiteral("\x00\x00\x22\x5A")))
        return QStringLiteral("a bsnes saved state");
    if (file.startsWith("BST1"))
        return QStringLiteral("a bsnes, higan or ares saved state");
    if (file.startsWith("MSS"))
        return QStringLiteral("a Mesen saved state");
    return {};
}

} // namespace

QString EmulatorState::description() const
{
    QString what = inRetroArchContainer ? QStringLiteral("a RetroArch saved state")
                                        : QStringLiteral("a Snes9x saved state");
    // For example, a RetroArch container in RZIP with rzip.version 2 reads "a RetroArch saved
    // state in RZIP version 2".
    switch (packing) {
    case Packing::None:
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

UnwrappedState unwrapState(const QByteArray &file, qint64 bound)
{
    auto state = std::make_shared<EmulatorState>();
    state->fileBytes = file;

    // Wrapped files are tried before raw layouts, since their magic alone decides which unpacker
    // runs; bound caps the unpacked size, so a small file cannot grow without limit.
    if (Compression::looksLikeRzip(file)) {
        const int version = Compression::rzipVersionOf(file);
        // Only RZIP versions 1 and 2 are unpacked; any other version is refused before unrzip
        // runs.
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
        const qsizetype end = state->unpacked.size();
        // An RZIP file may hold either a RetroArch container or a bare Snes9x stream, while a gzip
        // file is only searched for the latter.
        if (StateBlocks::startsLikeRetroArch(state->unpacked))
            return fromRetroArchContainer(std::move(state));
        if (StateBlocks::startsLikeSnes9xStream(state->unpacked, 0, end))
            return fromSnes9xStream(std::move(state), 0, end);
        return cannotEdit(QStringLiteral("a RetroArch compressed file that holds no Snes9x "
                                         "saved state"));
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
    if (const QString kind = foreignKind(file); !kind.isEmpty())
        return cannotEdit(kind);
    // Only the first four bytes are compared, and this message carries no "Nothing was written."
    // suffix.
    if (file.startsWith(QByteArray::fromRawData(zstandardMagic, 4)))
        return {{}, {}, QStringLiteral("looks like a Zstandard archive, not a saved state.")};
    // Anything else comes back unchanged as the image itself, with no EmulatorState and no
    // problem.
    return {file, {}, {}};
}

// problem must point to a string, since it is written on every failure without a check. state must
// be the one unwrapState returned, as workRamAt, packing and the saved compression settings all
// come from it.
QByteArray rewrapState(const EmulatorState &state, const QByteArray &image, QString *problem)
{
    // The editors know no field outside the work RAM: an image changed there,
    // or of another size, would be a fault of theirs, never written.
    if (image.size() != imageSize
        || std::any_of(image.cbegin(), image.cbegin() + zsnesWorkRamOffset,
            [](char c) { return c != '\0'; })) {
        *problem = QStringLiteral("a change outside the work RAM cannot be saved in %1")
                       .arg(state.description());
        return {};
    }
    // A copy: state.unpacked stays the original, which repackRzip needs alongside the new bytes.
    QByteArray unpacked = state.unpacked;
    std::memcpy(unpacked.data() + state.workRamAt, image.constData() + zsnesWorkRamOffset,
        size_t(workRamSize));

    QByteArray file;
    Compression::Unpacked check;
    switch (state.packing) {
    case EmulatorState::Packing::None:
        return unpacked;
    case EmulatorState::Packing::Gzip:
        file = Compression::gzip(unpacked, state.gzip);
        // Each packed file is unpacked again, with the new unpacked size as the bound, and
        // compared byte for byte. An empty file, a failure or any difference gives an empty result
        // and sets problem.
        check = Compression::gunzip(file, unpacked.size());
        break;
    case EmulatorState::Packing::Rzip:
        // RZIP repacking gets the old unpacked bytes, the original file and the saved RZIP details
        // as well as the new bytes.
        file = Compression::repackRzip(unpacked, state.unpacked, state.fileBytes, state.rzip);
        check = Compression::unrzip(file, unpacked.size());
        break;
    }
    if (file.isEmpty() || check.failure != Failure::None || check.bytes != unpacked) {
        *problem = QStringLiteral("its data could not be compressed again as %1")
                       .arg(state.description());
        return {};
    }
    return file;
}

} // namespace Common
