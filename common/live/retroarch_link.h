#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include <chrono>
#include <optional>

// One conversation with RetroArch's network command port: a command a
// datagram, a reply a datagram. A reply counts only when it comes from the
// address and port asked; each wait is bounded and blocks the thread it runs
// on (a window runs it on a thread of its own), so that nothing of the
// program starts in the middle of an exchange.
namespace Common::RetroArch {

class Link {
public:
    Link(const QHostAddress &host, quint16 port);

    // Sends the command and returns the first reply from RetroArch; sends it
    // once more when none came within the wait, and returns nothing when the
    // second wait ends silent too.
    [[nodiscard]] std::optional<QByteArray> ask(const QByteArray &command);
    // Sends a command RetroArch answers with silence.
    void tell(const QByteArray &command);

    // How long one wait lasts: a second, shorter in tests.
    static void setWait(std::chrono::milliseconds wait);
    [[nodiscard]] static std::chrono::milliseconds wait();

private:
    [[nodiscard]] std::optional<QByteArray> waitForReply();
    void dropStaleReplies();

    QHostAddress m_host;
    quint16 m_port;
    QUdpSocket m_socket;
};

} // namespace Common::RetroArch
