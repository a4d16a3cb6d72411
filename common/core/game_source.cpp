#include "common/core/game_source.h"

#include "common/formats/state_format.h"
#include "common/live/bridge_game.h"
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
    return {{kZsnesWorkRamOffset, size.minimum - kZsnesWorkRamOffset}};
}

qint64 imageSizeOf(const StateSize &size)
{
    qint64 end = size.minimum;
    for (const ByteRange &field : size.fields)
        end = std::max(end, field.offset + field.length);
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

// What a read of the game gives: the image, or why not, and the game asked.
struct GameRead {
    StateImage state;
    std::unique_ptr<LiveGame> game;
};

// A game reached through another program. Each read or save reaches it
// anew; what the source keeps between them is the game last read (by what
// tells it from another) and the image last shown.
class GameSource : public StateSource {
public:
    QString location() const override { return m_address; }
    QString description() const override { return m_description; }
    bool keepsBackup() const override { return false; }
    QString waitingFor() const override
    {
        return QCoreApplication::translate("GameState", "Waiting for %1…").arg(addressInWords());
    }

    StateImage read(const StateSize &size, ReadFor /*purpose*/) override
    {
        GameRead read = readGame(size);
        if (read.state.error.isEmpty()) {
            remember(*read.game);
            m_shown = read.state.bytes;
        }
        return std::move(read.state);
    }

    SaveResult save(const ImagePatch &patch, const SaveOptions &options) override;

protected:
    explicit GameSource(QString address)
        : m_address(std::move(address))
    {
    }
    // The game the address names, not yet reached, or why it names none.
    [[nodiscard]] virtual QString addressProblem() const = 0;
    // "RetroArch at 127.0.0.1:55355", as the status bar names it.
    [[nodiscard]] virtual QString addressInWords() const = 0;
    [[nodiscard]] virtual std::unique_ptr<LiveGame> newGame() const = 0;

    [[nodiscard]] const QString &gameName() const { return m_gameName; }
    [[nodiscard]] const QString &device() const { return m_device; }

private:
    GameRead readGame(const StateSize &size);
    // The game just read becomes the one shown.
    void remember(const LiveGame &game);

    QString m_address;
    // The game last read: its name, the device that runs it, what tells it
    // from another game, and all of it in words.
    QString m_gameName;
    QString m_device;
    QString m_identity;
    QString m_description;
    // The image as last read or saved: what the user's edits are measured
    // against, so that a value the game changed since stays the game's.
    QByteArray m_shown;
};

GameRead GameSource::readGame(const StateSize &size)
{
    GameRead read;
    if (QString problem = addressProblem(); !problem.isEmpty()) {
        read.state.error = std::move(problem);
        return read;
    }
    read.game = newGame();
    LiveGame &game = *read.game;
    if (QString problem = game.connect(); !problem.isEmpty()) {
        read.state.error = std::move(problem);
        read.state.entries = game.choices();
        return read;
    }
    QByteArray image(imageSizeOf(size), '\0');
    bool anyByte = false;
    for (const ByteRange &range : joined(fieldsOf(size), kJoinGap)) {
        if (!inWorkRam(range))
            continue; // nothing of the game lies there: it stays zeros
        LiveGame::Bytes bytes = game.read(range.offset - kZsnesWorkRamOffset, range.length);
        if (!bytes.error.isEmpty()) {
            read.state.error = std::move(bytes.error);
            return read;
        }
        anyByte = anyByte || bytes.bytes.count('\0') != bytes.bytes.size();
        image.replace(range.offset, range.length, bytes.bytes);
    }
    if (QString problem = game.confirmReads(); !problem.isEmpty()) {
        read.state.error = std::move(problem);
        return read;
    }
    if (!anyByte && !fieldsOf(size).empty()) {
        read.state.error = game.onlyZeros();
        return read;
    }
    read.state.bytes = std::move(image);
    return read;
}

void GameSource::remember(const LiveGame &game)
{
    m_gameName = game.gameName();
    m_device = game.device();
    m_identity = game.identity();
    m_description = game.description();
}

SaveResult GameSource::save(const ImagePatch &patch, const SaveOptions &options)
{
    SaveResult result;
    GameRead read = readGame(options.size);
    if (!read.state.error.isEmpty()) {
        result.message = read.state.error;
        return result;
    }
    LiveGame &game = *read.game;
    if (QString other = game.otherGame(m_identity); !other.isEmpty()) {
        result.message = std::move(other);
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
        result.message
            = QCoreApplication::translate("StateFile", "Nothing was saved. %1").arg(onNow.refusal);
        return result;
    }
    // What the user changed is measured against the values as shown, not
    // against the bytes: a value beyond its box's range is shown clamped.
    const EncodedImage asShown
        = options.asShown != nullptr ? options.asShown->applyTo(shown) : EncodedImage {};
    const QByteArray &leftAlone
        = asShown.ok() && options.asShown != nullptr ? asShown.image : shown;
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
    if (QString refusal = game.writeRefusal(); !refusal.isEmpty()) {
        result.outcome = SaveStateOutcome::WriteFailed;
        result.message = std::move(refusal);
        result.after = now;
        return result;
    }
    if (options.dryRun) {
        result.outcome = SaveStateOutcome::WouldSave;
        return result;
    }
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const ByteRange &change = changes[k];
        const QString problem = game.write(
            change.offset - kZsnesWorkRamOffset, result.after.sliced(change.offset, change.length));
        if (problem.isEmpty())
            continue;
        // What took before this write is put back as the game held it.
        bool putBack = true;
        for (std::size_t j = 0; j < k; ++j) {
            const ByteRange &done = changes[j];
            putBack = game.write(done.offset - kZsnesWorkRamOffset,
                              now.sliced(done.offset, done.length))
                          .isEmpty()
                && putBack;
        }
        result.outcome = SaveStateOutcome::WriteFailed;
        result.message = putBack
            ? QCoreApplication::translate("GameState", "%1 Nothing was saved.").arg(problem)
            : QCoreApplication::translate("GameState",
                "%1 The values written before it could not be put back: the game may hold "
                "part of this Save. Reload (F5) shows what it holds now.")
                  .arg(problem);
        result.after = now;
        return result;
    }
    m_shown = result.after;
    result.outcome = SaveStateOutcome::Saved;
    return result;
}

