#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>

// A host name the user gave, looked up by the system's resolver without
// anyone waiting on it longer than they choose to: the lookup runs on a
// thread of its own that nobody joins (a resolver cannot be cancelled), so a
// conversation, a window and the program can end while a slow name is still
// being looked up.
namespace Common::Live {

struct LookedUp {
    enum class Kind {
        Found,    // `addresses` holds at least one
        NotFound, // the resolver answered that there is none; `error` says why
        TimedOut, // no answer within the wait
    };
    Kind kind = Kind::TimedOut;
    QList<QHostAddress> addresses;
    QString error;
};

// An address as given ("127.0.0.1", "::1") is taken as it is, at once.
[[nodiscard]] LookedUp lookUpHost(const QString &name, std::chrono::milliseconds wait);

} // namespace Common::Live
