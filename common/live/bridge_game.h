#pragma once

#include "common/live/live_game.h"
#include "common/live/usb2snes_link.h"
#include "common/live/usb2snes_reply.h"

#include <QString>
#include <QStringList>

#include <memory>

// A game behind a usb2snes bridge (QUsb2Snes, SNI): RetroArch, an emulator
// with network access, or a real console with an FXPak Pro cartridge. Its
// work RAM is read in pieces any bridge passes on and written in pieces no
// device cuts short, each write read back.
namespace Common {

// Where the bridge is, and which of its devices runs the game:
// "usb2snes://HOST[:PORT][/DEVICE]", the device percent-encoded; without a
// device, the only one the bridge lists.
struct BridgeAddress {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 23074;
    QString device;

    // "usb2snes://127.0.0.1:23074/RetroArch%20Localhost"
    [[nodiscard]] QString text() const;
    // "the usb2snes bridge at 127.0.0.1:23074", as the messages name it
    [[nodiscard]] QString inWords() const;
    // "127.0.0.1:23074"
    [[nodiscard]] QString hostAndPort() const;
};

struct ParsedBridgeAddress {
    BridgeAddress address;
    QString problem;
};
[[nodiscard]] ParsedBridgeAddress parseBridgeAddress(const QString &text);

class BridgeGame : public LiveGame {
public:
    explicit BridgeGame(const BridgeAddress &address);
    ~BridgeGame() override;

    // Name, AppVersion, DeviceList (asked again a while when empty), Attach, Info.
    [[nodiscard]] QString connect() override;
    [[nodiscard]] QStringList choices() const override { return m_choices; }
    [[nodiscard]] Bytes read(qint64 offset, qint64 length) override;
    [[nodiscard]] QString write(qint64 offset, const QByteArray &bytes) override;
    [[nodiscard]] QString confirmReads() override;
    [[nodiscard]] QString writeRefusal() const override;
    [[nodiscard]] QString onlyZeros() const override;

    [[nodiscard]] QString gameName() const override { return m_info.game; }
    [[nodiscard]] QString device() const override { return m_device; }
    [[nodiscard]] QString identity() const override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] QString otherGame(const QString &shownIdentity) const override;

private:
    // The request's one text reply, as results.
    [[nodiscard]] Usb2Snes::Results ask(const QString &opcode, const QStringList &operands = {});
    [[nodiscard]] QString chooseDevice();
    [[nodiscard]] Bytes readPiece(qint64 offset, qint64 count);
    // Why a reply was not believed, in words.
    [[nodiscard]] QString notBelieved(const QString &asked, const Usb2Snes::Reply &reply) const;
    [[nodiscard]] QString notAnswering(const QString &why) const;

    BridgeAddress m_address;
    std::unique_ptr<Usb2Snes::Link> m_link;
    QString m_problem; // the first reply not believed; nothing is asked after it
    QString m_appVersion;
    QString m_device;
    QStringList m_choices;
    Usb2Snes::Info m_info;
};

} // namespace Common
