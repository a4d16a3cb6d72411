/*
 * Recognises RetroArch's RASTATE container and hands its MEM block, the core's own state, to
 * whichever registered format accepts it inside a container. findCoreData walks the tagged blocks
 * of a version 1 container, stopping at "END ". Each block is an ID, a length and a payload padded
 * to 8 bytes. unwrapRetroArchContainer works on state.unpacked, so the container may itself have
 * come out of RZIP.
 */
#include "common/formats/retroarch_container.h"

#include "common/formats/format.h"
#include "common/formats/state_blocks.h"

#include <QtEndian>

namespace Common::RetroArchContainer {
namespace {

using StateBlocks::Found;

constexpr char kMagic[] = "RASTATE";
// Seven magic bytes, then the version byte at 7. startsWith compares the magic without its
// terminating zero.
constexpr qsizetype kHeaderSize = 8; // the magic and a version byte

} // namespace

bool startsLike(const QByteArray &data)
{
    return data.startsWith(kMagic);
}

Found findCoreData(const QByteArray &data)
{
    if (data.size() < kHeaderSize || !startsLike(data))
        return StateBlocks::notFound(
            PHRASE("StateFormat", "a damaged RetroArch saved state (its header is cut short)"),
            FormatFailure::Damaged);
    const auto version = static_cast<unsigned char>(data[7]);
    // Only version 1 is read. Its number goes back with the refusal as the unknown version.
    if (version != 1) {
        return StateBlocks::notFound(PHRASE("StateFormat",
                                         "a RetroArch saved state of container version %1, which "
                                         "the editors do not know")
                                         .arg(version),
            FormatFailure::UnknownVersion, QString::number(version));
    }
    Found core;
    qsizetype at = kHeaderSize;
    // The walk ends at END or when at reaches the end. A padded step can overshoot the end: length
    // 13 moves at to payload + 16. That also ends the walk without error.
    while (at < data.size()) {
        // Every block needs its 4-byte ID and 4-byte length, so fewer than 8 remaining bytes is
        // damage.
        if (data.size() - at < 8) {
            return StateBlocks::notFound(
                PHRASE("StateFormat",
                    "a damaged RetroArch saved state (it ends inside a block header)"),
                FormatFailure::Damaged);
        }
        const QByteArray id = data.mid(at, 4);
        const auto length = qFromLittleEndian<quint32>(data.constData() + at + 4);
        const qsizetype payload = at + 8;
        // The length is checked before the ID is looked at, so even an END block that claims more
        // than remains is damage.
        if (length > quint64(data.size() - payload)) {
            return StateBlocks::notFound(PHRASE("StateFormat",
                                             "a damaged RetroArch saved state (its block “%1” runs "
                                             "past the end of the file)")
                                             .arg(StateBlocks::blockName(id)),
                FormatFailure::Damaged);
        }
        // Blocks after END are never read.
        if (id == "END ")
            break;
        // The MEM payload is taken at its stated length, without padding. A second MEM block is
        // damage.
        if (id == "MEM ") {
            if (core.at >= 0) {
                return StateBlocks::notFound(
                    PHRASE("StateFormat",
                        "a damaged RetroArch saved state (it holds two blocks of core data)"),
                    FormatFailure::Damaged);
            }
            core = {payload, qsizetype(length), {}};
        }
        // Every payload is padded with zeros to a multiple of eight bytes.
        at = payload + ((qsizetype(length) + 7) & ~qsizetype(7));
    }
    // Unlike the cases above, no failure kind is passed here.
    if (core.at < 0) {
        return StateBlocks::notFound(PHRASE(
            "StateFormat", "a RetroArch saved state without core data (it has no MEM block)"));
    }
    return core;
}

} // namespace Common::RetroArchContainer

namespace Common {
namespace {

// Only at the start of the whole data, whatever the version byte. findCoreData refuses versions
// other than 1.
bool startsLikeRetroArchContainer(const QByteArray &data, qsizetype from, qsizetype)
{
    return from == 0 && RetroArchContainer::startsLike(data);
}

// The core's data inside, which must be the state of a core the editors know.
UnwrappedState unwrapRetroArchContainer(Walk &walk, qsizetype, qsizetype)
{
    // The container is marked and its layer appended, with nothing kept, before the search.
    walk.state->inRetroArchContainer = true;
    walk.state->layers.append(Layer {&kRetroArchContainer, {}});
    const StateBlocks::Found core = RetroArchContainer::findCoreData(walk.state->unpacked);
    if (core.at < 0)
        return refuse(core.problem, core.kind, QStringLiteral("RetroArch"), core.version);
    // Only formats allowed within a RetroArch container are tried on the MEM payload's range. If
    // one of them unwraps it, its result is returned as is.
    if (auto inside = unwrapWithin(walk, core.at, core.at + core.size, Within::RetroArchContainer))
        return std::move(*inside);
    return cannotEdit(PHRASE("StateFormat",
        "a RetroArch saved state of another emulator core (its core data is the "
        "state of no core this editor knows)"));
}

} // namespace

// Taken from a plain file or from inside RZIP.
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
