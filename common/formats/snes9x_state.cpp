/*
 * Recognises the Snes9x stream by its text header, then walks its blocks from the first to the one
 * named RAM. Each block is an 11-byte header (a three-letter name, a colon, a six-character
 * length, a colon) followed by that many payload bytes. findWorkRam relies on looksLikeStream
 * having checked the 14-byte header. It answers the payload's offset, or a refusal that tells
 * damage (a bad header, a block running past the end) apart from a state it cannot edit (no RAM
 * block, or a RAM block of another size). The registry row names RetroArch in its description when
 * the walk came through that container, and reads the four-digit version back out of the header
 * for its details.
 */
#include "common/formats/snes9x_state.h"

#include "common/formats/format.h"
#include "common/formats/state_blocks.h"

#include <QtEndian>

namespace Common::Snes9x {
namespace {

using StateBlocks::Found;

constexpr qsizetype kHeaderSize = 14;  // "#!s9xsnp:0012\n"
// The name takes 3 bytes, then a colon, 6 length characters and a colon, so header[3] and
// header[10] are the two colons that blockLength tests.
constexpr qsizetype kBlockHeader = 11; // "RAM:131072:"

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A Snes9x block's payload length: six decimal digits, or for a large block
// "------" with the length big-endian in its middle four bytes. -1 for a
// header that is neither.
qint64 blockLength(const char *header)
{
    // findWorkRam calls this only after checking that at least kBlockHeader bytes remain, so
    // indexes 0 to 10 lie inside the data.
    if (header[3] != ':' || header[10] != ':')
        return -1;
    // Only header[4] is tested for the dash, and bytes 6 to 9 are then read as a big-endian 32-bit
    // length. For example, bytes 00 02 00 00 there give 131072.
    if (header[4] == '-')
        return qFromBigEndian<quint32>(header + 6);
    // Each digit shifts the sum one decimal place: "131072" runs 1, 13, 131, 1310, 13107, 131072.
    // Any non-digit rejects the whole header.
    qint64 length = 0;
    for (int i = 4; i < 10; ++i) {
        if (!isDigit(header[i]))
            return -1;
        length = length * 10 + (header[i] - '0');
    }
    return length;
}

} // namespace

// Only the prefix is compared. A stream with bad version digits still counts as Snes9x here and
// reaches findWorkRam, which refuses it as damaged instead of letting a later row claim it.
bool startsLikeStream(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView view = QByteArrayView(data).sliced(from, end - from);
    return view.startsWith("#!s9xsnp:") || view.startsWith("#!snes9x:");
}

bool looksLikeStream(const QByteArray &data, qsizetype from, qsizetype end)
{
    // The length test comes first, so the indexed reads below stay inside the data.
    if (end - from < kHeaderSize || !startsLikeStream(data, from, end))
        return false;
    // Positions 9 to 12 are the four version digits that follow the nine-character magic.
    for (qsizetype i = from + 9; i < from + 13; ++i) {
        if (!isDigit(data[i]))
            return false;
    }
    return data[from + 13] == '\n';
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    // recognises only checked the magic, so a header with bad digits or no line feed is refused
    // here as damaged.
    if (!looksLikeStream(data, from, end))
        return StateBlocks::notFound(
            PHRASE("StateFormat", "a damaged Snes9x saved state (its header is not one)"),
            FormatFailure::Damaged);
    qsizetype at = from + kHeaderSize;
    for (int block = 1;; ++block) {
        // Landing exactly on the end between two blocks means every block was read and none was
        // named RAM.
        if (at == end) {
            return StateBlocks::notFound(
                PHRASE(
                    "StateFormat", "a Snes9x saved state without work RAM (it has no RAM block)"),
                FormatFailure::NotEditable);
        }
        if (end - at < kBlockHeader) {
            return StateBlocks::notFound(PHRASE("StateFormat",
                                             "a damaged Snes9x saved state (it ends inside the "
                                             "header of block %1)")
                                             .arg(block),
                FormatFailure::Damaged);
        }
        const QByteArray name = data.mid(at, 3);
        const qint64 length = blockLength(data.constData() + at);
        // A length of zero is refused along with the malformed headers, so a zero-length block
        // also counts as damaged.
        if (length <= 0) {
            return StateBlocks::notFound(
                PHRASE(
                    "StateFormat", "a damaged Snes9x saved state (block %1 has no proper header)")
                    .arg(block),
                FormatFailure::Damaged);
        }
        const qsizetype payload = at + kBlockHeader;
        // The size check on RAM runs before the bounds check. A RAM block of the wrong size is
        // therefore reported as not editable even if it would also run past the end.
        if (name == "RAM" && length != kWorkRamSize) {
            return StateBlocks::notFound(PHRASE("StateFormat",
                                             "a Snes9x saved state whose work RAM holds %1 bytes "
                                             "instead of %2")
                                             .arg(length)
                                             .arg(kWorkRamSize),
                FormatFailure::NotEditable);
        }
        // The test subtracts from end instead of adding to payload. payload never exceeds end,
        // because at least kBlockHeader bytes remained before it.
        if (length > end - payload) {
            return StateBlocks::notFound(PHRASE("StateFormat",
                                             "a damaged Snes9x saved state (its block %1 runs "
                                             "past the end of the data)")
                                             .arg(StateBlocks::blockName(name)),
                FormatFailure::Damaged);
        }
        if (name == "RAM")
            return {payload, kWorkRamSize, {}};
        // Blocks other than RAM are skipped whole; their payloads are never read.
        at = payload + length;
    }
}

} // namespace Common::Snes9x

namespace Common {
namespace {

Phrase describeSnes9x(const EmulatorState &state, const Layer &, const Phrase &)
{
    return state.inRetroArchContainer ? PHRASE("StateFormat", "a RetroArch saved state")
                                      : PHRASE("StateFormat", "a Snes9x saved state");
}

Phrase snes9xDetails(const EmulatorState &state, const Phrase &description)
{
    // coreAt is where findWorkRam's walk began, so the version digits sit at the same offset
    // looksLikeStream checked. For example, "0012" converts to 12.
    constexpr qsizetype kVersionAt = 9; // after "#!s9xsnp:"
    return PHRASE("StateFormat", "%1, Snes9x stream version %2")
        .arg(description)
        .arg(state.unpacked.mid(state.coreAt + kVersionAt, 4).toInt());
}

} // namespace

const StateFormat kSnes9xStream {
    .name = "Snes9x",
    .program = "Snes9x",
    .retroArchCore = "Snes9x",
    .within = Within::File | Within::Rzip | Within::Gzip | Within::RetroArchContainer,
    .recognises = Snes9x::startsLikeStream,
    .findWorkRam = Snes9x::findWorkRam,
    .describe = describeSnes9x,
    .details = snes9xDetails,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "Snes9x Saved States"),
    .patterns = "*.0?? *.frz *.oops *.sst *.undo",
    .mimeType = "application/x-snes9x-savestate",
};

} // namespace Common
