#include "common/live/retroarch_channel.h"

#include "common/live/host_lookup.h"
#include "common/live/network_text.h"
#include "common/live/retroarch_link.h"
#include "common/live/retroarch_reply.h"

#include <QCoreApplication>

#include <optional>

namespace Common {
namespace {

using RetroArch::MemoryCommands;
using RetroArch::ReadReply;

// The most bytes one read or write asks for: its reply (three characters a
// byte) stays far below what one datagram carries, on any network.
constexpr qint64 kPiece = 4096;
// Bank $7E holds the work RAM's first 64 KiB, bank $7F the rest; a read never
// crosses from one to the other, as a core's memory map may list them apart.
constexpr qint64 kBank = 0x10000;
// The work RAM's first byte as the console's CPU addresses it ($7E:0000),
// which READ_CORE_MEMORY asks by; READ_CORE_RAM asks by offset.
constexpr quint32 kCpuWorkRamAddress = 0x7E0000;
// The system RetroArch names for a Super Nintendo core.
const QString kSuperNes = QStringLiteral("super_nes");

// What was asked so far, and this: "asked …, it answered …; asked …".
Phrase alsoAsked(const Phrase &before, const Phrase &now)
{
    return before.isEmpty() ? now : Phrase::pattern("%1; %2").arg(before, now);
}

class RetroArchChannel final : public GameChannel {
public:
    explicit RetroArchChannel(ChannelEndpoint endpoint)
        : m_endpoint(std::move(endpoint))
    {
    }

    // Asks RetroArch for its status: an empty text when a Super Nintendo
    // game is loaded.
    Failure connect() override;
    Limits limits() const override { return {kPiece, kPiece, kBank}; }
    Bytes readPiece(qint64 offset, qint64 count) override;
    Failure writePiece(qint64 offset, const QByteArray &bytes) override;

    Failure onlyZeros() const override;
    Failure notTaken(qint64 offset, qint64 count) const override;

    // The content's name, its CRC-32.
    QString gameName() const override { return m_status.content; }
    QString identity() const override { return m_status.crc32; }
    Phrase description() const override;
    Failure otherGame(const QString &shownIdentity) const override;

private:
    [[nodiscard]] Failure failed(GameFailure kind, const Phrase &detail = {}) const
    {
        return channelFailure(m_endpoint, kind, detail);
    }
    // RetroArch did not answer, asked twice.
    [[nodiscard]] Failure notAnswering() const;
    [[nodiscard]] Failure chooseCommands(qint64 offset, qint64 count, Bytes &first);
    [[nodiscard]] Failure untrusted(
        const QByteArray &command, const QByteArray &reply, const Phrase &why) const;
    [[nodiscard]] quint32 addressOf(qint64 offset) const;

