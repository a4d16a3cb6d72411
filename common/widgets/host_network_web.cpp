/*
 * Browser build: pages send no UDP, so UDP schemes are dropped.
 */
#include "common/widgets/host_network.h"

namespace Common::HostNetwork {

bool sendsDatagrams()
{
    return false;
}

} // namespace Common::HostNetwork
