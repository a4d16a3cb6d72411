// Preloaded into a program under test (LD_PRELOAD): the system's resolver
// takes half a minute to answer for any name under never-answers.test, as
// a name whose server is down does. Every other name is looked up as usual.
#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>

extern "C" int getaddrinfo(
    const char *node, const char *service, const addrinfo *hints, addrinfo **found)
{
    using Lookup = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node != nullptr && std::strstr(node, ".never-answers.test") != nullptr) {
        sleep(30);
        return EAI_AGAIN;
    }
    return real(node, service, hints, found);
}
