#include "common/core/game_source.h"

#include "common/console.h"
#include "common/core/game_address.h"
#include "common/formats/state_format.h"
#include "common/live/game_channel.h"
#include "common/live/retroarch_channel.h"
#include "common/live/usb2snes_channel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Common {
namespace {

// The channel of each way to reach a game (game_address.cpp's rows), by its
// scheme.
struct ChannelOfScheme {
    const char *scheme;
    std::unique_ptr<GameChannel> (*channel)(const ChannelEndpoint &endpoint);
};
constexpr ChannelOfScheme kChannels[] = {
    {"retroarch", &retroArchChannel},
    {"usb2snes", &usb2snesChannel},
};

// The channel that talks to the game at `address`, told where it is.
std::unique_ptr<GameChannel> channelTo(const GameAddress &address)
{
    const ChannelEndpoint endpoint {QString::fromLatin1(address.scheme->scheme), address.host,
        address.port, address.device, address.place()};
    for (const ChannelOfScheme &row : kChannels) {
        if (std::strcmp(row.scheme, address.scheme->scheme) == 0)
            return row.channel(endpoint);
    }
    Q_UNREACHABLE();
}

// Fields closer than this are read in one request rather than two.
constexpr qint64 kJoinGap = 256;

// The fields, in the image's offsets, sorted and with overlapping or touching
// ones (closer than `gap`) joined.
std::vector<ByteRange> joined(std::vector<ByteRange> ranges, qint64 gap)
{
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

std::vector<ByteRange> fieldsOf(const StateSize &size)
{
    if (!size.fields.empty())
        return size.fields;
    if (size.minimum <= kZsnesWorkRamOffset)
        return {};
    return {{kZsnesWorkRamOffset, static_cast<qsizetype>(size.minimum - kZsnesWorkRamOffset)}};
}

qint64 imageSizeOf(const StateSize &size)
{
    qint64 end = size.minimum;
    for (const ByteRange &field : size.fields)
        end = std::max<qint64>(end, field.offset + field.length);
    return end;
}

// Whether a field's range lies in the work RAM.
bool inWorkRam(const ByteRange &range)
{
    return range.offset >= kZsnesWorkRamOffset
        && range.offset + range.length <= kZsnesWorkRamOffset + kWorkRamSize;
}

// The fields a Save writes into the game, joined where they touch: those the
// values change against the image last shown (what a Save writes into a file
// of that work RAM), but not one the user left alone whose bytes the game
// changed meanwhile: that one stays the game's. `leftAlone` is the image as
// shown with the values as shown written in, so that a value shown clamped
// is no edit of the user's.
std::vector<ByteRange> fieldsToWrite(const StateSize &size, const QByteArray &shown,
    const QByteArray &now, const QByteArray &leftAlone, const QByteArray &onShown)
{
    std::vector<ByteRange> written;
    for (const ByteRange &field : fieldsOf(size)) {
        const qsizetype end = field.offset + field.length;
        if (!inWorkRam(field) || end > shown.size() || end > now.size() || end > leftAlone.size()
            || end > onShown.size())
            continue;
        const auto bytes = [&field](const QByteArray &image) {
            return QByteArrayView(image).sliced(field.offset, field.length);
        };
        const bool changes = bytes(onShown) != bytes(shown);
        const bool edited = bytes(onShown) != bytes(leftAlone);
        const bool gameChanged = bytes(now) != bytes(shown);
        if (changes && (edited || !gameChanged))
            written.push_back(field);
    }
    return joined(std::move(written), 0);
}

// What a read of the game gives: the image, or why not, and the channel
// it came through, still connected.
struct GameRead {
    StateImage state;
    std::unique_ptr<GameChannel> channel;
};

Failure gameFailure(GameFailure kind, const Phrase &detail)
{
    Failure failure;
    failure.kind = kind;
    failure.detail = detail;
    return failure;
}

// Why `length` bytes from `offset` are not all work RAM, or none.
Failure outsideWorkRam(qint64 offset, qint64 length)
{
    if (offset >= 0 && length >= 0 && offset + length <= kWorkRamSize)
        return {};
    Failure failure = gameFailure(GameFailure::OutsideWorkRam, {});
    failure.offset = offset;
    failure.count = length;
    return failure;
}

// The length of the next piece from `at` to `end`: at most `most` bytes,
// and none across the channel's boundary.
qint64 pieceAt(qint64 at, qint64 end, qint64 most, qint64 boundary)
{
    qint64 count = std::min(most, end - at);
    if (boundary > 0)
        count = std::min(count, (at / boundary + 1) * boundary - at);
    return count;
}

// A game reached through another program, one way or another (its
// address's row of the table in game_address.cpp gives the channel and the
// words). Each read or save reaches it anew, through a channel of its own;
// what the source keeps between them is the game last read (by what tells
// it from another) and the image last shown. Everything a read and a Save
// of a running game mean is here, the same for every channel: the fields
// read in pieces the channel passes on, within the work RAM; only the fields
// a Save changes written, each piece read back; what a failed Save wrote put
// back; a field the game changed meanwhile kept; another game refused.
class GameSource final : public StateSource {
public:
    explicit GameSource(QString address)
        : m_location(std::move(address))
        , m_parsed(parseGameAddress(m_location))
    {
    }

    QString location() const override { return m_location; }
    Phrase name() const override { return words(&GameScheme::name).arg(m_gameName, m_device); }
    Phrase title(const QString &caption) const override
    {
        return words(&GameScheme::title)
            .arg(caption, m_gameName, m_device, m_parsed.address.hostAndPort());
    }
    std::optional<Phrase> description() const override { return m_description; }
    bool isFile() const override { return false; }
    bool keepsBackup() const override { return false; }
    bool waitsOnAnotherProgram() const override { return true; }
    Phrase waitingFor() const override
    {
        return PHRASE("GameSource", "Waiting for %1…")
            .arg(
                m_parsed.address.scheme != nullptr ? m_parsed.address.place() : Phrase(m_location));
    }

    Phrase chooseTitle() const override { return words(&GameScheme::chooseTitle); }
    Phrase chooseQuestion(int count) const override
    {
        return words(&GameScheme::chooseQuestion)
            .arg(m_parsed.address.hostAndPort(), QString::number(count));
    }
    std::unique_ptr<StateSource> narrowedTo(const QString &choice) const override
    {
        if (m_parsed.address.scheme == nullptr)
            return nullptr;
        GameAddress address = m_parsed.address;
        address.device = choice;
        return gameSource(address.text());
    }

    StateImage read(const StateSize &size, ReadFor /*purpose*/) override
    {
        GameRead read = readGame(size);
        if (!read.state.failed()) {
            remember(*read.channel);
            m_shown = read.state.bytes;
        }
        read.state.failure.path = m_location;
        return std::move(read.state);
    }

    SaveResult save(const ImagePatch &patch, const SaveOptions &options) override;

private:
    // A text of the address's row, in the user's language; empty where the
    // row has none, or the address names no row.
    Phrase words(const char *GameScheme::*text) const
    {
        const GameScheme *row = m_parsed.address.scheme;
        if (row == nullptr || row->*text == nullptr)
            return {};
        return Phrase("GameAddress", row->*text);
    }
    GameRead readGame(const StateSize &size);
    SaveResult saveInto(const ImagePatch &patch, const SaveOptions &options);
    [[nodiscard]] static GameChannel::Bytes readWorkRam(
        GameChannel &channel, qint64 offset, qint64 length);
    [[nodiscard]] static Failure writeWorkRam(
        GameChannel &channel, qint64 offset, const QByteArray &bytes);
    // The game just read becomes the one shown.
    void remember(const GameChannel &channel);

    QString m_location;
    ParsedGameAddress m_parsed;
    // The game last read: its name, the device that runs it, what tells it
    // from another game, and all of it in words.
    QString m_gameName;
    QString m_device;
    QString m_identity;
    std::optional<Phrase> m_description;
    // The image as last read or saved: what the user's edits are measured
    // against, so that a value the game changed since stays the game's.
    QByteArray m_shown;
};

GameRead GameSource::readGame(const StateSize &size)
{
    GameRead read;
    if (!m_parsed.problem.isEmpty()) {
        read.state.failure = gameFailure(GameFailure::NoAddress, m_parsed.problem);
        return read;
    }
    read.channel = channelTo(m_parsed.address);
    GameChannel &game = *read.channel;
    if (Failure problem = game.connect(); problem.failed()) {
        read.state.failure = std::move(problem);
        read.state.entries = game.choices();
        return read;
    }
    QByteArray image(static_cast<qsizetype>(imageSizeOf(size)), '\0');
    bool anyByte = false;
    for (const ByteRange &range : joined(fieldsOf(size), kJoinGap)) {
        if (!inWorkRam(range))
            continue; // nothing of the game lies there: it stays zeros
        GameChannel::Bytes bytes
            = readWorkRam(game, range.offset - kZsnesWorkRamOffset, range.length);
        if (bytes.failure.failed()) {
            read.state.failure = std::move(bytes.failure);
            return read;
        }
        anyByte = anyByte || bytes.bytes.count('\0') != bytes.bytes.size();
        image.replace(range.offset, range.length, bytes.bytes);
    }
    if (Failure problem = game.confirmReads(); problem.failed()) {
        read.state.failure = std::move(problem);
        return read;
    }
    if (!anyByte && !fieldsOf(size).empty()) {
        read.state.failure = game.onlyZeros();
        return read;
    }
    read.state.bytes = std::move(image);
    return read;
}

GameChannel::Bytes GameSource::readWorkRam(GameChannel &channel, qint64 offset, qint64 length)
{
    GameChannel::Bytes result;
    result.failure = outsideWorkRam(offset, length);
    if (result.failure.failed())
        return result;
    const GameChannel::Limits limits = channel.limits();
    result.bytes.reserve(static_cast<qsizetype>(length));
    for (qint64 at = offset; at < offset + length;) {
        const qint64 count = pieceAt(at, offset + length, limits.readPiece, limits.boundary);
        GameChannel::Bytes piece = channel.readPiece(at, count);
        if (piece.failure.failed())
            return piece;
        // Each channel checks its replies; a piece of another length would
        // still shift every byte after it.
        if (piece.bytes.size() != count) {
            result.bytes.clear();
            result.failure = gameFailure(GameFailure::UntrustworthyReply, {});
            result.failure.size = piece.bytes.size();
            result.failure.offset = at;
            result.failure.count = count;
            return result;
        }
        result.bytes += piece.bytes;
        at += count;
    }
    return result;
}

Failure GameSource::writeWorkRam(GameChannel &channel, qint64 offset, const QByteArray &bytes)
{
    if (Failure refusal = channel.writeRefusal(); refusal.failed())
        return refusal;
    if (Failure outside = outsideWorkRam(offset, bytes.size()); outside.failed())
        return outside;
    const GameChannel::Limits limits = channel.limits();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 at = offset + done;
        const auto count = static_cast<qsizetype>(
            pieceAt(at, offset + bytes.size(), limits.writePiece, limits.boundary));
        const QByteArray piece = bytes.sliced(done, count);
        if (Failure problem = channel.writePiece(at, piece); problem.failed())
            return problem;
        // A write counts as done only when the game reads back these bytes.
        const GameChannel::Bytes back = channel.readPiece(at, count);
        if (back.failure.failed())
            return back.failure;
        if (back.bytes != piece)
            return channel.notTaken(at, count);
        done += count;
    }
    return {};
}

void GameSource::remember(const GameChannel &game)
{
    m_gameName = game.gameName();
    m_device = game.device();
    m_identity = game.identity();
    m_description = game.description();
}

SaveResult GameSource::save(const ImagePatch &patch, const SaveOptions &options)
{
    SaveResult result = saveInto(patch, options);
    if (result.failure.failed())
        result.failure.path = m_location;
    return result;
}

SaveResult GameSource::saveInto(const ImagePatch &patch, const SaveOptions &options)
{
    SaveResult result;
    GameRead read = readGame(options.size);
    if (read.state.failed()) {
        result.failure = read.state.failure;
        return result;
    }
    GameChannel &game = *read.channel;
    if (Failure other = game.otherGame(m_identity); other.failed()) {
        result.failure = std::move(other);
        return result;
    }
    remember(game);
    const QByteArray &now = read.state.bytes;
    // A Save writes what it would write into a file of the work RAM last
    // shown, except where the game changed a field the user left alone.
    const QByteArray &shown = m_shown.size() == now.size() ? m_shown : now;
    const EncodedImage onShown = patch.applyTo(shown);
    const EncodedImage onNow = onShown.ok() ? patch.applyTo(now) : onShown;
    if (!onNow.ok()) {
        result.outcome = SaveStateOutcome::ValueRefused;
        result.failure.kind = SaveFailure::ValueDoesNotFit;
        result.failure.detail = onNow.refusal;
        return result;
    }
    // What the user changed is measured against the values as shown, not
    // against the bytes: a value beyond its box's range is shown clamped.
    const EncodedImage asShown
        = options.game.asShown != nullptr ? options.game.asShown->applyTo(shown) : EncodedImage {};
    const QByteArray &leftAlone
        = asShown.ok() && options.game.asShown != nullptr ? asShown.image : shown;
    const std::vector<ByteRange> changes
        = fieldsToWrite(options.size, shown, now, leftAlone, onShown.image);
    result.before = now;
    result.after = now;
    for (const ByteRange &change : changes)
        result.after.replace(change.offset, change.length,
            QByteArrayView(onNow.image).sliced(change.offset, change.length).toByteArray());
    if (result.after == now) {
        result.outcome = SaveStateOutcome::Unchanged;
        if (!options.dryRun)
            m_shown = now;
        return result;
    }
    // Where the game can be read but not written, a Save says so before
    // anything is sent, a trial run included.
    if (Failure refusal = game.writeRefusal(); refusal.failed()) {
        result.outcome = SaveStateOutcome::WriteFailed;
        result.failure = std::move(refusal);
        result.after = now;
        return result;
    }
    if (options.dryRun) {
        result.outcome = SaveStateOutcome::WouldSave;
        return result;
    }
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const ByteRange &change = changes[k];
        Failure problem = writeWorkRam(game, change.offset - kZsnesWorkRamOffset,
            result.after.sliced(change.offset, change.length));
        if (!problem.failed())
            continue;
        // What took before this write is put back as the game held it.
        bool putBack = true;
        for (std::size_t j = 0; j < k; ++j) {
            const ByteRange &done = changes[j];
            const Failure undone = writeWorkRam(
                game, done.offset - kZsnesWorkRamOffset, now.sliced(done.offset, done.length));
            putBack = !undone.failed() && putBack;
        }
        result.outcome = SaveStateOutcome::WriteFailed;
        if (putBack) {
            problem.nothingSaved = true;
            result.failure = std::move(problem);
        } else {
            // Where the game is stays named; what stopped the Save is inside.
            Failure cut = problem;
            cut.kind = GameFailure::SaveCutShort;
            cut.detail = {};
            cut.during = std::make_shared<const Failure>(std::move(problem));
            result.failure = std::move(cut);
        }
        result.after = now;
        return result;
    }
    m_shown = result.after;
    result.outcome = SaveStateOutcome::Saved;
    return result;
}

} // namespace

std::unique_ptr<StateSource> gameSource(const QString &address)
{
    return std::make_unique<GameSource>(address);
}

} // namespace Common
