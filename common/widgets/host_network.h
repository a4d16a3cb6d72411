#pragma once

// What the program may send over the network where it runs: the desktop
// sends anything, a page in a browser no UDP datagram (browsers give pages
// WebSockets and HTTP only), so RetroArch's own port is not offered there.
// One file a platform: host_network_desktop.cpp, host_network_web.cpp.
namespace Common::HostNetwork {

[[nodiscard]] bool sendsDatagrams();

} // namespace Common::HostNetwork