    ChannelEndpoint m_endpoint;
    std::optional<RetroArch::Link> m_link;
    RetroArch::Status m_status;
    MemoryCommands m_commands = MemoryCommands::CoreMemory;
    bool m_commandsChosen = false;
};

Failure RetroArchChannel::notAnswering() const
{
    return failed(GameFailure::NotAnswering);
}

Failure RetroArchChannel::onlyZeros() const
{
    return failed(GameFailure::NotWorkRam, {});
}

Failure RetroArchChannel::notTaken(qint64 offset, qint64 count) const
{
    Failure failure = failed(GameFailure::WriteNotTaken, {});
    failure.offset = offset;
    failure.count = count;
    return failure;
}

Failure RetroArchChannel::untrusted(
    const QByteArray &command, const QByteArray &reply, const Phrase &why) const
{
    Failure failure = failed(GameFailure::UntrustworthyReply);
    failure.asked = RetroArch::quoted(command);
    failure.answer = RetroArch::quoted(reply);
    failure.reason = why;
    return failure;
}

Phrase RetroArchChannel::description() const
{
    return PHRASE(
        "RetroArchChannel", "a game running in %1: “%2” (%3, CRC-32 %4), its work RAM read with %5")
        .arg(m_endpoint.place, m_status.content, m_status.system, m_status.crc32,
            m_commands == MemoryCommands::CoreMemory ? QStringLiteral("READ_CORE_MEMORY")
                                                     : QStringLiteral("READ_CORE_RAM"));
}

Failure RetroArchChannel::otherGame(const QString &shownIdentity) const
{
    if (shownIdentity.isEmpty() || shownIdentity == m_status.crc32)
        return {};
    Failure failure = failed(GameFailure::OtherGameLoaded, {});
    failure.game = m_status.content;
    failure.identity = m_status.crc32;
    failure.shownIdentity = shownIdentity;
    return failure;
}

quint32 RetroArchChannel::addressOf(qint64 offset) const
{
    return m_commands == MemoryCommands::CoreMemory
        ? kCpuWorkRamAddress + static_cast<quint32>(offset)
        : static_cast<quint32>(offset);
}

Failure RetroArchChannel::connect()
{
    // A name the user gave: looked up once, within the bound of one wait.
    const Live::LookedUp host = Live::lookUpHost(m_endpoint.host, RetroArch::Link::wait());
    switch (host.kind) {
    case Live::LookedUp::Kind::TimedOut:
        return notAnswering();
    case Live::LookedUp::Kind::NotFound: {
        Failure failure = failed(GameFailure::HostNotFound);
        failure.reason = host.error;
        return failure;
    }
    case Live::LookedUp::Kind::Found:
        break;
    }
    m_link.emplace(host.addresses.constFirst(), m_endpoint.port);
    const QByteArray command = QByteArrayLiteral("GET_STATUS");
    const std::optional<QByteArray> reply = m_link->ask(command);
    if (!reply)
        return notAnswering();
    m_status = RetroArch::parseStatus(*reply);
    if (!m_status.problem.isEmpty())
        return untrusted(command, *reply, m_status.problem);
    if (m_status.game == RetroArch::Status::Game::None) {
        return failed(GameFailure::NoGame);
    }
    if (m_status.system != kSuperNes) {
        Failure failure = failed(GameFailure::OtherConsole);
        failure.game = m_status.content;
        failure.system = m_status.system;
        return failure;
    }
    return {};
}

GameChannel::Bytes RetroArchChannel::readPiece(qint64 offset, qint64 count)
{
    Bytes result;
    if (!m_link) {
        result.failure = notAnswering();
        return result;
    }
    if (!m_commandsChosen) {
        result.failure = chooseCommands(offset, count, result);
        return result;
    }
    const QByteArray command
        = RetroArch::readCommand(m_commands, addressOf(offset), static_cast<int>(count));
    const std::optional<QByteArray> reply = m_link->ask(command);
    if (!reply) {
        result.failure = notAnswering();
        return result;
    }
    const ReadReply parsed
        = RetroArch::parseRead(*reply, m_commands, addressOf(offset), static_cast<int>(count));
    switch (parsed.kind) {
    case ReadReply::Kind::Bytes:
        result.bytes = parsed.bytes;
        break;
    case ReadReply::Kind::Refused:
        result.failure = untrusted(command, *reply, PHRASE("RetroArchChannel", "it read nothing"));
        break;
    case ReadReply::Kind::Malformed:
        result.failure = untrusted(command, *reply, parsed.problem);
        break;
    }
    return result;
}

Failure RetroArchChannel::chooseCommands(qint64 offset, qint64 count, Bytes &first)
{
    // READ_CORE_MEMORY where the core publishes its memory map; the older
    // READ_CORE_RAM where it only hands RetroArch its work RAM.
    Phrase asked;
    bool anyAnswer = false;
    for (const MemoryCommands commands : {MemoryCommands::CoreMemory, MemoryCommands::CoreRam}) {
        m_commands = commands;
        const QByteArray command
            = RetroArch::readCommand(commands, addressOf(offset), static_cast<int>(count));
        const std::optional<QByteArray> reply = m_link->ask(command);
        if (!reply) {
            asked = alsoAsked(asked,
                PHRASE("RetroArchChannel", "asked “%1”, it did not answer")
                    .arg(RetroArch::quoted(command)));
            continue;
        }
        anyAnswer = true;
        const ReadReply parsed
            = RetroArch::parseRead(*reply, commands, addressOf(offset), static_cast<int>(count));
        switch (parsed.kind) {
        case ReadReply::Kind::Bytes:
            m_commandsChosen = true;
            first.bytes = parsed.bytes;
            return {};
        case ReadReply::Kind::Refused:
            asked = alsoAsked(asked,
                PHRASE("RetroArchChannel", "asked “%1”, it answered “%2”")
                    .arg(RetroArch::quoted(command), RetroArch::quoted(*reply)));
            break;
        case ReadReply::Kind::Malformed:
            return untrusted(command, *reply, parsed.problem);
        }
    }
    // Silence to both: RetroArch is gone, or this build knows neither command.
    if (!anyAnswer)
        return notAnswering();
    Failure failure = failed(GameFailure::MemoryNotReadable);
    failure.reason = asked;
    return failure;
}

Failure RetroArchChannel::writePiece(qint64 offset, const QByteArray &bytes)
{
    if (!m_link || !m_commandsChosen)
        return notAnswering();
    const QByteArray command = RetroArch::writeCommand(m_commands, addressOf(offset), bytes);
    if (m_commands == MemoryCommands::CoreRam) {
        // WRITE_CORE_RAM answers nothing: the read after it tells whether it took.
        m_link->tell(command);
        return {};
    }
    const std::optional<QByteArray> reply = m_link->ask(command);
    if (!reply)
        return notAnswering();
    const RetroArch::WriteReply written = RetroArch::parseWrite(*reply, addressOf(offset));
    if (!written.problem.isEmpty())
        return untrusted(command, *reply, written.problem);
    return {};
}

} // namespace

std::unique_ptr<GameChannel> retroArchChannel(const ChannelEndpoint &endpoint)
{
    return std::make_unique<RetroArchChannel>(endpoint);
}

} // namespace Common
