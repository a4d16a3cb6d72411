#pragma once

#include "common/failures/phrase.h"

#include <QString>
#include <QStringList>

#include <span>

// Where a running game is: an address "SCHEME://HOST[:PORT][/DEVICE]", one
// row of the table of ways to reach a game per scheme. A row says what its
// address looks like, its default port, whether a device may follow, and the
// words that name the game and its place; everything that reads or explains
// an address (sourceOf, the Connect dialog, the command lines' help) reads
// this table. Which channel talks to the game is the game source's to choose
// (game_source.cpp). A third way is one channel file pair in common/live, one
// row here and one line there.
namespace Common {

struct GameScheme {
    const char *scheme;  // "retroarch", as the address starts
    const char *grammar; // "retroarch://HOST[:PORT]", as the help and manuals write it (translated)
    quint16 defaultPort; // when the address names none
    bool deviceMayFollow; // "/DEVICE", percent-encoded, after the port
    bool overUdp;         // reached by datagrams, which a page in a browser may not send
    // Words, translated in the context "GameAddress". %1 is "HOST:PORT" in
    // `place` and `chooseQuestion` (%2 the number of choices).
    const char *place;        // "RetroArch at %1", how messages name where the game is
    const char *help;         // what the address reaches, for the help
    const char *way;          // the way as the Connect dialog offers it
    const char *note;         // and the dialog's note on it
    const char *notAnAddress; // %1 the text that is no such address
    // The game's name in a question (%1 the game, %2 the device) and the
    // window's title (%1 the caption, %2 the game, %3 the device, %4 HOST:PORT).
    const char *name;
    const char *title;
    // Where an address may mean several devices: the question that asks which.
    const char *chooseTitle;    // or nullptr
    const char *chooseQuestion; // or nullptr
};

// Every way to reach a running game, in the order the help names them.
[[nodiscard]] std::span<const GameScheme> gameSchemes();
// The row whose scheme the text starts with ("RetroArch://" too), or null:
// the text then names a file.
[[nodiscard]] const GameScheme *gameSchemeOf(const QString &text);

struct GameAddress {
    const GameScheme *scheme = nullptr;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    QString device;

    // "usb2snes://127.0.0.1:23074/RetroArch%20Localhost", which parses back
    // to this address.
    [[nodiscard]] QString text() const;
    // "127.0.0.1:23074", an IPv6 host in brackets.
    [[nodiscard]] QString hostAndPort() const;
    // "RetroArch at 127.0.0.1:55355", as the messages name it.
    [[nodiscard]] Phrase place() const;
};

// The address the text names, by QUrl against the table; or why it names
// none, in words that show how it is written.
struct ParsedGameAddress {
    GameAddress address;
    Phrase problem;
};
[[nodiscard]] ParsedGameAddress parseGameAddress(const QString &text);

// "retroarch://HOST[:PORT] or usb2snes://HOST[:PORT][/DEVICE]", for a line
// of help that names a running game beside a file.
[[nodiscard]] Phrase gameAddressForms();

} // namespace Common
