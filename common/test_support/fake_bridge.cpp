/*
 * Serves a fake usb2snes WebSocket bridge on a loopback port for tests. A Server thread accepts
 * connections; each Client reads the handshake, checks its Origin, then passes text frames to
 * request as JSON and binary frames to put as write data. Replies go back through each Client's
 * outbox, which sends frames one at a time and stops after a close. The bridge's state (origin,
 * request log, work RAM and its mirror) is guarded by m_mutex, which is released before any reply
 * is queued. The chosen Fault and Behind shape every answer: errors, short or long reads, device
 * names, version strings and write limits.
 */
#include "common/test_support/fake_bridge.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <thread>

namespace TestSupport {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

} // namespace

// One connection to the fake bridge, on the server's thread. Messages and a
// closing go out in the order asked, one at a time.
class FakeBridge::Client : public std::enable_shared_from_this<Client> {
public:
    Client(FakeBridge &bridge, tcp::socket socket)
        : m_bridge(bridge)
        , m_socket(std::move(socket))
    {
    }

    // Reads the handshake (for its Origin header), then takes the connection.
    void start()
    {
        // Each handler captures self, so the Client lives as long as some read, write or close is
        // pending, and is freed once none is left.
        auto self = shared_from_this();
        http::async_read(m_socket.next_layer(), m_received, m_handshake,
            [self](const error_code &error, std::size_t) {
                // The upgrade request is read from the raw TCP socket; on a read error the
                // connection is simply dropped.
                if (!error)
                    self->accept();
            });
    }

    void sendText(const QString &text) { queue({Outgoing::Text, text.toUtf8()}); }
    void sendBytes(const QByteArray &bytes) { queue({Outgoing::Binary, bytes}); }
    void results(const QStringList &values)
    {
        // Answers are the JSON object {"Results": [...]}, e.g. results({"a"}) sends {"Results":
        // ["a"]}.
        const QJsonObject object {{QStringLiteral("Results"), QJsonArray::fromStringList(values)}};
        sendText(QString::fromUtf8(QJsonDocument(object).toJson()));
    }
    // Every error of a bridge closes the connection with its reason.
    void fail(const QString &reason) { queue({Outgoing::Close, reason.toUtf8()}); }

private:
    // One queued frame; code is only used for a Close, whose data is the reason text.
    struct Outgoing {
        enum Kind { Text, Binary, Close } kind;
        QByteArray data;
        websocket::close_code code = websocket::close_code::normal;
    };

    void accept()
    {
        // A missing Origin header gives an empty text, which counts as allowed.
        const auto origin = m_handshake[http::field::origin];
        const QString text = QString::fromUtf8(origin.data(), qsizetype(origin.size()));
        bool trusted = true;
        {
            // The origin seen last is recorded, and the check reads the fault and trusted list
            // under the same lock.
            const std::lock_guard lock(m_bridge.m_mutex);
            m_bridge.m_origin = text;
            trusted = m_bridge.m_fault != Fault::Untrusted
                && (text.isEmpty() || m_bridge.m_trusted.contains(text));
        }
        auto self = shared_from_this();
        // The WebSocket handshake is completed with the request already read; a connection that
        // fails the check is still accepted first, so it can be closed with policy_error and a
        // reason.
        m_socket.async_accept(m_handshake, [self, trusted](const error_code &error) {
            if (error)
                return;
            if (!trusted) {
                self->queue({Outgoing::Close, QByteArrayLiteral("Not in trusted origin"),
                    websocket::close_code::policy_error});
                return;
            }
            self->readNext();
        });
    }
    void readNext()
    {
        auto self = shared_from_this();
        // Each message starts from an empty buffer, so nothing left from an earlier read carries
        // into it.
        m_received.consume(m_received.size());
        m_socket.async_read(m_received, [self](const error_code &error, std::size_t) {
            if (error)
                return;
            const auto data = self->m_received.cdata();
            const QByteArray bytes(static_cast<const char *>(data.data()), qsizetype(data.size()));
            // got_text gives the frame type of the message just read; both paths get this
            // connection's attached device and pending write.
            if (self->m_socket.got_text())
                self->m_bridge.request(
                    *self, self->m_attached, self->m_pending, QString::fromUtf8(bytes));
            else
                self->m_bridge.put(*self, self->m_pending, bytes);
            // Once a close is queued, for example by fail from request or put, no further message
            // is read.
            if (!self->m_closing)
                self->readNext();
        });
    }
    void queue(Outgoing message)
    {
        // Nothing is queued after a close; e.g. fail then results sends only the close.
        if (m_closing)
            return;
        m_closing = message.kind == Outgoing::Close;
        m_outbox.push_back(std::move(message));
        // Only the first message into an empty outbox starts sending; later ones wait for done to
        // chain them.
        if (m_outbox.size() == 1)
            sendNext();
    }
    void sendNext()
    {
        auto self = shared_from_this();
        // The reference stays valid while the write runs, because push_back on a deque keeps
        // references to existing elements and front is popped only in done.
        const Outgoing &next = m_outbox.front();
        // After an error the rest of the outbox is left unsent, and since it stays non-empty,
        // queue never restarts sending.
        const auto done = [self](const error_code &error, auto &&...) {
            self->m_outbox.pop_front();
            if (!error && !self->m_outbox.empty())
                self->sendNext();
        };
        if (next.kind == Outgoing::Close) {
            m_socket.async_close(
                websocket::close_reason(next.code,
                    beast::string_view(next.data.constData(), std::size_t(next.data.size()))),
                done);
            return;
        }
        // binary sets the frame type for this write.
        m_socket.binary(next.kind == Outgoing::Binary);
        m_socket.async_write(
            asio::buffer(next.data.constData(), std::size_t(next.data.size())), done);
    }