// The game in RetroArch, through its network commands.
class RetroArchSource final : public GameSource {
public:
    explicit RetroArchSource(const QString &address)
        : GameSource(address)
        , m_parsed(parseGameAddress(address))
    {
    }

    QString name() const override
    {
        return QCoreApplication::translate(
            "EditorWindow", "%1 in RetroArch", "a running game, by its name")
            .arg(gameName());
    }
    QString title(const QString &caption) const override
    {
        return QCoreApplication::translate(
            "EditorWindow", "%1 - %2 in RetroArch", "the window's title, the running game's name")
            .arg(caption, gameName());
    }

private:
    QString addressProblem() const override { return m_parsed.problem; }
    QString addressInWords() const override { return m_parsed.address.inWords(); }
    std::unique_ptr<LiveGame> newGame() const override
    {
        return std::make_unique<RunningGame>(m_parsed.address);
    }

    ParsedGameAddress m_parsed;
};

// The game behind a usb2snes bridge, on one of its devices.
class BridgeSource final : public GameSource {
public:
    explicit BridgeSource(const QString &address)
        : GameSource(address)
        , m_parsed(parseBridgeAddress(address))
    {
    }

    QString name() const override
    {
        return QCoreApplication::translate(
            "EditorWindow", "%1 on %2", "a game behind a usb2snes bridge: its name, the device")
            .arg(gameName(), device());
    }
    QString title(const QString &caption) const override
    {
        return QCoreApplication::translate("EditorWindow", "%1 - %2 on %3 via %4",
            "the window's title: the game behind a usb2snes bridge, its device, the bridge")
            .arg(caption, gameName(), device(), m_parsed.address.hostAndPort());
    }
    QString chooseTitle() const override
    {
        return QCoreApplication::translate("EditorWindow", "Choose a device");
    }
    QString chooseQuestion(int count) const override
    {
        return QCoreApplication::translate(
            "EditorWindow", "The usb2snes bridge at %1 lists %2 devices. Which one runs the game?")
            .arg(m_parsed.address.hostAndPort())
            .arg(count);
    }
    std::unique_ptr<StateSource> narrowedTo(const QString &choice) const override
    {
        BridgeAddress address = m_parsed.address;
        address.device = choice;
        return bridgeSource(address.text());
    }

private:
    QString addressProblem() const override { return m_parsed.problem; }
    QString addressInWords() const override { return m_parsed.address.inWords(); }
    std::unique_ptr<LiveGame> newGame() const override
    {
        return std::make_unique<BridgeGame>(m_parsed.address);
    }

    ParsedBridgeAddress m_parsed;
};

} // namespace

std::unique_ptr<StateSource> retroArchSource(const QString &address)
{
    return std::make_unique<RetroArchSource>(address);
}

std::unique_ptr<StateSource> bridgeSource(const QString &address)
{
    return std::make_unique<BridgeSource>(address);
}

} // namespace Common
