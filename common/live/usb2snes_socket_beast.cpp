#include "common/live/usb2snes_socket.h"

// Asio first: on Windows it must include the socket headers before anything
// includes <windows.h>.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "common/live/host_lookup.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The desktop's WebSocket: Boost.Beast's, which builds alike for Linux and
// Windows. The socket lives on a thread of its own, which runs Asio's event
// loop for it; the caller's thread waits on what it received, with no event
// loop: nothing of the program starts in the middle of an exchange.
namespace Common::Usb2Snes {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// No message of a bridge comes near this: a read is asked for 2 KiB at most.
constexpr std::uint64_t kLargestMessage = 256 * 1024;

// What the socket's thread has received, for the caller's thread to take.
struct Inbox {
    struct Message {
        bool binary = false;
        QByteArray data;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Message> messages;
    bool open = false;
    bool closed = false;
    QString closeReason;

    void add(bool binary, const QByteArray &data)
    {
        {
            const std::lock_guard lock(mutex);
            messages.push_back({binary, data});
        }
        changed.notify_all();
    }
    void setOpen()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    void setClosed(const QString &reason)
    {
        {
            const std::lock_guard lock(mutex);
            if (!closed)
                closeReason = reason;
            closed = true;
        }
        changed.notify_all();
    }
};

// The WebSocket, on the link's own thread, which runs Asio's event loop
// for it: what arrives is handed to the inbox, what is sent waits its turn
// (a WebSocket sends one message at a time).
class Endpoint {
public:
    explicit Endpoint(std::shared_ptr<Inbox> inbox)
        : m_inbox(std::move(inbox))
        , m_work(asio::make_work_guard(m_io))
        , m_socket(m_io)
    {
        m_socket.read_message_max(kLargestMessage);
        m_thread = std::thread([this] { m_io.run(); });
    }
    ~Endpoint()
    {
        m_io.stop();
        m_thread.join();
    }
    Endpoint(const Endpoint &) = delete;
    Endpoint &operator=(const Endpoint &) = delete;

    // Connects to the first of `addresses` that answers, the host named as
    // `url` does.
    void open(const QUrl &url, const QList<QHostAddress> &addresses)
    {
        const std::string host = url.host().toStdString();
        const auto port = static_cast<unsigned short>(url.port(80));
        // The Host header: an IPv6 address goes in brackets.
        const std::string hostHeader
            = (url.host().contains(u':') ? "[" + host + "]" : host) + ":" + std::to_string(port);
        const std::string target
            = url.path().isEmpty() ? std::string("/") : url.path(QUrl::FullyEncoded).toStdString();
        std::vector<tcp::endpoint> endpoints;
        for (const QHostAddress &address : addresses) {
            error_code invalid;
            const auto ip = asio::ip::make_address(address.toString().toStdString(), invalid);
            if (!invalid)
                endpoints.emplace_back(ip, port);
        }
        asio::post(m_io,
            [this, endpoints, hostHeader, target] { connect(endpoints, hostHeader, target); });
    }
    void send(bool binary, const QByteArray &data)
    {
        asio::post(m_io, [this, binary, data] {
            m_outbox.push_back({binary, data});
            if (m_outbox.size() == 1)
                writeNext();
        });
    }
    void close()
    {
        asio::post(m_io, [this] {
            if (!m_socket.is_open()) {
                m_inbox->setClosed({});
                return;
            }
            m_socket.async_close(websocket::close_code::normal,
                [this](const error_code &) { m_inbox->setClosed({}); });
        });
    }

private:
    void connect(const std::vector<tcp::endpoint> &addresses, const std::string &hostHeader,
        const std::string &target)
    {
        asio::async_connect(m_socket.next_layer(), addresses,
            [this, hostHeader, target](const error_code &error, const tcp::endpoint &) {
                if (error)
                    return finish(error);
                // A request sent right after another would wait for the
                // bridge's acknowledgement (Nagle's algorithm): about 40 ms each.
                error_code ignored;
                m_socket.next_layer().set_option(tcp::no_delay(true), ignored);
                // No Origin header: QUsb2Snes accepts a client only without
                // one (or with that of a local page).
                m_socket.async_handshake(hostHeader, target, [this](const error_code &failed) {
                    if (failed)
                        return finish(failed);
                    m_inbox->setOpen();
                    readNext();
                });
            });
    }
    void readNext()
    {
        m_socket.async_read(m_received, [this](const error_code &error, std::size_t) {
            if (error)
                return finish(error);
            const auto data = m_received.cdata();
            m_inbox->add(!m_socket.got_text(),
                QByteArray(static_cast<const char *>(data.data()), qsizetype(data.size())));
            m_received.consume(m_received.size());
            readNext();
        });
    }
    void writeNext()
    {
        const Outgoing &next = m_outbox.front();
        m_socket.binary(next.binary);
        m_socket.async_write(asio::buffer(next.data.constData(), std::size_t(next.data.size())),
            [this](const error_code &error, std::size_t) {
                m_outbox.pop_front();
                if (error)
                    return finish(error);
                if (!m_outbox.empty())
                    writeNext();
            });
    }
    // The conversation is over: in the bridge's words when it closed it with
    // a reason, else in the system's.
    void finish(const error_code &error)
    {
        QString reason;
        if (error == websocket::error::closed)
            reason = QString::fromUtf8(
                m_socket.reason().reason.data(), qsizetype(m_socket.reason().reason.size()));
        if (reason.isEmpty())
            reason = QString::fromLocal8Bit(error.message());
        m_inbox->setClosed(reason);
    }