    FakeBridge &m_bridge;
    websocket::stream<tcp::socket> m_socket;
    beast::flat_buffer m_received;
    http::request<http::string_body> m_handshake;
    std::deque<Outgoing> m_outbox;
    // Set once a Close is queued; it stops both queue and readNext.
    bool m_closing = false;
    // Device name from a successful Attach; empty until then, and request refuses most opcodes
    // while it is empty.
    QString m_attached;
    // Write announced by PutAddress and the bytes gathered for it so far, filled by put.
    Pending m_pending;
};

// The listening socket and the thread every connection runs on.
class FakeBridge::Server {
public:
    explicit Server(FakeBridge &bridge)
        : m_bridge(bridge)
        , m_acceptor(m_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0))
    {
        // The accept is queued before run starts, so run has work and does not return at once.
        acceptNext();
        m_thread = std::thread([this] { m_io.run(); });
    }
    ~Server()
    {
        // stop ends run even with accepts and connections still pending; join waits for the thread
        // before the members are destroyed.
        m_io.stop();
        m_thread.join();
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    [[nodiscard]] quint16 port() const { return m_acceptor.local_endpoint().port(); }

private:
    void acceptNext()
    {
        m_acceptor.async_accept([this](const error_code &error, tcp::socket socket) {
            if (error)
                return;
            // Small replies are sent at once rather than held back by Nagle's algorithm.
            socket.set_option(tcp::no_delay(true));
            std::make_shared<Client>(m_bridge, std::move(socket))->start();
            // Accepting continues after each connection and stops on the first accept error.
            acceptNext();
        });
    }

    FakeBridge &m_bridge;
    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::thread m_thread;
};

// The FakeGame base is given the name usb2snes; the server is listening before the constructor
// returns, and m_port keeps its port.
FakeBridge::FakeBridge(Fault fault, Behind behind)
    : FakeGame(QStringLiteral("usb2snes"))
    , m_fault(fault)
    , m_behind(behind)
    , m_mirror(m_workRam)
{
    if (fault == Fault::Zeros)
        m_workRam.fill('\0');
    // m_mirror was copied before the fill, so it is copied again to start equal to the work RAM.
    m_mirror = m_workRam;
    // Exactly one device is listed, named after the backend.
    m_devices = {behind == Behind::RetroArch ? QStringLiteral("RetroArch Localhost")
                                             : QStringLiteral("SD2SNES COM3")};
    m_server = std::make_unique<Server>(*this);
    m_port = m_server->port();
}

FakeBridge::~FakeBridge() = default;

