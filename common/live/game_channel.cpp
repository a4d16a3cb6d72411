/*
 * Turns a channel's endpoint into the text of its address, and into a Failure that carries every
 * part of the endpoint.
 */
#include "common/live/game_channel.h"

#include "common/live/network_text.h"

#include <QUrl>

namespace Common {

QString ChannelEndpoint::hostAndPort() const
{
    return QStringLiteral("%1:%2").arg(Live::shownHost(host)).arg(port);
}

QString ChannelEndpoint::addressOn(const QString &onDevice) const
{
    QString text = scheme + QStringLiteral("://") + hostAndPort();
    // Percent-encoding keeps spaces or slashes in a device name within one path part, as in
    // "RetroArch%20Localhost".
    if (!onDevice.isEmpty())
        text += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(onDevice));
    return text;
}

Failure channelFailure(const ChannelEndpoint &endpoint, GameFailure kind, const Phrase &detail)
{
    Failure failure;
    failure.kind = kind;
    failure.host = endpoint.host;
    failure.port = endpoint.port;
    failure.place = endpoint.place;
    failure.way = endpoint.scheme;
    // The bracketed form, as in "[::1]:23074".
    failure.hostPort = endpoint.hostAndPort();
    failure.device = endpoint.device;
    failure.detail = detail;
    return failure;
}

} // namespace Common
