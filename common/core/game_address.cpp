/*
 * Holds the table of ways to reach a running game, one GameScheme row per scheme, and turns text
 * into an address and back. gameSchemeOf picks a row by the text's prefix. parseGameAddress starts
 * from that row's default port and the default host, then reads host, port and device with QUrl
 * and refuses anything the row does not allow. text and hostAndPort are written through a
 * ChannelEndpoint built from the address, and gameAddressForms joins every row's grammar for the
 * help.
 */
#include "common/core/game_address.h"

#include "common/live/game_channel.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace Common {
namespace {

// QT_TRANSLATE_NOOP only marks the words for translation; Phrase translates them in the
// "GameAddress" context when they are shown. Only usb2snes takes a device and has the question
// that picks one, and only retroarch is reached over UDP.
constexpr GameScheme kSchemes[] = {
    {
        "retroarch",
        QT_TRANSLATE_NOOP("GameAddress", "retroarch://HOST[:PORT]"),
        55355,
        false,
        true,
        QT_TRANSLATE_NOOP("GameAddress", "RetroArch at %1"),
        QT_TRANSLATE_NOOP("GameAddress",
            "a game running in RetroArch, with its network commands on (retroarch:// alone: "
            "this machine, port 55355)"),
        QT_TRANSLATE_NOOP("GameAddress", "RetroArch's network commands"),
        QT_TRANSLATE_NOOP("GameAddress",
            "The game running in RetroArch is read and written through RetroArch's "
            "network commands, which are off by default: turn on Settings → Network → "
            "Network Commands."),
        QT_TRANSLATE_NOOP("GameAddress",
            "“%1” is no address of a running game: write retroarch://HOST or "
            "retroarch://HOST:PORT, such as retroarch://127.0.0.1:55355."),
        QT_TRANSLATE_NOOP("GameAddress", "%1 in RetroArch"),
        QT_TRANSLATE_NOOP("GameAddress", "%1 - %2 in RetroArch"),
        nullptr,
        nullptr,
    },
    {
        "usb2snes",
        QT_TRANSLATE_NOOP("GameAddress", "usb2snes://HOST[:PORT][/DEVICE]"),
        23074,
        true,
        false,
        QT_TRANSLATE_NOOP("GameAddress", "the usb2snes bridge at %1"),
        QT_TRANSLATE_NOOP("GameAddress",
            "a game behind a usb2snes bridge (QUsb2Snes, SNI): port 23074 unless named, the "
            "device percent-encoded, needed when the bridge lists several"),
        QT_TRANSLATE_NOOP("GameAddress", "A usb2snes bridge (QUsb2Snes, SNI)"),
        QT_TRANSLATE_NOOP("GameAddress",
            "The game is read and written through a usb2snes bridge, QUsb2Snes or SNI, "
            "which reaches RetroArch, emulators with network access and a console with an "
            "FXPak Pro. Start the bridge first; it listens on port 23074."),
        QT_TRANSLATE_NOOP("GameAddress",
            "“%1” is no address of a usb2snes bridge: write usb2snes://HOST, "
            "usb2snes://HOST:PORT or usb2snes://HOST:PORT/DEVICE, such as "
            "usb2snes://127.0.0.1:23074."),
        QT_TRANSLATE_NOOP("GameAddress", "%1 on %2"),
        QT_TRANSLATE_NOOP("GameAddress", "%1 - %2 on %3 via %4"),
        QT_TRANSLATE_NOOP("GameAddress", "Choose a device"),
        QT_TRANSLATE_NOOP(
            "GameAddress", "The usb2snes bridge at %1 lists %2 devices. Which one runs the game?"),
    },
};

QString schemePrefix(const GameScheme &scheme)
{
    return QLatin1String(scheme.scheme) + QLatin1String("://");
}

} // namespace

std::span<const GameScheme> gameSchemes()
{
    return kSchemes;
}

const GameScheme *gameSchemeOf(const QString &text)
{
    for (const GameScheme &scheme : kSchemes) {
        if (text.startsWith(schemePrefix(scheme), Qt::CaseInsensitive))
            return &scheme;
    }
    return nullptr;
}

// Host and port as the channels write them, without the words of a place
// (the host and port alone when the address names no way).
static ChannelEndpoint bareEndpoint(const GameAddress &address)
{
    // A null scheme gives an empty scheme name, and the last field of the endpoint is left empty.
    return {address.scheme ? QString::fromLatin1(address.scheme->scheme) : QString(), address.host,
        address.port, address.device, {}};
}

QString GameAddress::hostAndPort() const
{
    return bareEndpoint(*this).hostAndPort();
}

QString GameAddress::text() const
{
    return bareEndpoint(*this).addressOn(device);
}

// Dereferences scheme, so it needs an address that came from a successful parse.
Phrase GameAddress::place() const
{
    return Phrase("GameAddress", scheme->place).arg(hostAndPort());
}

ParsedGameAddress parseGameAddress(const QString &text)
{
    ParsedGameAddress parsed;
    const GameScheme *scheme = gameSchemeOf(text);
    if (scheme == nullptr) {
        parsed.problem = PHRASE("GameAddress", "“%1” is no address of a running game: write %2.")
                             .arg(text, gameAddressForms());
        return parsed;
    }
    parsed.address.scheme = scheme;
    parsed.address.port = scheme->defaultPort;
    const Phrase problem = Phrase("GameAddress", scheme->notAnAddress).arg(text);
    // Tolerant: a device may be typed with its spaces.
    const QUrl url(text, QUrl::TolerantMode);
    // Returns the default when the text names no port; an explicit ":0" gives 0, which the check
    // below refuses.
    const int port = url.port(scheme->defaultPort);
    const QString path = url.path(QUrl::FullyDecoded);
    const QString device = path.startsWith(u'/') ? path.mid(1) : path;
    // The path is fully decoded, so a percent-encoded control character such as %0A shows up here
    // and is refused as not printable.
    const bool printable
        = std::all_of(device.cbegin(), device.cend(), [](QChar c) { return c.isPrint(); });
    // Any device after a retroarch address fails here, as does a query, a fragment, or a user name
    // or password.
    if (!url.isValid() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()
        || port <= 0 || port > 65535 || (!device.isEmpty() && !scheme->deviceMayFollow)
        || !printable) {
        parsed.problem = problem;
        return parsed;
    }
    if (!url.host().isEmpty())
        parsed.address.host = url.host();
    parsed.address.port = static_cast<quint16>(port);
    parsed.address.device = device;
    return parsed;
}

// The first grammar stands alone, and each later one is appended after " or ". With the two rows
// this gives "A or B", in table order.
Phrase gameAddressForms()
{
    Phrase forms;
    for (const GameScheme &scheme : kSchemes) {
        const Phrase form("GameAddress", scheme.grammar);
        forms = forms.isEmpty()
            ? form
            : Phrase::pattern("%1%2%3").arg(forms, PHRASE("GameAddress", " or "), form);
    }
    return forms;
}

} // namespace Common