void FakeBridge::request(Client &client, QString &attached, Pending &pending, const QString &text)
{
    // Text that does not parse, or parses to an array or an empty object, gives an empty object.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    if (object.isEmpty())
        return; // text that is not JSON is ignored
    const QString opcode = object.value(QStringLiteral("Opcode")).toString();
    QStringList operands;
    for (const QJsonValue &operand : object.value(QStringLiteral("Operands")).toArray())
        operands << operand.toString();
    std::unique_lock lock(m_mutex);
    // Every request is logged as opcode and operands joined by spaces, e.g. "GetAddress F50010 4",
    // before any fault decides the answer.
    m_requests << (QStringList {opcode} + operands).join(u' ');
    // Silent logs requests but never answers.
    if (m_fault == Fault::Silent)
        return;
    if (opcode == QLatin1String("Name"))
        return;
    if (opcode == QLatin1String("AppVersion")) {
        lock.unlock();
        client.results({m_behind == Behind::SniConsole ? QStringLiteral("SNI-0.0.97")
                                                       : QStringLiteral("QUsb2Snes-0.7.36")});
        return;
    }
    if (opcode == QLatin1String("DeviceList")) {
        if (m_fault == Fault::BadResults) {
            lock.unlock();
            client.sendText(QStringLiteral("{\"Results\": [1, 2]}"));
            return;
        }
        QStringList devices = m_devices;
        // While m_emptyAnswers is positive, each DeviceList answer is an empty list and uses one
        // of them up.
        if (m_fault == Fault::NoDevice || m_emptyAnswers > 0) {
            --m_emptyAnswers;
            devices.clear();
        }
        lock.unlock();
        client.results(devices);
        return;
    }
    if (opcode == QLatin1String("Attach")) {
        // An Attach to a name not in m_devices closes the connection; a successful one gets no
        // reply.
        if (!m_devices.contains(operands.value(0))) {
            lock.unlock();
            client.fail(QStringLiteral("Trying to Attach to an unknow device"));
            return;
        }
        attached = operands.value(0);
        return;
    }
    // Every opcode below needs an attached device.
    if (attached.isEmpty()) {
        lock.unlock();
        client.fail(QStringLiteral("Invalid command while unattached"));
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
        // ShortInfo keeps only the first two fields.
        if (m_fault == Fault::ShortInfo)
            info = info.mid(0, 2);
        lock.unlock();
        client.results(info);
        return;
    }
    bool ok = false;
    // Address and size are hex, and the address is taken relative to 0xF50000, e.g. operands
    // F50010 and 4 give offset 16 and size 4.
    const qint64 address = operands.value(0).toLongLong(&ok, 16);
    const qint64 size = operands.value(1).toLongLong(nullptr, 16);
    const qint64 offset = address - 0xF50000;
    // Rejected are a bad address, a size of zero or less, an offset outside the work RAM, or on
    // RetroArch a size above 21827; the end of the range is not checked here.
    if (!ok || size <= 0 || offset < 0 || offset >= m_workRam.size()
        || (m_behind == Behind::RetroArch && size > 21827)) {
        lock.unlock();
        client.fail(QStringLiteral("Error in device protocol"));
        return;
    }
    // Any other opcode that passes the check above gets no reply.
    if (opcode == QLatin1String("PutAddress")) {
        // The log already holds this request, so a count of two means this is the second logged
        // request containing PutAddress.
        const bool second = m_fault == Fault::CloseOnSecondWrite
            && m_requests.filter(QStringLiteral("PutAddress")).size() == 2;
        if (m_fault == Fault::CloseOnWrite || second) {
            lock.unlock();
            client.fail(QStringLiteral("Error in device protocol"));
            return;
        }
        // No reply: the data follows as binary messages, gathered by put.
        pending = {offset, size, {}};
        return;
    }
    if (opcode == QLatin1String("GetAddress")) {
        // A read past the work RAM's end gives what there is.
        const QByteArray &memory = m_behind == Behind::QUsb2SnesConsole ? m_mirror : m_workRam;
        QByteArray bytes = memory.mid(offset, size);
        lock.unlock();
        // The delay is taken without holding m_mutex, but it holds up the server thread, so every
        // connection waits.
        std::this_thread::sleep_for(m_readDelay.load());
        answerRead(client, bytes);
    }
}

void FakeBridge::answerRead(Client &client, QByteArray bytes)
{
    // Faults that change the bytes act before the split; TextForBytes and CloseMidRead replace the
    // normal answer.
    switch (m_fault) {
    case Fault::ShortRead:
        bytes.chop(1);
        break;
    case Fault::LongRead:
        bytes += '\x42';
        break;
    case Fault::TextForBytes:
        client.results({});
        return;
    case Fault::CloseMidRead:
        // Half the bytes arrive, then the close.
        client.sendBytes(bytes.first(bytes.size() / 2));
        client.fail(QStringLiteral("Error in device protocol"));
        return;
    default:
        break;
    }
    // The protocol lets a read come as several messages: three here.
    const qsizetype third = bytes.size() / 3;
    client.sendBytes(bytes.first(third));
    client.sendBytes(bytes.sliced(third, third));
    client.sendBytes(bytes.sliced(2 * third));
    // ExtraBytes adds one byte after a complete answer.
    if (m_fault == Fault::ExtraBytes)
        client.sendBytes(QByteArray(1, '\x42'));
}

void FakeBridge::put(Client &client, Pending &pending, const QByteArray &bytes)
{
    // A negative pending offset means no PutAddress is waiting.
    if (pending.offset < 0) {
        client.fail(QStringLiteral("Binary data received while no PutAddress"));
        return;
    }
    pending.bytes += bytes;
    // An overrun closes the connection, and since reading then stops, no more data arrives for
    // this write.
    if (pending.bytes.size() > pending.size) {
        client.fail(QStringLiteral("Too much data received"));
        return;
    }
    // Until size bytes have come, the data is only gathered.
    if (pending.bytes.size() < pending.size)
        return;
    const std::lock_guard lock(m_mutex);
    // WriteNotTaken accepts the data but leaves memory unchanged.
    if (m_fault != Fault::WriteNotTaken) {
        QByteArray &memory = m_behind == Behind::QUsb2SnesConsole ? m_mirror : m_workRam;
        QByteArray written = pending.bytes;
        // RetroArch keeps about 2 KiB of a command: what lies beyond
        // 674 bytes becomes zeros, to the work RAM's end.
        if (m_behind == Behind::RetroArch && written.size() > 674)
            written = written.first(674) + QByteArray(memory.size() - pending.offset - 674, '\0');
        // The write is clipped at the memory's end, e.g. 8 bytes starting 4 bytes before the end
        // change only those 4.
        memory.replace(pending.offset,
            std::min<qsizetype>(written.size(), memory.size() - pending.offset),
            written.first(std::min<qsizetype>(written.size(), memory.size() - pending.offset)));
    }
    // pending is reset to its default, ready for the next PutAddress.
    pending = {};
}

} // namespace TestSupport
