/*
 * Desktop build: any datagram can be sent, so UDP schemes are offered.
 */
#include "common/widgets/host_network.h"

namespace Common::HostNetwork {

bool sendsDatagrams()
{
    return true;
}

} // namespace Common::HostNetwork
