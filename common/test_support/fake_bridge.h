#pragma once

#include "common/test_support/fake_game.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

// A fake usb2snes bridge for the tests: a WebSocket server (Boost.Beast's, as
// the editors' own client, so that it runs on Windows too) on 127.0.0.1, on
// a thread of its own, that speaks the protocol as QUsb2Snes 0.7.36 in front
// of RetroArch does (success is silent, a read's bytes come as several
// binary messages, every error closes the connection with its reason, a
// write above 674 bytes zeroes the rest of the work RAM), over a work RAM
// that holds the samples' pattern; or SNI, or a real console behind either;
// or with one of the faults a real one, or a network, may show.
namespace TestSupport {

class FakeBridge final : public FakeGame {
public:
    // What runs behind it: AppVersion and Info's device kind.
    enum class Behind {
        RetroArch,        // QUsb2Snes in front of RetroArch
        QUsb2SnesConsole, // QUsb2Snes in front of an SD2SNES: writes reach only the cartridge's
                          // copy
        SniConsole,       // SNI in front of an FXPak Pro: writes reach the console
    };
    enum class Fault {
        None,
        Silent,             // accepts the connection, answers nothing
        NoDevice,           // DeviceList stays empty
        ShortRead,          // a read's bytes one short
        LongRead,           // one byte more
        TextForBytes,       // a read answered with a text message
        CloseMidRead,       // half the bytes, then the connection closed
        Zeros,              // the work RAM reads as zeros
        WriteNotTaken,      // PutAddress ignored
        BadResults,         // DeviceList answers what no bridge says
        ShortInfo,          // Info names no game
        CloseOnWrite,       // PutAddress closes the connection ("Error in device protocol")
        CloseOnSecondWrite, // the first PutAddress is written, the second closes the connection
        ExtraBytes,         // after a read's bytes, one more binary message of one byte
        Untrusted, // every connection closed "Not in trusted origin", as QUsb2Snes does for a
                   // page whose address its user has not allowed
    };

    explicit FakeBridge(Fault fault = Fault::None, Behind behind = Behind::RetroArch);
    ~FakeBridge() override;
    FakeBridge(const FakeBridge &) = delete;
    FakeBridge &operator=(const FakeBridge &) = delete;

    // The game writes its work RAM, which the cartridge's copy sees too.
    void poke(qsizetype offset, const QByteArray &bytes) override
    {
        FakeGame::poke(offset, bytes);
        const std::lock_guard lock(m_mutex);
        m_mirror.replace(offset, bytes.size(), bytes);
    }
    // The devices DeviceList names; the first `emptyAnswers` asks get none.
    void setDevices(const QStringList &devices, int emptyAnswers = 0)
    {
        const std::lock_guard lock(m_mutex);
        m_devices = devices;
        m_emptyAnswers = emptyAnswers;
    }
    // The player loads another game: Info names it from now on.
    void loadAnotherGame(const QString &game) override
    {
        const std::lock_guard lock(m_mutex);
        m_game = game;
    }
    // The user of QUsb2Snes allows a page's address ("http://127.0.0.1:8765"):
    // its connections are taken from now on. Without an Origin header, or
    // with "http://localhost", a connection always is.
    void trust(const QString &origin)
    {
        const std::lock_guard lock(m_mutex);
        m_trusted << origin;
    }
    // Each read is answered only this long after it came.
    void setReadDelay(std::chrono::milliseconds delay) { m_readDelay = delay; }
    // Every request, as "Opcode OPERAND OPERAND", in order.
    [[nodiscard]] QStringList requests() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }
    [[nodiscard]] int writes() const override
    {
        return static_cast<int>(requests().filter(QStringLiteral("PutAddress")).size());
    }
    // The Origin header of the last connection.
    [[nodiscard]] QString origin() const
    {
        const std::lock_guard lock(m_mutex);
        return m_origin;
    }

private:
    struct Pending {
        qint64 offset = -1;
        qint64 size = 0;
        QByteArray bytes;
    };
    class Client;
    class Server;
    friend class Server;

    void request(Client &client, QString &attached, Pending &pending, const QString &text);
    void answerRead(Client &client, QByteArray bytes);
    void put(Client &client, Pending &pending, const QByteArray &bytes);

    Fault m_fault;
    Behind m_behind;
    QByteArray m_mirror; // behind QUsb2Snes, a cartridge's copy of the console's work RAM
    QStringList m_devices;
    int m_emptyAnswers = 0;
    QString m_game = QStringLiteral("test-program");
    QStringList m_requests;
    QString m_origin;
    QStringList m_trusted {QStringLiteral("http://localhost")};
    std::atomic<std::chrono::milliseconds> m_readDelay {std::chrono::milliseconds(0)};
    std::unique_ptr<Server> m_server;
};

} // namespace TestSupport
