#pragma once

#include "common/console.h"

#include "common/live/live_game.h"
#include "common/live/retroarch_link.h"
#include "common/live/retroarch_reply.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A game running in RetroArch, reached through its network commands: its
// status, and its work RAM read and written by offset (0 to 0x1FFFF, as in a
// saved state). Every problem comes back as words for the user that say what
// to do; nothing is written unless every check before it passed.
namespace Common {

// Where a running game is: "retroarch://HOST[:PORT]", "retroarch://" alone
// for RetroArch on this machine at its default port.
struct GameAddress {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 55355;

    // "retroarch://127.0.0.1:55355"
    [[nodiscard]] QString text() const;
    // "RetroArch at 127.0.0.1:55355", as the messages name it
    [[nodiscard]] QString inWords() const;
};

// The address a "retroarch://" path names, or why it names none.
struct ParsedGameAddress {
    GameAddress address;
    QString problem;
};
[[nodiscard]] ParsedGameAddress parseGameAddress(const QString &path);

class RunningGame : public LiveGame {
public:
    explicit RunningGame(const GameAddress &address);
    ~RunningGame() override;

    // Asks RetroArch for its status: an empty text when a Super Nintendo
    // game is loaded, whose status status() then gives.
    [[nodiscard]] QString connect() override;
    [[nodiscard]] const RetroArch::Status &status() const { return m_status; }
    // The commands that reached the work RAM (known after the first read).
    [[nodiscard]] RetroArch::MemoryCommands commands() const { return m_commands; }

    // In replies that fit a datagram.
    [[nodiscard]] Bytes read(qint64 offset, qint64 length) override;
    [[nodiscard]] QString write(qint64 offset, const QByteArray &bytes) override;

    // The buffer some cores hand over in place of the game's work RAM.
    [[nodiscard]] QString onlyZeros() const override;
    // RetroArch did not answer, asked twice.
    [[nodiscard]] QString notAnswering() const;

    // The content's name, its CRC-32.
    [[nodiscard]] QString gameName() const override { return m_status.content; }
    [[nodiscard]] QString identity() const override { return m_status.crc32; }
    [[nodiscard]] QString description() const override;
    [[nodiscard]] QString otherGame(const QString &shownIdentity) const override;

private:
    [[nodiscard]] Bytes readChunk(qint64 offset, int count);
    [[nodiscard]] QString chooseCommands(qint64 offset, int count, Bytes &first);
    [[nodiscard]] QString untrusted(
        const QByteArray &command, const QByteArray &reply, const QString &why) const;
    [[nodiscard]] quint32 addressOf(qint64 offset) const;

    GameAddress m_address;
    std::unique_ptr<RetroArch::Link> m_link;
    QString m_linkProblem;
    RetroArch::Status m_status;
    RetroArch::MemoryCommands m_commands = RetroArch::MemoryCommands::CoreMemory;
    bool m_commandsChosen = false;
};

} // namespace Common
