#pragma once

#include "common/test_support/fake_game.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QString>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

// A fake RetroArch for the tests: a UDP socket on 127.0.0.1, on a thread of
// its own (so that a program started by the test can talk to it as well),
// that answers the network commands as RetroArch 1.14 with Debian's
// bsnes-mercury core does, over a work RAM that holds the samples' pattern;
// or with one of the faults a real one, or a network, may show.
namespace TestSupport {

class FakeRetroArch final : public FakeGame {
public:
    enum class Fault {
        None,
        Silent,          // answers nothing
        OtherPort,       // answers from another socket than the one asked
        WrongAddress,    // a read's reply echoes another address
        OneByteShort,    // a read's reply carries one byte fewer than asked
        OneByteLong,     // one byte more
        NonHex,          // one byte of a read's reply is not hex
        NoMemoryMap,     // READ/WRITE_CORE_MEMORY: "-1 no memory map defined"; CORE_RAM works
        NoMemory,        // "no memory map defined", and READ_CORE_RAM "-1"
        Contentless,     // GET_STATUS CONTENTLESS
        OtherConsole,    // a Game Boy game is loaded
        ZerosBuffer,     // no memory map; READ_CORE_RAM reads a buffer of zeros that writes land in
        WriteNotTaken,   // WRITE_CORE_MEMORY says it wrote, and the game keeps its bytes
        MalformedStatus, // GET_STATUS answers something no RetroArch says
        SilentAfterWrite, // gone after its first write and the read that checks it
    };

    explicit FakeRetroArch(Fault fault = Fault::None)
        : FakeGame(QStringLiteral("retroarch"))
        , m_fault(fault)
        , m_buffer(m_workRam.size(), '\0')
    {
        std::promise<quint16> bound;
        std::future<quint16> port = bound.get_future();
        m_thread = std::thread([this, &bound] { serve(bound); });
        m_port = port.get();
    }
    ~FakeRetroArch() override
    {
        m_stop = true;
        m_thread.join();
    }
    FakeRetroArch(const FakeRetroArch &) = delete;
    FakeRetroArch &operator=(const FakeRetroArch &) = delete;

    // The player loads another game of the console: GET_STATUS names it,
    // with another CRC-32, from now on.
    void loadAnotherGame(const QString &name) override
    {
        loadAnotherStatus("GET_STATUS PLAYING super_nes," + name.toUtf8() + ",crc32=12345678\n");
    }
    // GET_STATUS answers this from now on.
    void loadAnotherStatus(const QByteArray &statusReply)
    {
        const std::lock_guard lock(m_mutex);
        m_status = statusReply;
    }
    // RetroArch busy with its frame: each write is answered only this long
    // after it came.
    void setWriteDelay(std::chrono::milliseconds delay) { m_writeDelay = delay; }
    // Every command received, in order.
    [[nodiscard]] QList<QByteArray> commands() const
    {
        const std::lock_guard lock(m_mutex);
        return m_commands;
    }
    [[nodiscard]] QStringList requests() const override
    {
        QStringList texts;
        for (const QByteArray &command : commands())
            texts << QString::fromLatin1(command);
        return texts;
    }
    [[nodiscard]] int writes() const override
    {
        const std::lock_guard lock(m_mutex);
        int count = 0;
        for (const QByteArray &command : m_commands)
            count += command.startsWith("WRITE_") ? 1 : 0;
        return count;
    }

private:
    // The sockets live on the thread that uses them, which waits on them
    // without an event loop.
    void serve(std::promise<quint16> &bound)
    {
        QUdpSocket socket;
        QUdpSocket other;
        socket.bind(QHostAddress::LocalHost, 0);
        if (m_fault == Fault::OtherPort)
            other.bind(QHostAddress::LocalHost, 0);
        bound.set_value(socket.localPort());
        while (!m_stop) {
            if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(20))
                continue;
            const QNetworkDatagram datagram = socket.receiveDatagram();
            if (!datagram.isValid())
                continue;
            const QByteArray command = datagram.data();
            if (command.startsWith("WRITE_"))
                std::this_thread::sleep_for(m_writeDelay.load());
            if (m_silent)
                continue; // gone: nothing it is sent reaches the game
            const QByteArray reply = answer(command);
            if (reply.isNull() || m_fault == Fault::Silent)
                continue;
            QUdpSocket &from = m_fault == Fault::OtherPort ? other : socket;
            from.writeDatagram(reply, datagram.senderAddress(), quint16(datagram.senderPort()));
        }
    }

