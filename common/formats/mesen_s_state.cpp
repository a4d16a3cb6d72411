/*
 * Recognises the states of RetroArch's Mesen-S core and finds their work RAM by walking the header
 * and the first two blocks. looksLikeState checks only the signature and a format number from 6 to
 * 99. A Mesen-S format it does not know therefore still reaches findWorkRam, which refuses it as
 * an unknown version. The offset findWorkRam returns is into data itself, with from added back.
 * The registry row lets the same functions serve a bare file, RZIP or RetroArch's container.
 */
#include "common/formats/mesen_s_state.h"

#include "common/formats/format.h"

#include "common/formats/little_endian.h"

#include <QtEndian>

namespace Common::MesenS {
namespace {

using StateBlocks::Found;
using StateBlocks::kWorkRamSize;

// Mesen2's formats are 3 and 4; Mesen-S counted from 6 (its loader takes
// nothing older) and had reached 9 when it stopped. Any larger number is no
// Mesen-S format.
constexpr quint32 kFirstFormat = 6;
constexpr quint32 kLastFormat = 99;
constexpr quint32 kKnownFormat = 9; // measured on the core (libretro/Mesen-S d4fca31)
// "MSS" takes 3 bytes and the emulator's 32-bit version 4 more, so the format number sits at 7.
constexpr qsizetype kFormatAt = 7;
// The format number ends at 11, and 11 + 40 is 51. The name's length follows the flag's single
// byte at 52.
constexpr qsizetype kGameBoyFlagAt = 51; // after the 40-byte hash
constexpr qsizetype kNameLengthAt = 52;
// A stated name length above 4096 is refused as damage, even when the state is long enough to hold
// it.
constexpr qsizetype kLongestName = 4096;

// For a well-formed state the editor will not edit, as against damaged(), which is for states that
// are cut short or inconsistent.
Found problem(const Phrase &text)
{
    return StateBlocks::notFound(text, FormatFailure::NotEditable);
}

Found damaged(const Phrase &detail)
{
    return StateBlocks::notFound(
        PHRASE("StateFormat", "a damaged Mesen-S saved state (%1)").arg(detail),
        FormatFailure::Damaged);
}

} // namespace

bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    // Needs the 11 bytes through the format number. A format of 3 or 4 here is left to Mesen's own
    // row.
    return state.size() >= kFormatAt + 4 && state.startsWith("MSS")
        && LittleEndian::u32At(state, kFormatAt) >= kFirstFormat
        && LittleEndian::u32At(state, kFormatAt) <= kLastFormat;
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView state = QByteArrayView(data).sliced(from, end - from);
    const auto u32 = [&state](qsizetype at) { return LittleEndian::u32At(state, at); };
    const quint32 format = u32(kFormatAt);
    // Only format 9's layout is known. Any other number, even one from 6 to 99, is refused and its
    // number is passed on as the version.
    if (format != kKnownFormat) {
        return StateBlocks::notFound(PHRASE("StateFormat",
                                         "a Mesen-S saved state of format version %1, which this "
                                         "editor does not know (it knows %2)")
                                         .arg(format)
                                         .arg(kKnownFormat),
            FormatFailure::UnknownVersion, QString::number(format));
    }
    // 56 bytes reach through the name's length. The format number read above lies inside them.
    if (state.size() < kNameLengthAt + 4)
        return damaged(PHRASE("StateFormat", "it ends inside its header"));
    if (state[kGameBoyFlagAt] != '\0')
        return problem(PHRASE("StateFormat",
            "a Mesen-S saved state of a Game Boy game, not of the Super "
            "Nintendo"));
    const quint32 nameLength = u32(kNameLengthAt);
    // The name must leave room for the CPU block's 4-byte size after it. With a 10-byte name the
    // CPU size sits at 66, so the state must hold at least 70 bytes.
    if (nameLength > kLongestName || state.size() < kNameLengthAt + 4 + qsizetype(nameLength) + 4)
        return damaged(PHRASE("StateFormat", "its game's name runs past its end"));
    qsizetype at = kNameLengthAt + 4 + nameLength;

    // The CPU's block, then the memory manager's: each a size, then its
    // bytes. Every room left is counted signed, so that a size near 2^32
    // can never pass for one that fits.
    const qsizetype cpuSize = u32(at);
    // Leaves room for the CPU size itself and for the memory block's size after the CPU data.
    if (cpuSize > state.size() - at - 4 - 4)
        return damaged(PHRASE("StateFormat", "its CPU block runs past its end"));
    at += 4 + cpuSize;
    const qsizetype memorySize = u32(at);
    at += 4;
    if (memorySize > state.size() - at)
        return damaged(PHRASE("StateFormat", "its memory block runs past its end"));
    const qsizetype memoryEnd = at + memorySize;
    // The memory block must hold at least the first field's own 4-byte size.
    if (memoryEnd - at < 4)
        return damaged(PHRASE("StateFormat", "its memory block ends inside its first field"));
    const qsizetype firstField = u32(at);
    at += 4;
    // After the first field, 4 bytes must remain inside the memory block for the work RAM array's
    // count.
    if (firstField > memoryEnd - at - 4)
        return damaged(PHRASE("StateFormat", "its memory block ends inside its first field"));
    at += firstField;
    const quint32 count = u32(at);
    at += 4;
    // The count must be exactly the work RAM's size, and its bytes must fit inside the memory
    // block, not merely inside the state.
    if (count != kWorkRamSize || memoryEnd - at < kWorkRamSize) {
        return problem(PHRASE("StateFormat",
            "a Mesen-S saved state whose memory block holds no work RAM "
            "where format %1 keeps it")
                           .arg(kKnownFormat));
    }
    // at is relative to the slice, so adding from turns it back into an offset in data.
    return {from + at, kWorkRamSize, {}};
}

} // namespace Common::MesenS

namespace Common {

const StateFormat kMesenSState {
    .name = "Mesen-S",
    .retroArchCore = "Mesen-S",
    .within = Within::File | Within::Rzip | Within::RetroArchContainer,
    .recognises = MesenS::looksLikeState,
    .findWorkRam = MesenS::findWorkRam,
    .describe = describeCoreData,
};

} // namespace Common
