#include "common/live/host_lookup.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Common::Live {
namespace {

// What the lookup's thread leaves for whoever still waits on it; shared, as
// the thread may outlive its asker.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    LookedUp result;
};

// The resolver's answer, in plain C calls: the thread may still run while
// the program ends, when none of Qt's own machinery may be touched.
LookedUp resolve(const std::string &name)
{
#ifdef _WIN32
    // Counted by Windows: one per lookup, ended with it.
    WSADATA data;
    const bool started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
#endif
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int status = getaddrinfo(name.c_str(), nullptr, &hints, &found);
    LookedUp result;
    if (status != 0) {
        result.kind = LookedUp::Kind::NotFound;
#ifdef _WIN32
        result.error = QString::fromWCharArray(gai_strerrorW(status));
#else
        result.error = QString::fromLocal8Bit(gai_strerror(status));
#endif
    } else {
        for (const addrinfo *each = found; each != nullptr; each = each->ai_next) {
            const QHostAddress address(each->ai_addr);
            if (!address.isNull() && !result.addresses.contains(address))
                result.addresses.append(address);
        }
        freeaddrinfo(found);
        result.kind = result.addresses.isEmpty() ? LookedUp::Kind::NotFound : LookedUp::Kind::Found;
    }
#ifdef _WIN32
    if (started)
        WSACleanup();
#endif
    return result;
}

} // namespace

LookedUp lookUpHost(const QString &name, std::chrono::milliseconds wait)
{
    if (const QHostAddress given(name); !given.isNull())
        return {LookedUp::Kind::Found, {given}, {}};
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, name = name.toStdString()] {
        LookedUp result = resolve(name);
        {
            const std::lock_guard lock(lookup->mutex);
            lookup->result = std::move(result);
            lookup->finished = true;
        }
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->done.wait_for(lock, wait, [&] { return lookup->finished; }))
        return {};
    return lookup->result;
}

} // namespace Common::Live