    struct Outgoing {
        bool binary = false;
        QByteArray data;
    };

    std::shared_ptr<Inbox> m_inbox;
    asio::io_context m_io;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    websocket::stream<tcp::socket> m_socket;
    beast::flat_buffer m_received;
    std::deque<Outgoing> m_outbox;
    std::thread m_thread;
};

class BeastSocket final : public Socket {
public:
    BeastSocket()
        : m_inbox(std::make_shared<Inbox>())
        , m_endpoint(std::make_unique<Endpoint>(m_inbox))
    {
    }
    ~BeastSocket() override
    {
        // Its thread ends with it.
        m_endpoint.reset();
    }

    Received open(const QUrl &url, Deadline deadline) override
    {
        // The name is looked up apart from Asio, whose resolver would hold
        // its thread (and so this socket's end) until the system answered.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const Live::LookedUp host
            = Live::lookUpHost(url.host(), std::max(left, std::chrono::milliseconds(0)));
        if (host.kind == Live::LookedUp::Kind::TimedOut)
            return {};
        if (host.kind == Live::LookedUp::Kind::NotFound)
            return {Received::Kind::Closed, false, {}, host.error};
        m_endpoint->open(url, host.addresses);
        std::unique_lock lock(m_inbox->mutex);
        m_inbox->changed.wait_until(
            lock, deadline, [this] { return m_inbox->open || m_inbox->closed; });
        // A bridge may close a connection as soon as it opened it (QUsb2Snes
        // does, for an address it does not trust): it opened, and the next
        // wait tells the close with its reason, however late this one woke.
        Received received;
        if (m_inbox->open) {
            received.kind = Received::Kind::Open;
        } else if (m_inbox->closed) {
            received.kind = Received::Kind::Closed;
            received.reason = m_inbox->closeReason;
        }
        return received;
    }
    void send(bool binary, const QByteArray &data) override { m_endpoint->send(binary, data); }
    Received next(Deadline deadline) override
    {
        std::unique_lock lock(m_inbox->mutex);
        m_inbox->changed.wait_until(
            lock, deadline, [this] { return !m_inbox->messages.empty() || m_inbox->closed; });
        Received received;
        if (!m_inbox->messages.empty()) {
            Inbox::Message message = std::move(m_inbox->messages.front());
            m_inbox->messages.pop_front();
            received.kind = Received::Kind::Message;
            received.binary = message.binary;
            received.data = std::move(message.data);
        } else if (m_inbox->closed) {
            received.kind = Received::Kind::Closed;
            received.reason = m_inbox->closeReason;
        }
        return received;
    }
    void close(std::chrono::milliseconds goodbye) override
    {
        m_endpoint->close();
        std::unique_lock lock(m_inbox->mutex);
        m_inbox->changed.wait_for(lock, goodbye, [this] { return m_inbox->closed; });
    }

private:
    std::shared_ptr<Inbox> m_inbox;
    std::unique_ptr<Endpoint> m_endpoint; // runs its own thread
};

} // namespace

std::unique_ptr<Socket> Socket::create()
{
    return std::make_unique<BeastSocket>();
}

void Socket::pause(std::chrono::milliseconds pause)
{
    std::this_thread::sleep_for(pause);
}

} // namespace Common::Usb2Snes
