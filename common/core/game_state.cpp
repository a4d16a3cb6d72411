/*
 * Reads the fields of a running game's work RAM into a zero-filled state image, and writes a
 * patch's changed fields back into the game. readGame parses the address, connects a RunningGame,
 * reads the joined fields in as few requests as kJoinGap allows, and records the game's name, CRC
 * and description. It hands back the game still connected, so saveGameState writes through the
 * same connection it has just read from. A Save reads the game afresh and refuses another game by
 * CRC. It then writes only the fields the patch changes against the image the edits were made on.
 */
#include "common/core/game_state.h"

#include "common/formats/state_format.h"
#include "common/live/running_game.h"

#include <QCoreApplication>

#include <algorithm>

namespace Common {
namespace {

// Fields closer than this are read in one request rather than two.
constexpr qint64 kJoinGap = 256;

// The fields, in the image's offsets, sorted and with overlapping or touching
// ones (closer than `gap`) joined.
std::vector<ByteRange> joined(std::vector<ByteRange> ranges, qint64 gap)
{
    // Sorting first lets one pass do the joining: a range joins the last kept one when it starts
    // no more than `gap` bytes past that one's end. With gap 256, the ranges {100,10}, {1000,8}
    // and {300,4} sort by offset; since 300 ≤ 110+256, the first two join into {100,204}; since
    // 1000 > 304+256, the last starts a range of its own.
    std::sort(ranges.begin(), ranges.end(),
        [](const ByteRange &a, const ByteRange &b) { return a.offset < b.offset; });
    std::vector<ByteRange> result;
    for (const ByteRange &range : ranges) {
        if (!result.empty() && range.offset <= result.back().offset + result.back().length + gap) {
            ByteRange &last = result.back();
            last.length
                = std::max(last.offset + last.length, range.offset + range.length) - last.offset;
        } else {
            result.push_back(range);
        }
    }
    return result;
}

// With no fields listed, everything from the work RAM's start in the image up to the minimum size
// is read as one field; a minimum that ends at or before that start reads nothing.
std::vector<ByteRange> fieldsOf(const StateSize &size)
{
    if (!size.fields.empty())
        return size.fields;
    if (size.minimum <= kZsnesWorkRamOffset)
        return {};
    return {{kZsnesWorkRamOffset, size.minimum - kZsnesWorkRamOffset}};
}

// The image reaches the minimum size or the furthest field's end, whichever is larger, so every
// field fits in it.
qint64 imageSizeOf(const StateSize &size)
{
    qint64 end = size.minimum;
    for (const ByteRange &field : size.fields)
        end = std::max(end, field.offset + field.length);
    return end;
}

// A field's range in the work RAM, or why it lies outside.
bool inWorkRam(const ByteRange &range)
{
    // A field partly outside the work RAM counts as wholly outside.
    return range.offset >= kZsnesWorkRamOffset
        && range.offset + range.length <= kZsnesWorkRamOffset + kWorkRamSize;
}

struct GameRead {
    StateImage state;
    std::unique_ptr<RunningGame> game;
};

GameRead readGame(const QString &path, const StateSize &size)
{
    GameRead read;
    const ParsedGameAddress address = parseGameAddress(path);
    if (!address.problem.isEmpty()) {
        read.state.error = address.problem;
        return read;
    }
    read.game = std::make_unique<RunningGame>(address.address);
    RunningGame &game = *read.game;
    if (QString problem = game.connect(); !problem.isEmpty()) {
        read.state.error = std::move(problem);
        return read;
    }
    // The image starts as zeros, so bytes outside every field, and fields outside the work RAM,
    // stay zero.
    QByteArray image(imageSizeOf(size), '\0');
    bool anyByte = false;
    for (const ByteRange &range : joined(fieldsOf(size), kJoinGap)) {
        if (!inWorkRam(range))
            continue; // nothing of the game lies there: it stays zeros
        // Subtracting the work RAM's offset in the image turns an image offset into a work-RAM
        // address.
        RunningGame::Bytes bytes = game.read(range.offset - kZsnesWorkRamOffset, range.length);
        if (!bytes.error.isEmpty()) {
            read.state.error = std::move(bytes.error);
            return read;
        }
        anyByte = anyByte || bytes.bytes.count('\0') != bytes.bytes.size();
        image.replace(range.offset, range.length, bytes.bytes);
    }
    // This check runs only when fields were read; with no fields, an image of zeros proves
    // nothing.
    if (!anyByte && !fieldsOf(size).empty()) {
        read.state.error = game.onlyZeros();
        return read;
    }
    const RetroArch::Status &status = game.status();
    read.state.bytes = std::move(image);
    read.state.gameName = status.content;
    read.state.gameCrc = status.crc32;
    read.state.gameDescription
        = QCoreApplication::translate(
            "GameState", "a game running in %1: “%2” (%3, CRC-32 %4), its work RAM read with %5")
              .arg(address.address.inWords(), status.content, status.system, status.crc32,
                  game.commands() == RetroArch::MemoryCommands::CoreMemory
                      ? QStringLiteral("READ_CORE_MEMORY")
                      : QStringLiteral("READ_CORE_RAM"));
    return read;
}

// The fields whose bytes differ between the two images, joined where they touch.
std::vector<ByteRange> changedFields(
    const StateSize &size, const QByteArray &before, const QByteArray &after)
{
    std::vector<ByteRange> changed;
    for (const ByteRange &field : fieldsOf(size)) {
        if (!inWorkRam(field) || field.offset + field.length > before.size()
            || field.offset + field.length > after.size())
            continue;
        if (QByteArrayView(before).sliced(field.offset, field.length)
            != QByteArrayView(after).sliced(field.offset, field.length))
            changed.push_back(field);
    }
    // A gap of 0 joins only fields that overlap or touch, so no write spans the bytes between two
    // separate fields.
    return joined(std::move(changed), 0);
}

} // namespace

StateImage readGameState(const QString &path, const StateSize &size)
{
    return std::move(readGame(path, size).state);
}

SaveResult saveGameState(const QString &path, const ImagePatch &patch, const SaveOptions &options)
{
    SaveResult result;
    GameRead read = readGame(path, options.size);
    if (!read.state.error.isEmpty()) {
        result.message = read.state.error;
        return result;
    }
    // The check is skipped when no CRC was shown.
    if (!options.gameCrc.isEmpty() && read.state.gameCrc != options.gameCrc) {
        result.message = QCoreApplication::translate("GameState",
            "RetroArch now runs “%1” (CRC-32 %2), not the game whose values were shown "
            "(CRC-32 %3). Nothing was written; Reload (F5) reads the game running now.")
                             .arg(read.state.gameName, read.state.gameCrc, options.gameCrc);
        return result;
    }
    const QByteArray &now = read.state.bytes;
    // The user's edits are measured against what the edits were made on; the
    // game's own changes since then stay.
    const QByteArray &edited = options.edited.size() == now.size() ? options.edited : now;
    // The patch is applied to `edited` rather than to the fresh bytes, so a field counts as
    // changed only where the edit differs from what the user saw.
    EncodedImage encoded = patch.applyTo(edited);
    if (!encoded.ok()) {
        result.outcome = SaveStateOutcome::ValueRefused;
        result.message = QCoreApplication::translate("StateFile", "Nothing was saved. %1")
                             .arg(encoded.refusal);
        return result;
    }
    const std::vector<ByteRange> changes = changedFields(options.size, edited, encoded.image);
    result.before = now;
    // `after` starts as the fresh read and takes only the changed fields from the patched image,
    // so a field that the game changed meanwhile and the user left alone keeps the game's new
    // bytes.
    result.after = now;
    for (const ByteRange &change : changes)
        result.after.replace(change.offset, change.length,
            QByteArrayView(encoded.image).sliced(change.offset, change.length).toByteArray());
    // For Unchanged and for a trial run, `before` and `after` are already filled, so both can be
    // shown.
    if (changes.empty()) {
        result.outcome = SaveStateOutcome::Unchanged;
        return result;
    }
    if (options.dryRun) {
        result.outcome = SaveStateOutcome::WouldSave;
        return result;
    }
    RunningGame &game = *read.game;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const ByteRange &change = changes[k];
        const QString problem = game.write(
            change.offset - kZsnesWorkRamOffset, result.after.sliced(change.offset, change.length));
        if (problem.isEmpty())
            continue;
        // What took before this write is put back as the game held it.
        for (std::size_t j = 0; j < k; ++j) {
            // Each earlier change is written back with the bytes read at the start of this Save;
            // the results of these writes are not checked.
            const ByteRange &done = changes[j];
            (void)game.write(
                done.offset - kZsnesWorkRamOffset, now.sliced(done.offset, done.length));
        }
        result.outcome = SaveStateOutcome::WriteFailed;
        result.message
            = QCoreApplication::translate("GameState", "%1 Nothing was saved.").arg(problem);
        result.after = now;
        return result;
    }
    result.outcome = SaveStateOutcome::Saved;
    return result;
}

} // namespace Common
