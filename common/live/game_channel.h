#pragma once

#include "common/failures/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What differs between the ways of reaching a running game (RetroArch's
// network commands, a usb2snes bridge): how to connect and learn what runs,
// how to read and write one piece of the work RAM, how big a piece may be,
// and their own failures (a Failure of a GameFailure kind). What a read and a Save of a running
// game mean (the pieces, the work RAM's bound, each write read back, what a
// failed Save puts back, another game refused) is the game source's alone,
// the same over every channel (common/core/game_source.cpp).
namespace Common {

// Where the game is reached, as its address named it.
struct ChannelEndpoint {
    QString scheme; // "usb2snes"
    QString host;
    quint16 port = 0;
    QString device; // empty: the only one there is
    Phrase place;   // "RetroArch at 127.0.0.1:55355", as the messages name it

    // "127.0.0.1:55355", an IPv6 host in brackets.
    [[nodiscard]] QString hostAndPort() const;
    // "usb2snes://127.0.0.1:23074/RetroArch%20Localhost": the address of
    // the game on `onDevice` here (none: the only one there is).
    [[nodiscard]] QString addressOn(const QString &onDevice) const;
};

class GameChannel {
public:
    virtual ~GameChannel() = default;

    // Reaches the game: no failure when it runs there, else why not.
    [[nodiscard]] virtual Failure connect() = 0;
    // When connect() stopped because the address may mean several places
    // (a bridge's devices): them, for the user to choose from.
    [[nodiscard]] virtual QStringList choices() const { return {}; }

    // The most bytes one read or one write may carry, and a boundary no
    // piece crosses (0: none), by offsets of the work RAM.
    struct Limits {
        qint64 readPiece = 0;
        qint64 writePiece = 0;
        qint64 boundary = 0;
    };
    [[nodiscard]] virtual Limits limits() const = 0;

    struct Bytes {
        QByteArray bytes;
        Failure failure;
    };
    // Exactly `count` bytes of work RAM from `offset`, within the limits.
    [[nodiscard]] virtual Bytes readPiece(qint64 offset, qint64 count) = 0;
    // Sends the bytes to `offset`, within the limits: no failure when the
    // channel passed them on (whether the game took them, a read tells).
    [[nodiscard]] virtual Failure writePiece(qint64 offset, const QByteArray &bytes) = 0;
    // After the reads of one conversation: no failure when nothing was left
    // over that a later read could take for its own.
    [[nodiscard]] virtual Failure confirmReads() { return {}; }
    // Why the game cannot be written where it is read, or none.
    [[nodiscard]] virtual Failure writeRefusal() const { return {}; }

    // The failure of a read whose bytes are all zeros: a buffer that is not
    // the game's work RAM.
    [[nodiscard]] virtual Failure onlyZeros() const = 0;
    // The failure of a piece written that reads back otherwise.
    [[nodiscard]] virtual Failure notTaken(qint64 offset, qint64 count) const = 0;

    // What connect() found: the game's name ("test-program"), the device
    // that runs it where the address may name several, what tells it from
    // another game, and all of it in words for tarnveil-cli info.
    [[nodiscard]] virtual QString gameName() const = 0;
    [[nodiscard]] virtual QString device() const { return {}; }
    [[nodiscard]] virtual QString identity() const = 0;
    [[nodiscard]] virtual Phrase description() const = 0;
    // Why a Save stops when the game now running is not the one shown,
    // known by the identity it had then; none when it is the same.
    [[nodiscard]] virtual Failure otherGame(const QString &shownIdentity) const = 0;
};

// A failure of the channel to `endpoint`, of that kind, naming its way, host,
// port, place and device, in the words the channel still gives it (none
// where the front ends word the kind themselves).
[[nodiscard]] Failure channelFailure(
    const ChannelEndpoint &endpoint, GameFailure kind, const Phrase &detail = {});

} // namespace Common
