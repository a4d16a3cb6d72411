#pragma once

#include "common/failures/phrase.h"
#include <QByteArray>

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

// One conversation with a usb2snes bridge over a WebSocket (the platform's:
// usb2snes_socket.h). Each call here blocks its caller until the bridge has
// answered or the wait is over, with no event loop: nothing of the program
// starts in the middle of an exchange, on whatever thread it is asked (on a
// page, the program is suspended meanwhile and the browser goes on).
namespace Common::Usb2Snes {

// What came back, or did not.
struct Reply {
    enum class Kind {
        Text,       // `data` is a text message
        Bytes,      // `data` is exactly the bytes asked, from binary messages
        Silent,     // nothing (or not all) came within the wait
        Closed,     // the bridge closed the connection; `reason` is its words
        Unexpected, // a message of the other kind, or more bytes than asked; `reason` says which
    };
    Kind kind = Kind::Silent;
    QByteArray data;
    Phrase reason;
};

class Socket;

class Link {
public:
    Link();
    ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    // Opens the WebSocket at `url` (no Origin header, low delay): Text when
    // it is open, else Silent or Closed with the socket's error.
    [[nodiscard]] Reply open(const QUrl &url);
    // Sends a text message (a request) or a binary one (a write's bytes).
    void send(const QByteArray &request);
    void sendBytes(const QByteArray &bytes);
    // The next message, which must be text.
    [[nodiscard]] Reply text();
    // Exactly `count` bytes, in one binary message or several.
    [[nodiscard]] Reply bytes(qsizetype count);

    // How long one wait lasts: two seconds, shorter in tests.
    static void setWait(std::chrono::milliseconds wait);
    [[nodiscard]] static std::chrono::milliseconds wait();
    // Pauses the caller between two asks, as the platform lets it wait.
    static void pause(std::chrono::milliseconds pause);

private:
    std::unique_ptr<Socket> m_socket;
};

} // namespace Common::Usb2Snes
