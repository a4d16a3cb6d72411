#include "common/live/game_channel.h"

#include "common/live/network_text.h"

namespace Common {

QString ChannelEndpoint::hostAndPort() const
{
    return QStringLiteral("%1:%2").arg(Live::shownHost(host)).arg(port);
}

} // namespace Common
