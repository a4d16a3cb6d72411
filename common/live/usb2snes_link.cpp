#include "common/live/usb2snes_link.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QWebSocket>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Common::Usb2Snes {
namespace {

std::chrono::milliseconds g_wait {2000};

// No message of a bridge comes near this: a read is asked for 2 KiB at most.
constexpr qint64 kLargestMessage = 256 * 1024;
// How long a closing connection may take to say goodbye.
constexpr std::chrono::milliseconds kGoodbye {200};

} // namespace

// What the socket's thread has received, for the caller's thread to take.
struct Link::Inbox {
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

// The WebSocket, on the link's thread: it only hands what arrives to the inbox.
class Link::Endpoint : public QObject {
public:
    explicit Endpoint(std::shared_ptr<Inbox> inbox)
        : m_inbox(std::move(inbox))
        // No Origin header: QUsb2Snes accepts a client only without one (or
        // with that of a local page).
        , m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
    {
        m_socket->setMaxAllowedIncomingMessageSize(kLargestMessage);
        m_socket->setMaxAllowedIncomingFrameSize(kLargestMessage);
        QObject::connect(m_socket, &QWebSocket::connected, this, &Endpoint::onConnected);
        QObject::connect(m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { m_inbox->add(false, text.toUtf8()); });
        QObject::connect(m_socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &bytes) { m_inbox->add(true, bytes); });
        QObject::connect(m_socket, &QWebSocket::disconnected, this, &Endpoint::onDisconnected);
        QObject::connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
            this,
            [this](QAbstractSocket::SocketError) { m_inbox->setClosed(m_socket->errorString()); });
    }

    void open(const QUrl &url) { m_socket->open(url); }
    void sendText(const QByteArray &text) { m_socket->sendTextMessage(QString::fromUtf8(text)); }
    void sendBytes(const QByteArray &bytes) { m_socket->sendBinaryMessage(bytes); }
    void close() { m_socket->close(); }

private:
    void onConnected()
    {
        // A request sent right after another would wait for the bridge's
        // acknowledgement (Nagle's algorithm): about 40 ms each.
        if (auto *tcp = m_socket->findChild<QTcpSocket *>())
            tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_inbox->setOpen();
    }
    void onDisconnected()
    {
        QString reason = m_socket->closeReason();
        if (reason.isEmpty())
            reason = m_socket->errorString();
        m_inbox->setClosed(reason);
    }

    std::shared_ptr<Inbox> m_inbox;
    QWebSocket *m_socket;
};

void Link::setWait(std::chrono::milliseconds wait)
{
    g_wait = wait;
}

std::chrono::milliseconds Link::wait()
{
    return g_wait;
}

Link::Link()
    : m_inbox(std::make_shared<Inbox>())
    , m_endpoint(new Endpoint(m_inbox))
{
    m_endpoint->moveToThread(&m_thread);
    m_thread.start();
}

Link::~Link()
{
    Endpoint *endpoint = m_endpoint;
    QMetaObject::invokeMethod(
        endpoint, [endpoint] { endpoint->close(); }, Qt::QueuedConnection);
    {
        std::unique_lock lock(m_inbox->mutex);
        m_inbox->changed.wait_for(lock, kGoodbye, [this] { return m_inbox->closed; });
    }
    // Deleted on its own thread, which then ends.
    QMetaObject::invokeMethod(
        endpoint,
        [endpoint] {
            delete endpoint;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread.wait();
}

Reply Link::open(const QUrl &url)
{
    Endpoint *endpoint = m_endpoint;
    QMetaObject::invokeMethod(
        endpoint, [endpoint, url] { endpoint->open(url); }, Qt::QueuedConnection);
    std::unique_lock lock(m_inbox->mutex);
    m_inbox->changed.wait_for(lock, g_wait, [this] { return m_inbox->open || m_inbox->closed; });
    Reply reply;
    if (m_inbox->closed) {
        reply.kind = Reply::Kind::Closed;
        reply.reason = m_inbox->closeReason;
    } else if (m_inbox->open) {
        reply.kind = Reply::Kind::Text;
    }
    return reply;
}

void Link::send(const QByteArray &request)
{
    Endpoint *endpoint = m_endpoint;
    QMetaObject::invokeMethod(
        endpoint, [endpoint, request] { endpoint->sendText(request); }, Qt::QueuedConnection);
}

void Link::sendBytes(const QByteArray &bytes)
{
    Endpoint *endpoint = m_endpoint;
    QMetaObject::invokeMethod(
        endpoint, [endpoint, bytes] { endpoint->sendBytes(bytes); }, Qt::QueuedConnection);
}

Reply Link::text()
{
    std::unique_lock lock(m_inbox->mutex);
    m_inbox->changed.wait_for(
        lock, g_wait, [this] { return !m_inbox->messages.empty() || m_inbox->closed; });
    Reply reply;
    if (!m_inbox->messages.empty()) {
        Inbox::Message message = std::move(m_inbox->messages.front());
        m_inbox->messages.pop_front();
        reply.data = std::move(message.data);
        if (message.binary) {
            reply.kind = Reply::Kind::Unexpected;
            reply.reason = QCoreApplication::translate(
                "Usb2SnesLink", "it sent bytes where a text reply should be");
        } else {
            reply.kind = Reply::Kind::Text;
        }
    } else if (m_inbox->closed) {
        reply.kind = Reply::Kind::Closed;
        reply.reason = m_inbox->closeReason;
    }
    return reply;
}

Reply Link::bytes(qsizetype count)
{
    Reply reply;
    const auto deadline = std::chrono::steady_clock::now() + g_wait;
    std::unique_lock lock(m_inbox->mutex);
    while (reply.data.size() < count) {
        if (!m_inbox->changed.wait_until(
                lock, deadline, [this] { return !m_inbox->messages.empty() || m_inbox->closed; })) {
            reply.kind = Reply::Kind::Silent;
            if (!reply.data.isEmpty()) {
                reply.kind = Reply::Kind::Unexpected;
                reply.reason = QCoreApplication::translate(
                    "Usb2SnesLink", "it sent %1 of the %2 bytes asked, and then nothing")
                                   .arg(reply.data.size())
                                   .arg(count);
            }
            return reply;
        }
        if (m_inbox->messages.empty()) {
            reply.kind = Reply::Kind::Closed;
            reply.reason = m_inbox->closeReason;
            return reply;
        }
        Inbox::Message message = std::move(m_inbox->messages.front());
        m_inbox->messages.pop_front();
        if (!message.binary) {
            reply.kind = Reply::Kind::Unexpected;
            reply.reason = QCoreApplication::translate(
                "Usb2SnesLink", "it sent a text where bytes should be");
            reply.data = std::move(message.data);
            return reply;
        }
        reply.data += message.data;
    }
    if (reply.data.size() > count) {
        reply.kind = Reply::Kind::Unexpected;
        reply.reason
            = QCoreApplication::translate("Usb2SnesLink", "it sent %1 bytes where %2 were asked")
                  .arg(reply.data.size())
                  .arg(count);
        return reply;
    }
    reply.kind = Reply::Kind::Bytes;
    return reply;
}

} // namespace Common::Usb2Snes
