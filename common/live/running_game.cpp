/*
 * Implements LiveGame over a RetroArch::Link. connect resolves the host, opens the link and checks
 * through GET_STATUS that a Super Nintendo game is loaded; read and write then work on work-RAM
 * offsets. read splits a range into chunks of at most kChunk bytes that never cross a bank, and
 * readChunk sends each one. The first chunk a link reads goes through chooseCommands, which
 * settles m_commands; write refuses to run until that has happened. Every failure comes back as a
 * translated sentence, and an empty string means success.
 */
#include "common/live/running_game.h"

#include "common/live/network_text.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QUrl>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace Common {
namespace {

using RetroArch::MemoryCommands;
using RetroArch::ReadReply;

// The most bytes one read or write asks for: its reply (three characters a
// byte) stays far below what one datagram carries, on any network.
constexpr qint64 kChunk = 4096;
// Bank $7E holds the work RAM's first 64 KiB, bank $7F the rest; a read never
// crosses from one to the other, as a core's memory map may list them apart.
constexpr qint64 kBank = 0x10000;
// Under READ/WRITE_CORE_MEMORY, work-RAM offset 0 is console address $7E0000. addressOf adds this
// base only for that pair.
constexpr quint32 kWorkRamAddress = 0x7E0000;
// The system RetroArch names for a Super Nintendo core.
const QString kSuperNes = QStringLiteral("super_nes");

// The closing advice of each message that says the core hands over no usable memory.
QString saveAStateInstead()
{
    return QCoreApplication::translate("RunningGame",
        "Save a state in RetroArch and open that file instead, or run the game with a "
        "core that publishes its memory, such as bsnes-mercury.");
}

// The system resolver's answer for the name, or nothing when it takes longer
// than `bound`: the lookup then ends on its own thread, unwaited for.
std::optional<QHostInfo> lookUpWithin(const QString &name, std::chrono::milliseconds bound)
{
    // The promise is shared with the thread, so it outlives this function when the wait times out.
    // The detached thread then sets a value nobody reads.
    auto answer = std::make_shared<std::promise<QHostInfo>>();
    std::future<QHostInfo> future = answer->get_future();
    std::thread([name, answer] { answer->set_value(QHostInfo::fromName(name)); }).detach();
    // A resolver that hangs costs at most one wait; connect reports it as RetroArch not answering.
    if (future.wait_for(bound) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

} // namespace

QString GameAddress::text() const
{
    return QStringLiteral("retroarch://%1:%2").arg(Live::shownHost(host)).arg(port);
}

QString GameAddress::inWords() const
{
    return QCoreApplication::translate("RunningGame", "RetroArch at %1:%2")
        .arg(Live::shownHost(host))
        .arg(port);
}

ParsedGameAddress parseGameAddress(const QString &path)
{
    ParsedGameAddress parsed;
    // In strict mode QUrl flags invalid characters as errors instead of correcting them, and the
    // isValid check below then refuses the URL.
    const QUrl url(path, QUrl::StrictMode);
    const QString words = QCoreApplication::translate("RunningGame",
        "“%1” is no address of a running game: write retroarch://HOST or "
        "retroarch://HOST:PORT, such as retroarch://127.0.0.1:55355.")
                              .arg(path);
    if (url.scheme().compare(QLatin1String("retroarch"), Qt::CaseInsensitive) != 0 || !url.isValid()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery()
        || url.hasFragment() || !url.userInfo().isEmpty()) {
        parsed.problem = words;
        return parsed;
    }
    if (!url.host().isEmpty())
        parsed.address.host = url.host();
    const int port = url.port(parsed.address.port);
    if (port <= 0 || port > 65535) {
        parsed.problem = words;
        return parsed;
    }
    parsed.address.port = static_cast<quint16>(port);
    return parsed;
}

RunningGame::RunningGame(const GameAddress &address)
    : m_address(address)
{
}

RunningGame::~RunningGame() = default;

QString RunningGame::notAnswering() const
{
    return QCoreApplication::translate("RunningGame",
        "%1 is not answering. Is RetroArch running there, with its network commands on? "
        "They are off by default: turn on Settings → Network → Network Commands (or set "
        "network_cmd_enable = \"true\" in retroarch.cfg), and check that its port "
        "(network_cmd_port) is %2.")
        .arg(m_address.inWords())
        .arg(m_address.port);
}

QString RunningGame::onlyZeros() const
{
    return QCoreApplication::translate("RunningGame",
        "The core that %1 runs hands over a buffer that is not the game's work RAM: where the "
        "fields lie it reads as nothing but zeros. Nothing was read from it or written "
        "to it. %2")
        .arg(m_address.inWords(), saveAStateInstead());
}

// quoted makes the command and the reply printable and short before they go into the message.
QString RunningGame::untrusted(
    const QByteArray &command, const QByteArray &reply, const QString &why) const
{
    return QCoreApplication::translate("RunningGame",
        "%1 gave a reply that cannot be trusted: asked “%2”, it answered “%3”, and %4. "
        "Nothing was written; try again.")
        .arg(m_address.inWords(), RetroArch::quoted(command), RetroArch::quoted(reply), why);
}

QString RunningGame::description() const
{
    return QCoreApplication::translate(
        "GameState", "a game running in %1: “%2” (%3, CRC-32 %4), its work RAM read with %5")
        .arg(m_address.inWords(), m_status.content, m_status.system, m_status.crc32,
            m_commands == MemoryCommands::CoreMemory ? QStringLiteral("READ_CORE_MEMORY")
                                                     : QStringLiteral("READ_CORE_RAM"));
}

// An empty identity, or one equal to the running CRC-32, gives an empty string. The comparison is
// exact text, so the shown identity must use the lower-case form parseStatus stores.
QString RunningGame::otherGame(const QString &shownIdentity) const
{
    if (shownIdentity.isEmpty() || shownIdentity == m_status.crc32)
        return {};
    return QCoreApplication::translate("GameState",
        "RetroArch now runs “%1” (CRC-32 %2), not the game whose values were shown "
        "(CRC-32 %3). Nothing was written; Reload (F5) reads the game running now.")
        .arg(m_status.content, m_status.crc32, shownIdentity);
}

// Offset 0x0A8A gives 0x7E0A8A with the CORE_MEMORY pair and 0xA8A with the CORE_RAM pair. Offset
// 0x10000 gives 0x7F0000, the start of bank $7F.
quint32 RunningGame::addressOf(qint64 offset) const
{
    return m_commands == MemoryCommands::CoreMemory ? kWorkRamAddress + static_cast<quint32>(offset)
                                                    : static_cast<quint32>(offset);
}

QString RunningGame::connect()
{
    // The address is null when the text is not a numeric address; a null address sends the host to
    // the lookup.
    QHostAddress host(m_address.host);
    if (host.isNull()) {
        // A name the user gave: looked up once, by the system's resolver,
        // within the bound of one wait.
        const std::optional<QHostInfo> found
            = lookUpWithin(m_address.host, RetroArch::Link::wait());
        if (!found)
            return notAnswering();
        const QHostInfo &info = *found;
        if (info.addresses().isEmpty()) {
            return QCoreApplication::translate("RunningGame",
                "No machine called “%1” is found on the network (%2). Check the name in "
                "the address, or give the machine's IP address.")
                .arg(m_address.host, info.errorString());
        }
        // Only the first address the resolver lists is tried.
        host = info.addresses().constFirst();
    }
    // Each connect builds a new link, replacing any earlier one.
    m_link = std::make_unique<RetroArch::Link>(host, m_address.port);
    const QByteArray command = QByteArrayLiteral("GET_STATUS");
    const std::optional<QByteArray> reply = m_link->ask(command);
    if (!reply)
        return notAnswering();
    m_status = RetroArch::parseStatus(*reply);
    // A status with a problem came from a reply that is not a GET_STATUS reply. It is shown
    // quoted, next to the command.
    if (!m_status.problem.isEmpty())
        return untrusted(command, *reply, m_status.problem);
    // Game None with no problem is CONTENTLESS: RetroArch answers but has no content loaded.
    if (m_status.game == RetroArch::Status::Game::None) {
        return QCoreApplication::translate("RunningGame",
            "%1 has no game loaded. Load Tarnveil in RetroArch, with a core of the "
            "Super Nintendo, then try again.")
            .arg(m_address.inWords());
    }
    // Only a core reporting "super_nes" is accepted.
    if (m_status.system != kSuperNes) {
        return QCoreApplication::translate("RunningGame",
            "%1 is running “%2”, a game of another console (%3). These editors edit "
            "Tarnveil, a game of the Super Nintendo.")
            .arg(m_address.inWords(), m_status.content, m_status.system);
    }
    // Empty means connected; status() now holds the system, the content and the CRC-32.
    return {};
}

// Checks the whole range against the work RAM first. On the first chunk that fails, that chunk's
// Bytes, with its error, is returned in place of what was gathered.
RunningGame::Bytes RunningGame::read(qint64 offset, qint64 length)
{
    Bytes result;
    result.error = outsideWorkRam(offset, length);
    if (!result.error.isEmpty())
        return result;
    result.bytes.reserve(length);
    qint64 at = offset;
    while (at < offset + length) {
        // bankEnd is the end of the bank holding at. Take at = 0xFFF0 and length 0x40: bankEnd is
        // 0x10000, so the first count is min(4096, 0x40, 0x10) = 16. The next chunk starts at
        // 0x10000, in bank $7F.
        const qint64 bankEnd = (at / kBank + 1) * kBank;
        const auto count = static_cast<int>(std::min({kChunk, offset + length - at, bankEnd - at}));
        Bytes chunk = readChunk(at, count);
        if (!chunk.error.isEmpty())
            return chunk;
        result.bytes += chunk.bytes;
        at += count;
    }
    return result;
}

RunningGame::Bytes RunningGame::readChunk(qint64 offset, int count)
{
    Bytes result;
    if (!m_link) {
        result.error = notAnswering();
        return result;
    }
    // The first read of a link goes to chooseCommands, which fills result.bytes itself when a
    // command works.
    if (!m_commandsChosen) {
        result.error = chooseCommands(offset, count, result);
        return result;
    }
    const QByteArray command = RetroArch::readCommand(m_commands, addressOf(offset), count);
    const std::optional<QByteArray> reply = m_link->ask(command);
    if (!reply) {
        result.error = notAnswering();
        return result;
    }
    const ReadReply parsed = RetroArch::parseRead(*reply, m_commands, addressOf(offset), count);
    switch (parsed.kind) {
    case ReadReply::Kind::Bytes:
        result.bytes = parsed.bytes;
        break;
    // Once the commands are chosen, a refusal is reported as an untrusted reply rather than a
    // reason to try the other pair.
    case ReadReply::Kind::Refused:
        result.error = untrusted(
            command, *reply, QCoreApplication::translate("RunningGame", "it read nothing"));
        break;
    case ReadReply::Kind::Malformed:
        result.error = untrusted(command, *reply, parsed.problem);
        break;
    }
    return result;
}

// Tries READ_CORE_MEMORY first, then READ_CORE_RAM, for the same offset and count. The first pair
// that returns bytes stays in m_commands, sets m_commandsChosen and hands its bytes to first.
// Silence or a refusal moves on to the next pair, while a malformed reply stops at once. When
// neither pair works, m_commands keeps the last pair tried.
QString RunningGame::chooseCommands(qint64 offset, int count, Bytes &first)
{
    // READ_CORE_MEMORY where the core publishes its memory map; the older
    // READ_CORE_RAM where it only hands RetroArch its work RAM.
    QStringList asked;
    // Separates silence to both commands, reported as not answering, from at least one refusal,
    // reported with what each command said.
    bool anyAnswer = false;
    for (const MemoryCommands commands : {MemoryCommands::CoreMemory, MemoryCommands::CoreRam}) {
        m_commands = commands;
        const QByteArray command = RetroArch::readCommand(commands, addressOf(offset), count);
        const std::optional<QByteArray> reply = m_link->ask(command);
        if (!reply) {
            asked << QCoreApplication::translate("RunningGame", "asked “%1”, it did not answer")
                         .arg(RetroArch::quoted(command));
            continue;
        }
        anyAnswer = true;
        const ReadReply parsed = RetroArch::parseRead(*reply, commands, addressOf(offset), count);
        switch (parsed.kind) {
        case ReadReply::Kind::Bytes:
            m_commandsChosen = true;
            first.bytes = parsed.bytes;
            return {};
        case ReadReply::Kind::Refused:
            asked << QCoreApplication::translate("RunningGame", "asked “%1”, it answered “%2”")
                         .arg(RetroArch::quoted(command), RetroArch::quoted(*reply));
            break;
        case ReadReply::Kind::Malformed:
            return untrusted(command, *reply, parsed.problem);
        }
    }
    // Silence to both: RetroArch is gone, or this build knows neither command.
    if (!anyAnswer)
        return notAnswering();
    return QCoreApplication::translate(
        "RunningGame", "The core that %1 runs lets no program read the game's memory: %2. %3")
        .arg(m_address.inWords(), asked.join(QStringLiteral("; ")), saveAStateInstead());
}

// Needs a link and chosen commands, so a successful read must come first. The bytes go out in the
// same bank-bounded chunks as a read. Each piece is written, then read back, and the first failing
// piece ends the write with the earlier pieces already written.
QString RunningGame::write(qint64 offset, const QByteArray &bytes)
{
    if (!m_link || !m_commandsChosen)
        return notAnswering();
    if (QString outside = outsideWorkRam(offset, bytes.size()); !outside.isEmpty())
        return outside;
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 at = offset + done;
        const qint64 bankEnd = (at / kBank + 1) * kBank;
        const qint64 count = std::min({kChunk, bytes.size() - done, bankEnd - at});
        const QByteArray piece = bytes.sliced(done, count);
        const QByteArray command = RetroArch::writeCommand(m_commands, addressOf(at), piece);
        // Only this pair answers a write. parseWrite checks the echoed address and the decimal
        // count, and the read-back below decides whether the bytes landed.
        if (m_commands == MemoryCommands::CoreMemory) {
            const std::optional<QByteArray> reply = m_link->ask(command);
            if (!reply)
                return notAnswering();
            const RetroArch::WriteReply written = RetroArch::parseWrite(*reply, addressOf(at));
            if (!written.problem.isEmpty())
                return untrusted(command, *reply, written.problem);
        } else {
            // WRITE_CORE_RAM answers nothing: the read below tells whether it took.
            m_link->tell(command);
        }
        // Reads back exactly the piece's range with the chosen commands; a failed read returns its
        // own error.
        const Bytes back = readChunk(at, static_cast<int>(count));
        if (!back.error.isEmpty())
            return back.error;
        // Any difference, even a single byte, fails the write at this piece.
        if (back.bytes != piece) {
            return QCoreApplication::translate("RunningGame",
                "%1 did not take the write: after %2 bytes were written at offset %3 of "
                "the work RAM, the game holds other bytes there. RetroArch's achievements "
                "in hardcore mode, or a core whose memory is not the game's, keep a write "
                "from reaching the game.")
                .arg(m_address.inWords())
                .arg(count)
                .arg(QStringLiteral("0x") + QString::number(at, 16).toUpper());
        }
        done += count;
    }
    return {};
}

} // namespace Common