    static QByteArray hexOf(const QByteArray &bytes) { return bytes.toHex(' ').toUpper(); }

    // RetroArch's reply to one command; a null array for none.
    QByteArray answer(const QByteArray &command)
    {
        const std::lock_guard lock(m_mutex);
        m_commands << command;
        const QList<QByteArray> words = command.split(' ');
        const QByteArray &name = words.constFirst();
        // The read that checks the first write is the last one answered.
        m_silent
            = m_fault == Fault::SilentAfterWrite && name.startsWith("READ_") && writesLocked() > 0;
        if (command == "VERSION")
            return "1.14.0\n";
        if (command == "GET_STATUS") {
            if (!m_status.isEmpty())
                return m_status;
            switch (m_fault) {
            case Fault::Contentless:
                return "GET_STATUS CONTENTLESS";
            case Fault::OtherConsole:
                return "GET_STATUS PLAYING game_boy,tetris,crc32=46df91ad\n";
            case Fault::MalformedStatus:
                return "GET_STATUS RUNNING\n";
            default:
                return "GET_STATUS PLAYING super_nes,t,crc32=50f476dc\n";
            }
        }
        if (words.size() < 2)
            return {};
        bool ok = false;
        const qint64 address = words[1].toLongLong(&ok, 16);
        if (!ok)
            return {}; // RetroArch answers no malformed command
        const bool coreMemory = name.endsWith("CORE_MEMORY");
        const QByteArray echo = name + ' ' + QByteArray::number(address, 16) + ' ';
        if (coreMemory
            && (m_fault == Fault::NoMemoryMap || m_fault == Fault::NoMemory
                || m_fault == Fault::ZerosBuffer || m_fault == Fault::Contentless))
            return echo + "-1 no memory map defined\n";
        if (!coreMemory && (m_fault == Fault::NoMemory || m_fault == Fault::Contentless))
            return name.startsWith("READ") ? echo + "-1\n" : QByteArray();
        QByteArray &memory = m_fault == Fault::ZerosBuffer ? m_buffer : m_workRam;
        const qint64 offset = coreMemory ? address - 0x7E0000 : address;
        if (offset < 0 || offset >= memory.size())
            return echo + "-1 no data for descriptor\n";
        if (name.startsWith("READ_")) {
            const qint64 count = std::min(words.value(2).toLongLong(), memory.size() - offset);
            QByteArray bytes = memory.mid(offset, count);
            QByteArray reply = echo + hexOf(bytes);
            switch (m_fault) {
            case Fault::WrongAddress:
                return name + ' ' + QByteArray::number(address + 1, 16) + ' ' + hexOf(bytes) + '\n';
            case Fault::OneByteShort:
                return echo + hexOf(bytes.chopped(1)) + '\n';
            case Fault::OneByteLong:
                return echo + hexOf(bytes + '\x42') + '\n';
            case Fault::NonHex:
                reply[echo.size() + 1] = 'G';
                break;
            default:
                break;
            }
            return reply + '\n';
        }
        // A write: the bytes after the address.
        QByteArray bytes;
        for (qsizetype k = 2; k < words.size(); ++k)
            bytes += static_cast<char>(words[k].toInt(nullptr, 16));
        if (m_fault != Fault::WriteNotTaken)
            memory.replace(offset, bytes.size(), bytes);
        if (!coreMemory)
            return {}; // WRITE_CORE_RAM answers nothing
        return echo + QByteArray::number(bytes.size()) + '\n';
    }

    int writesLocked() const
    {
        int count = 0;
        for (const QByteArray &command : m_commands)
            count += command.startsWith("WRITE_") ? 1 : 0;
        return count;
    }

    Fault m_fault;
    QByteArray m_buffer;
    QByteArray m_status;
    QList<QByteArray> m_commands;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_silent {false};
    std::atomic<std::chrono::milliseconds> m_writeDelay {std::chrono::milliseconds(0)};
    std::thread m_thread;
};

} // namespace TestSupport
