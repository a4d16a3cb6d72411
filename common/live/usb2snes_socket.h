#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

// One WebSocket to a usb2snes bridge, as the platform gives it: Boost.Beast
// on a thread of its own on the desktop (usb2snes_socket_beast.cpp), the
// browser's own WebSocket on a page (usb2snes_socket_web.cpp). Each wait
// blocks its caller until something came or the deadline passed; the
// conversation made of it (what a reply must be) is the link's,
// usb2snes_link.cpp, the same on both.
namespace Common::Usb2Snes {

class Socket {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // What a wait came to.
    struct Received {
        enum class Kind {
            Nothing, // the deadline passed first
            Open,    // the connection is open
            Message, // `data` is the next message, `binary` or text
            Closed,  // the connection is over; `reason` is the bridge's or the system's words
        };
        Kind kind = Kind::Nothing;
        bool binary = false;
        QByteArray data;
        QString reason;
    };

    virtual ~Socket() = default;
    [[nodiscard]] static std::unique_ptr<Socket> create();

    // Opens the WebSocket at `url`, as little as the platform lets a client
    // say (no Origin header where it may), and waits until it is open.
    [[nodiscard]] virtual Received open(const QUrl &url, Deadline deadline) = 0;
    // Sends a text message or a binary one; they leave in order.
    virtual void send(bool binary, const QByteArray &data) = 0;
    // The next message received, in order; Closed once they are all taken
    // and the connection is over.
    [[nodiscard]] virtual Received next(Deadline deadline) = 0;
    // Closes the connection, waiting no longer than `goodbye` for it to end.
    virtual void close(std::chrono::milliseconds goodbye) = 0;

    // Pauses the caller, as a wait with nothing to receive.
    static void pause(std::chrono::milliseconds pause);
};

} // namespace Common::Usb2Snes
