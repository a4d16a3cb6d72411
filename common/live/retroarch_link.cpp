#include "common/live/retroarch_link.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>

namespace Common::RetroArch {
namespace {

std::chrono::milliseconds g_wait {1000};

} // namespace

void Link::setWait(std::chrono::milliseconds wait)
{
    g_wait = wait;
}

Link::Link(const QHostAddress &host, quint16 port)
    : m_host(host)
    , m_port(port)
{
    // The reply comes back to this socket's own port.
    m_socket.bind(host.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                   : QHostAddress::AnyIPv4,
        0);
}

std::optional<QByteArray> Link::ask(const QByteArray &command)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        dropStaleReplies();
        m_socket.writeDatagram(command, m_host, m_port);
        if (std::optional<QByteArray> reply = waitForReply())
            return reply;
    }
    return std::nullopt;
}

void Link::tell(const QByteArray &command)
{
    dropStaleReplies();
    m_socket.writeDatagram(command, m_host, m_port);
}

void Link::dropStaleReplies()
{
    // A reply that came too late for an earlier command must not answer this one.
    while (m_socket.hasPendingDatagrams())
        m_socket.receiveDatagram(0);
}

std::chrono::milliseconds Link::wait()
{
    return g_wait;
}

std::optional<QByteArray> Link::waitForReply()
{
    // The socket is waited on where it is, with no event loop: nothing else
    // of the program can run in the middle of an exchange.
    const QDeadlineTimer deadline(g_wait);
    while (!deadline.hasExpired()) {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            // Only RetroArch's own port answers; anyone else's datagram is dropped.
            if (datagram.senderAddress().isEqual(m_host, QHostAddress::TolerantConversion)
                && datagram.senderPort() == m_port)
                return datagram.data();
        }
        m_socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    return std::nullopt;
}

} // namespace Common::RetroArch
