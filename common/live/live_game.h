#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A game running in an emulator or on a console, reached through another
// program (RetroArch's network commands, a usb2snes bridge): its work RAM
// read and written by offset (0 to 0x1FFFF, as in a saved state). Every
// problem comes back as words for the user that say what to do; nothing is
// written unless every check before it passed, and a write counts as done
// only when the game reads back the bytes written.
namespace Common {

class LiveGame {
public:
    virtual ~LiveGame() = default;

    // Reaches the game: an empty text when it runs there, else why not.
    [[nodiscard]] virtual QString connect() = 0;
    // When connect() stopped because the address may mean several places
    // (a bridge's devices): them, for the user to choose from.
    [[nodiscard]] virtual QStringList choices() const { return {}; }

    struct Bytes {
        QByteArray bytes;
        QString error;
    };
    // `length` bytes of work RAM from `offset`.
    [[nodiscard]] virtual Bytes read(qint64 offset, qint64 length) = 0;
    // Writes the bytes at `offset` and reads them back: an empty text only
    // when the game holds exactly these bytes.
    [[nodiscard]] virtual QString write(qint64 offset, const QByteArray &bytes) = 0;
    // After the reads of one conversation: an empty text when nothing was
    // left over that a later read could take for its own.
    [[nodiscard]] virtual QString confirmReads() { return {}; }
    // Why the game cannot be written where it is read, or empty.
    [[nodiscard]] virtual QString writeRefusal() const { return {}; }

    // The problem of a read whose bytes are all zeros: a buffer that is not
    // the game's work RAM.
    [[nodiscard]] virtual QString onlyZeros() const = 0;

    // What connect() found: the game's name ("test-program"), what tells it
    // from another game, and all of it in words for tarnveil-cli info.
    [[nodiscard]] virtual QString gameName() const = 0;
    // The device that runs it, where the address may name several; or empty.
    [[nodiscard]] virtual QString device() const { return {}; }
    [[nodiscard]] virtual QString identity() const = 0;
    [[nodiscard]] virtual QString description() const = 0;
    // Why a Save stops when the game now running is not the one shown,
    // known by the identity it had then.
    [[nodiscard]] virtual QString otherGame(const QString &shownIdentity) const = 0;

protected:
    // Why `length` bytes from `offset` are not all work RAM, or empty.
    [[nodiscard]] static QString outsideWorkRam(qint64 offset, qint64 length);
};

} // namespace Common
