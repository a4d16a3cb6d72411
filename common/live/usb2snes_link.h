#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

// One conversation with a usb2snes bridge over a WebSocket (Boost.Beast's,
// which builds alike for Linux and Windows). The socket lives on a thread of
// its own, and each call here blocks its caller until the bridge has answered
// or the wait is over, with no event loop: nothing of the program starts in
// the middle of an exchange, on whatever thread it is asked.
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
    QString reason;
};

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

private:
    struct Inbox;
    class Endpoint;

    std::shared_ptr<Inbox> m_inbox;
    std::unique_ptr<Endpoint> m_endpoint; // runs its own thread
};

} // namespace Common::Usb2Snes
