/*
 * Turns the raw waits of a platform socket into the usb2snes conversation's replies: each open,
 * text or bytes call blocks for at most one wait, measured from when it starts, and sorts what
 * came into Text, Bytes, Silent, Closed or Unexpected. Requests and written bytes go out through
 * the same socket, in the order they were sent. The wait length is a single value shared by every
 * link, read afresh at each call.
 */
#include "common/live/usb2snes_link.h"

#include "common/live/usb2snes_socket.h"

#include <QCoreApplication>

namespace Common::Usb2Snes {
namespace {

// Shared by all links; setWait changes the deadline of every later call, including on links
// already open.
std::chrono::milliseconds g_wait {2000};

// How long a closing connection may take to say goodbye.
constexpr std::chrono::milliseconds kGoodbye {200};

// Counted from now, so each call gets a whole wait of its own.
Socket::Deadline deadlineOfOneWait()
{
    return std::chrono::steady_clock::now() + g_wait;
}

} // namespace

void Link::setWait(std::chrono::milliseconds wait)
{
    g_wait = wait;
}

std::chrono::milliseconds Link::wait()
{
    return g_wait;
}

void Link::pause(std::chrono::milliseconds pause)
{
    Socket::pause(pause);
}

Link::Link()
    : m_socket(Socket::create())
{
}

Link::~Link()
{
    // Closing waits at most 200 ms for the bridge's goodbye, so dropping a link cannot hold its
    // owner for a full wait.
    m_socket->close(kGoodbye);
}

Reply Link::open(const QUrl &url)
{
    const Socket::Received opened = m_socket->open(url, deadlineOfOneWait());
    // A Reply starts as Silent, so a deadline that passed before anything came gives Silent with
    // no reason.
    Reply reply;
    if (opened.kind == Socket::Received::Kind::Closed) {
        reply.kind = Reply::Kind::Closed;
        reply.reason = opened.reason;
    } else if (opened.kind == Socket::Received::Kind::Open) {
        // Callers take Text as "opened"; nothing is in data.
        reply.kind = Reply::Kind::Text;
    }
    return reply;
}

void Link::send(const QByteArray &request)
{
    m_socket->send(false, request);
}

void Link::sendBytes(const QByteArray &bytes)
{
    m_socket->send(true, bytes);
}

Reply Link::text()
{
    Socket::Received message = m_socket->next(deadlineOfOneWait());
    Reply reply;
    if (message.kind == Socket::Received::Kind::Message) {
        reply.data = std::move(message.data);
        if (message.binary) {
            reply.kind = Reply::Kind::Unexpected;
            reply.reason = PHRASE("Usb2SnesLink", "it sent bytes where a text reply should be");
        } else {
            reply.kind = Reply::Kind::Text;
        }
    } else if (message.kind == Socket::Received::Kind::Closed) {
        reply.kind = Reply::Kind::Closed;
        reply.reason = message.reason;
    }
    // A Nothing from the socket leaves the reply Silent.
    return reply;
}

Reply Link::bytes(qsizetype count)
{
    Reply reply;
    // One deadline for all the pieces: with a 2000 ms wait, a 2048-byte read split over four
    // messages has 2000 ms in all, not per message.
    const Socket::Deadline deadline = deadlineOfOneWait();
    while (reply.data.size() < count) {
        Socket::Received message = m_socket->next(deadline);
        if (message.kind == Socket::Received::Kind::Nothing) {
            reply.kind = Reply::Kind::Silent;
            // Some bytes then silence is a broken reply, not a slow one: "it sent 1024 of the 2048
            // bytes asked".
            if (!reply.data.isEmpty()) {
                reply.kind = Reply::Kind::Unexpected;
                reply.reason
                    = PHRASE("Usb2SnesLink", "it sent %1 of the %2 bytes asked, and then nothing")
                          .arg(reply.data.size())
                          .arg(count);
            }
            return reply;
        }
        if (message.kind != Socket::Received::Kind::Message) {
            reply.kind = Reply::Kind::Closed;
            reply.reason = message.reason;
            return reply;
        }
        if (!message.binary) {
            reply.kind = Reply::Kind::Unexpected;
            reply.reason = PHRASE("Usb2SnesLink", "it sent a text where bytes should be");
            reply.data = std::move(message.data);
            return reply;
        }
        // With a count of 0, the loop is skipped and an empty Bytes reply comes back without
        // waiting.
        reply.data += message.data;
    }
    // Bytes beyond the count are not kept for the next read: asking 3 and getting a 4-byte message
    // fails here.
    if (reply.data.size() > count) {
        reply.kind = Reply::Kind::Unexpected;
        reply.reason = PHRASE("Usb2SnesLink", "it sent %1 bytes where %2 were asked")
                           .arg(reply.data.size())
                           .arg(count);
        return reply;
    }
    reply.kind = Reply::Kind::Bytes;
    return reply;
}

} // namespace Common::Usb2Snes
