#pragma once

#include "common/test_support/emulator_states.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// A fake usb2snes bridge for the tests: a QWebSocketServer on 127.0.0.1, on
// a thread of its own, that speaks the protocol as QUsb2Snes 0.7.36 in front
// of RetroArch does (success is silent, a read's bytes come as several
// binary messages, every error closes the connection with its reason, a
// write above 674 bytes zeroes the rest of the work RAM), over a work RAM
// that holds the samples' pattern; or SNI, or a real console behind either;
// or with one of the faults a real one, or a network, may show.
namespace TestSupport {

class FakeBridge {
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
    };

    explicit FakeBridge(Fault fault = Fault::None, Behind behind = Behind::RetroArch)
        : m_fault(fault)
        , m_behind(behind)
        , m_workRam(Emulators::sampleWorkRam())
        , m_mirror(m_workRam)
    {
        if (fault == Fault::Zeros)
            m_workRam.fill('\0');
        m_mirror = m_workRam;
        m_devices = {behind == Behind::RetroArch ? QStringLiteral("RetroArch Localhost")
                                                 : QStringLiteral("SD2SNES COM3")};
        m_server
            = new QWebSocketServer(QStringLiteral("fake bridge"), QWebSocketServer::NonSecureMode);
        m_server->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_server, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    ~FakeBridge()
    {
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                delete m_server;
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        m_thread.wait();
    }
    FakeBridge(const FakeBridge &) = delete;
    FakeBridge &operator=(const FakeBridge &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString address() const
    {
        return QStringLiteral("usb2snes://127.0.0.1:%1").arg(m_port);
    }
    // The game's work RAM as it is now (the console's own, behind a cartridge).
    [[nodiscard]] QByteArray workRam() const
    {
        const std::lock_guard lock(m_mutex);
        return m_workRam;
    }
    // What the game itself writes, between the editor's read and its save.
    void poke(qsizetype offset, const QByteArray &bytes)
    {
        const std::lock_guard lock(m_mutex);
        m_workRam.replace(offset, bytes.size(), bytes);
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
    void loadAnotherGame(const QString &game)
    {
        const std::lock_guard lock(m_mutex);
        m_game = game;
    }
    // Each read is answered only this long after it came.
    void setReadDelay(std::chrono::milliseconds delay) { m_readDelay = delay; }
    // Every request, as "Opcode OPERAND OPERAND", in order.
    [[nodiscard]] QStringList requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }
    [[nodiscard]] int writes() const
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

    void listen()
    {
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QWebSocketServer::newConnection, m_server, [this] {
            while (QWebSocket *client = m_server->nextPendingConnection())
                welcome(client);
        });
    }

    void welcome(QWebSocket *client)
    {
        client->setParent(m_server);
        {
            const std::lock_guard lock(m_mutex);
            m_origin = client->origin();
        }
        if (!client->origin().isEmpty() && client->origin() != QLatin1String("http://localhost")) {
            client->close(QWebSocketProtocol::CloseCodePolicyViolated,
                QStringLiteral("Not in trusted origin"));
            return;
        }
        auto *attached = new QString;
        auto *pending = new Pending;
        QObject::connect(client, &QObject::destroyed, [attached, pending] {
            delete attached;
            delete pending;
        });
        QObject::connect(client, &QWebSocket::textMessageReceived, client,
            [this, client, attached, pending](
                const QString &text) { request(client, *attached, *pending, text); });
        QObject::connect(client, &QWebSocket::binaryMessageReceived, client,
            [this, client, pending](const QByteArray &bytes) { put(client, *pending, bytes); });
        QObject::connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
    }

    static void fail(QWebSocket *client, const QString &reason)
    {
        client->close(QWebSocketProtocol::CloseCodeNormal, reason);
    }

    void results(QWebSocket *client, const QStringList &values)
    {
        const QJsonObject object {{QStringLiteral("Results"), QJsonArray::fromStringList(values)}};
        client->sendTextMessage(QString::fromUtf8(QJsonDocument(object).toJson()));
    }

    void request(QWebSocket *client, QString &attached, Pending &pending, const QString &text)
    {
        const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
        if (object.isEmpty())
            return; // text that is not JSON is ignored
        const QString opcode = object.value(QStringLiteral("Opcode")).toString();
        QStringList operands;
        for (const QJsonValue &operand : object.value(QStringLiteral("Operands")).toArray())
            operands << operand.toString();
        std::unique_lock lock(m_mutex);
        m_requests << (QStringList {opcode} + operands).join(u' ');
        if (m_fault == Fault::Silent)
            return;
        if (opcode == QLatin1String("Name"))
            return;
        if (opcode == QLatin1String("AppVersion")) {
            lock.unlock();
            results(client,
                {m_behind == Behind::SniConsole ? QStringLiteral("SNI-0.0.97")
                                                : QStringLiteral("QUsb2Snes-0.7.36")});
            return;
        }
        if (opcode == QLatin1String("DeviceList")) {
            if (m_fault == Fault::BadResults) {
                lock.unlock();
                client->sendTextMessage(QStringLiteral("{\"Results\": [1, 2]}"));
                return;
            }
            QStringList devices = m_devices;
            if (m_fault == Fault::NoDevice || m_emptyAnswers > 0) {
                --m_emptyAnswers;
                devices.clear();
            }
            lock.unlock();
            results(client, devices);
            return;
        }
        if (opcode == QLatin1String("Attach")) {
            if (!m_devices.contains(operands.value(0))) {
                lock.unlock();
                fail(client, QStringLiteral("Trying to Attach to an unknow device"));
                return;
            }
            attached = operands.value(0);
            return;
        }
        if (attached.isEmpty()) {
            lock.unlock();
            fail(client, QStringLiteral("Invalid command while unattached"));
            return;
        }
        if (opcode == QLatin1String("Info")) {
            QStringList info;
            if (m_behind == Behind::RetroArch)
                info = {QStringLiteral("1.14.0"), QStringLiteral("RetroArch"), m_game,
                    QStringLiteral("NO_ROM_WRITE")};
            else
                info = {QStringLiteral("1.11.0"), QStringLiteral("SD2SNES"),
                    QStringLiteral("/roms/") + m_game + QStringLiteral(".sfc")};
            if (m_fault == Fault::ShortInfo)
                info = info.mid(0, 2);
            lock.unlock();
            results(client, info);
            return;
        }
        bool ok = false;
        const qint64 address = operands.value(0).toLongLong(&ok, 16);
        const qint64 size = operands.value(1).toLongLong(nullptr, 16);
        const qint64 offset = address - 0xF50000;
        if (!ok || size <= 0 || offset < 0 || offset >= m_workRam.size()
            || (m_behind == Behind::RetroArch && size > 21827)) {
            lock.unlock();
            fail(client, QStringLiteral("Error in device protocol"));
            return;
        }
        if (opcode == QLatin1String("PutAddress")) {
            const bool second = m_fault == Fault::CloseOnSecondWrite
                && m_requests.filter(QStringLiteral("PutAddress")).size() == 2;
            if (m_fault == Fault::CloseOnWrite || second) {
                lock.unlock();
                fail(client, QStringLiteral("Error in device protocol"));
                return;
            }
            pending = {offset, size, {}};
            return;
        }
        if (opcode == QLatin1String("GetAddress")) {
            // A read past the work RAM's end gives what there is.
            const QByteArray &memory = m_behind == Behind::QUsb2SnesConsole ? m_mirror : m_workRam;
            QByteArray bytes = memory.mid(offset, size);
            lock.unlock();
            std::this_thread::sleep_for(m_readDelay.load());
            answerRead(client, bytes);
        }
    }

    void answerRead(QWebSocket *client, QByteArray bytes)
    {
        switch (m_fault) {
        case Fault::ShortRead:
            bytes.chop(1);
            break;
        case Fault::LongRead:
            bytes += '\x42';
            break;
        case Fault::TextForBytes:
            results(client, {});
            return;
        case Fault::CloseMidRead:
            client->sendBinaryMessage(bytes.first(bytes.size() / 2));
            fail(client, QStringLiteral("Error in device protocol"));
            return;
        default:
            break;
        }
        // The protocol lets a read come as several messages: three here.
        const qsizetype third = bytes.size() / 3;
        client->sendBinaryMessage(bytes.first(third));
        client->sendBinaryMessage(bytes.sliced(third, third));
        client->sendBinaryMessage(bytes.sliced(2 * third));
        if (m_fault == Fault::ExtraBytes)
            client->sendBinaryMessage(QByteArray(1, '\x42'));
    }

    void put(QWebSocket *client, Pending &pending, const QByteArray &bytes)
    {
        if (pending.offset < 0) {
            fail(client, QStringLiteral("Binary data received while no PutAddress"));
            return;
        }
        pending.bytes += bytes;
        if (pending.bytes.size() > pending.size) {
            fail(client, QStringLiteral("Too much data received"));
            return;
        }
        if (pending.bytes.size() < pending.size)
            return;
        const std::lock_guard lock(m_mutex);
        if (m_fault != Fault::WriteNotTaken) {
            QByteArray &memory = m_behind == Behind::QUsb2SnesConsole ? m_mirror : m_workRam;
            QByteArray written = pending.bytes;
            // RetroArch keeps about 2 KiB of a command: what lies beyond
            // 674 bytes becomes zeros, to the work RAM's end.
            if (m_behind == Behind::RetroArch && written.size() > 674)
                written
                    = written.first(674) + QByteArray(memory.size() - pending.offset - 674, '\0');
            memory.replace(pending.offset,
                std::min<qsizetype>(written.size(), memory.size() - pending.offset),
                written.first(std::min<qsizetype>(written.size(), memory.size() - pending.offset)));
        }
        pending = {};
    }

    Fault m_fault;
    Behind m_behind;
    mutable std::mutex m_mutex;
    QByteArray m_workRam;
    QByteArray m_mirror; // behind QUsb2Snes, a cartridge's copy of the console's work RAM
    QStringList m_devices;
    int m_emptyAnswers = 0;
    QString m_game = QStringLiteral("test-program");
    QStringList m_requests;
    QString m_origin;
    std::atomic<std::chrono::milliseconds> m_readDelay {std::chrono::milliseconds(0)};
    QThread m_thread;
    QWebSocketServer *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace TestSupport
