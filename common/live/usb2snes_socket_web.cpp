#include "common/live/usb2snes_socket.h"

#include <emscripten.h>
#include <emscripten/websocket.h>

#include <algorithm>
#include <deque>

// The page's WebSocket: the browser's own, through Emscripten. A page has
// one thread, so a wait cannot block it: each wait suspends the program's
// stack through Asyncify (emscripten_sleep) a few milliseconds at a time,
// the browser goes on painting and delivering the socket's events meanwhile
// (the callbacks below only file them), and the wait looks again when it
// resumes. The browser says little of a failed connection (no system error
// reaches a page), so a connection that never opened is named by its close
// code alone.
namespace Common::Usb2Snes {
namespace {

// How long one look at the inbox sleeps: short against a bridge's replies
// (a read of the work RAM is some sixty exchanges), long enough that the
// browser runs in between.
constexpr unsigned kLook = 4;

class WebSocket final : public Socket {
public:
    WebSocket() = default;
    ~WebSocket() override { forget(); }
    WebSocket(const WebSocket &) = delete;
    WebSocket &operator=(const WebSocket &) = delete;

    Received open(const QUrl &url, Deadline deadline) override
    {
        if (!emscripten_websocket_is_supported())
            return closedWith(QStringLiteral("this browser has no WebSocket"));
        const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
        EmscriptenWebSocketCreateAttributes attributes;
        emscripten_websocket_init_create_attributes(&attributes);
        attributes.url = address.constData();
        attributes.protocols = nullptr;
        attributes.createOnMainThread = EM_TRUE;
        const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
        if (socket <= 0)
            return closedWith(QStringLiteral("the browser refused the address %1")
                                  .arg(QString::fromUtf8(address)));
        m_socket = socket;
        emscripten_websocket_set_onopen_callback(m_socket, this, &WebSocket::opened);
        emscripten_websocket_set_onmessage_callback(m_socket, this, &WebSocket::received);
        emscripten_websocket_set_onclose_callback(m_socket, this, &WebSocket::ended);
        waitUntil(deadline, [this] { return m_open || m_closed; });
        // Opened and closed at once (QUsb2Snes, for an address it does not
        // trust): it opened; the next wait tells the close and its reason.
        if (m_open)
            return {Received::Kind::Open, false, {}, {}};
        if (m_closed)
            return closedWith(m_closeReason);
        return {};
    }

    void send(bool binary, const QByteArray &data) override
    {
        if (m_socket <= 0 || m_closed)
            return;
        if (binary) {
            QByteArray bytes = data;
            emscripten_websocket_send_binary(
                m_socket, bytes.data(), static_cast<uint32_t>(bytes.size()));
        } else {
            emscripten_websocket_send_utf8_text(m_socket, data.constData());
        }
    }

    Received next(Deadline deadline) override
    {
        waitUntil(deadline, [this] { return !m_inbox.empty() || m_closed; });
        if (!m_inbox.empty()) {
            Received message = std::move(m_inbox.front());
            m_inbox.pop_front();
            return message;
        }
        if (m_closed)
            return closedWith(m_closeReason);
        return {};
    }

    void close(std::chrono::milliseconds goodbye) override
    {
        if (m_socket <= 0)
            return;
        if (!m_closed) {
            emscripten_websocket_close(m_socket, 1000, "");
            waitUntil(std::chrono::steady_clock::now() + goodbye, [this] { return m_closed; });
        }
        forget();
    }

private:
    static Received closedWith(const QString &reason)
    {
        return {Received::Kind::Closed, false, {}, reason};
    }

    template<typename Ready> void waitUntil(Deadline deadline, Ready ready)
    {
        while (!ready()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return;
            emscripten_sleep(std::min<unsigned>(kLook, static_cast<unsigned>(left.count())));
        }
    }

    // The browser's socket lets go of this object: no event reaches it again.
    void forget()
    {
        if (m_socket <= 0)
            return;
        if (!m_closed)
            emscripten_websocket_close(m_socket, 1000, "");
        emscripten_websocket_delete(m_socket);
        m_socket = 0;
    }

    static EM_BOOL opened(int, const EmscriptenWebSocketOpenEvent *, void *self)
    {
        static_cast<WebSocket *>(self)->m_open = true;
        return EM_TRUE;
    }

    static EM_BOOL received(int, const EmscriptenWebSocketMessageEvent *event, void *self)
    {
        // A text arrives with its terminating zero, which is not the bridge's.
        uint32_t size = event->numBytes;
        if (event->isText && size > 0)
            --size;
        Received message;
        message.kind = Received::Kind::Message;
        message.binary = !event->isText;
        message.data
            = QByteArray(reinterpret_cast<const char *>(event->data), static_cast<qsizetype>(size));
        static_cast<WebSocket *>(self)->m_inbox.push_back(std::move(message));
        return EM_TRUE;
    }

    static EM_BOOL ended(int, const EmscriptenWebSocketCloseEvent *event, void *self)
    {
        auto *socket = static_cast<WebSocket *>(self);
        socket->m_closed = true;
        socket->m_closeReason = QString::fromUtf8(event->reason);
        if (socket->m_closeReason.isEmpty())
            socket->m_closeReason = socket->m_open
                ? QStringLiteral("the connection closed (code %1)").arg(event->code)
                : QStringLiteral("the connection could not be made (code %1)").arg(event->code);
        return EM_TRUE;
    }

    EMSCRIPTEN_WEBSOCKET_T m_socket = 0;
    bool m_open = false;
    bool m_closed = false;
    QString m_closeReason;
    std::deque<Received> m_inbox;
};

} // namespace

std::unique_ptr<Socket> Socket::create()
{
    return std::make_unique<WebSocket>();
}

void Socket::pause(std::chrono::milliseconds pause)
{
    emscripten_sleep(static_cast<unsigned>(std::max<qint64>(0, pause.count())));
}

} // namespace Common::Usb2Snes
