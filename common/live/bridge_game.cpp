/*
 * Connects to a usb2snes bridge over a WebSocket link and exposes the game's work RAM behind it
 * through LiveGame's read and write calls. connect must come first: it opens the link, names the
 * client, asks the bridge's version, chooses a device, attaches to it and reads its info, and any
 * failure is kept in m_problem. Every later request checks that problem first, so once a reply
 * cannot be believed, each later read and write fails with the same text. Reads and writes are
 * split into small pieces the bridges pass on intact, and each written piece is read back and
 * compared.
 */
#include "common/live/bridge_game.h"

#include "common/console.h"
#include "common/live/network_text.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Common {
namespace {

using Usb2Snes::Reply;
using Usb2Snes::Results;

// A read any bridge passes on: RetroArch behind QUsb2Snes fails above
// 21,827 bytes, as its reply must fit one datagram.
constexpr qint64 kReadPiece = 2048;
// A write no device cuts short: RetroArch keeps about 2 KiB of a command and
// writes zeros for the rest, without an error.
constexpr qint64 kWritePiece = 512;
// How often an empty device list is asked again, while the bridge looks for
// the emulator or the console.
constexpr std::chrono::milliseconds kDeviceListPause {250};

// Matched without regard to case when parsing, and put in front of every address text.
const QString kScheme = QStringLiteral("usb2snes://");

// One wait, in whole seconds, as the messages give it.
int waitSeconds()
{
    // Rounds up: a wait whose count is 2,500 gives 3, one of 2,000 gives 2.
    return int((Usb2Snes::Link::wait().count() + 999) / 1000);
}

// Devices as a list: “a”, “b”, “c”.
QString deviceList(const QStringList &devices)
{
    // An empty list gives an empty string.
    QStringList quotedDevices;
    for (const QString &device : devices)
        quotedDevices << QStringLiteral("“%1”").arg(device);
    return quotedDevices.join(QStringLiteral(", "));
}

} // namespace

QString BridgeAddress::hostAndPort() const
{
    return QStringLiteral("%1:%2").arg(Live::shownHost(host)).arg(port);
}

QString BridgeAddress::text() const
{
    // The device is percent-encoded so that a slash or space in its name survives
    // parseBridgeAddress, which splits at the first slash and decodes what follows.
    QString text = kScheme + hostAndPort();
    if (!device.isEmpty())
        text += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(device));
    return text;
}

QString BridgeAddress::inWords() const
{
    return QCoreApplication::translate("BridgeGame", "the usb2snes bridge at %1")
        .arg(hostAndPort());
}

ParsedBridgeAddress parseBridgeAddress(const QString &text)
{
    ParsedBridgeAddress parsed;
    // One message serves every refusal, so the user always sees the three accepted forms.
    const QString words = QCoreApplication::translate("BridgeGame",
        "“%1” is no address of a usb2snes bridge: write usb2snes://HOST, usb2snes://HOST:PORT "
        "or usb2snes://HOST:PORT/DEVICE, such as usb2snes://127.0.0.1:23074.")
                              .arg(text);
    if (!text.startsWith(kScheme, Qt::CaseInsensitive)) {
        parsed.problem = words;
        return parsed;
    }
    const QString rest = text.mid(kScheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    const QString authority = slash < 0 ? rest : rest.left(slash);
    if (!authority.isEmpty()) {
        const QUrl url(QStringLiteral("ws://") + authority, QUrl::StrictMode);
        // With no port in the text, the address's default port is kept.
        const int port = url.port(parsed.address.port);
        if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery()
            || url.hasFragment() || !url.userInfo().isEmpty() || port <= 0 || port > 65535) {
            parsed.problem = words;
            return parsed;
        }
        parsed.address.host = url.host();
        parsed.address.port = static_cast<quint16>(port);
    }
    // Everything after the first slash, further slashes included, is the device name.
    if (slash >= 0)
        parsed.address.device = QUrl::fromPercentEncoding(rest.mid(slash + 1).toUtf8());
    // An empty device passes, since all_of is true over no characters.
    const bool printable = std::all_of(parsed.address.device.cbegin(), parsed.address.device.cend(),
        [](QChar c) { return c.isPrint(); });
    if (!printable) {
        parsed.problem = words;
        return parsed;
    }
    return parsed;
}

BridgeGame::BridgeGame(const BridgeAddress &address)
    : m_address(address)
{
}

BridgeGame::~BridgeGame() = default;

QString BridgeGame::notAnswering(const QString &why) const
{
    // Without a usable cause, the message names the wait that ran out instead.
    QString cause = Live::plainText(why.toUtf8());
    if (cause.isEmpty())
        cause
            = QCoreApplication::translate("BridgeGame", "no answer within %1 s").arg(waitSeconds());
    return QCoreApplication::translate("BridgeGame",
        "No usb2snes bridge answers at %1 (%2). Is QUsb2Snes or SNI running there? Start it, "
        "and check the port it listens on: 23074 unless its settings name another.")
        .arg(m_address.hostAndPort(), cause);
}

QString BridgeGame::notBelieved(const QString &asked, const Reply &reply) const
{
    // Silent and Closed get messages of their own; every other kind falls through to the generic
    // one, which takes reply.reason as the rest of its sentence.
    switch (reply.kind) {
    case Reply::Kind::Silent:
        return QCoreApplication::translate("BridgeGame",
            "The usb2snes bridge at %1 did not answer “%2” within %3 s. Is the game still "
            "running behind it? Nothing was written; try again.")
            .arg(m_address.hostAndPort(), asked)
            .arg(waitSeconds());
    case Reply::Kind::Closed:
        return QCoreApplication::translate("BridgeGame",
            "The usb2snes bridge at %1 closed the connection when asked “%2”, saying “%3”. Nothing "
            "was written; check "
            "that the game still runs behind it and try again.")
            .arg(m_address.hostAndPort(), asked, Live::plainText(reply.reason.toUtf8()));
    case Reply::Kind::Text:
    case Reply::Kind::Bytes:
    case Reply::Kind::Unexpected:
        break;
    }
    return QCoreApplication::translate("BridgeGame",
        "The usb2snes bridge at %1 gave a reply that cannot be trusted: asked “%2”, %3. Nothing "
        "was written; try again.")
        .arg(m_address.hostAndPort(), asked, reply.reason);
}

// Callers must check m_problem after each call: a reply that is not text returns empty Results,
// but a text reply that fails to parse still returns its Results with m_problem set.
Results BridgeGame::ask(const QString &opcode, const QStringList &operands)
{
    m_link->send(Usb2Snes::request(opcode, operands));
    const Reply reply = m_link->text();
    if (reply.kind != Reply::Kind::Text) {
        m_problem = notBelieved(opcode, reply);
        return {};
    }
    Results results = Usb2Snes::parseResults(reply.data);
    if (!results.problem.isEmpty()) {
        Reply untrusted = reply;
        untrusted.kind = Reply::Kind::Unexpected;
        untrusted.reason = QCoreApplication::translate("BridgeGame", "it answered “%1”, and %2")
                               .arg(Live::quoted(reply.data), results.problem);
        m_problem = notBelieved(opcode, untrusted);
    }
    return results;
}

// The order matters: AppVersion is asked before choosing a device, and Info only after Attach,
// since Info describes the attached device.
QString BridgeGame::connect()
{
    m_link = std::make_unique<Usb2Snes::Link>();
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(m_address.host);
    url.setPort(m_address.port);
    // Each connect starts a new link; the previous one is released by the assignment.
    const Reply opened = m_link->open(url);
    if (opened.kind != Reply::Kind::Text) {
        m_problem = notAnswering(opened.reason);
        return m_problem;
    }
    // Success is silent: Name and Attach get no reply; a failure closes the
    // connection, which the next reply tells.
    m_link->send(Usb2Snes::request(QStringLiteral("Name"), {QStringLiteral("Tarnveil editors")}));
    const Results version = ask(QStringLiteral("AppVersion"));
    if (!m_problem.isEmpty())
        return m_problem;
    // Empty when the bridge sent no values.
    m_appVersion = version.values.value(0);
    if (QString problem = chooseDevice(); !problem.isEmpty())
        return problem;
    m_link->send(Usb2Snes::request(QStringLiteral("Attach"), {m_device}));
    const Results info = ask(QStringLiteral("Info"));
    if (!m_problem.isEmpty())
        return m_problem;
    m_info = Usb2Snes::parseInfo(info.values);
    if (!m_info.problem.isEmpty()) {
        Reply untrusted;
        untrusted.kind = Reply::Kind::Unexpected;
        untrusted.reason = m_info.problem;
        m_problem = notBelieved(QStringLiteral("Info"), untrusted);
        // Cleared so that writeRefusal and description never rely on half-parsed info.
        m_info = {};
        return m_problem;
    }
    return {};
}

QString BridgeGame::chooseDevice()
{
    // The bridge finds its devices a while after it starts, or after the
    // emulator loads a game: an empty list is asked again for a few seconds.
    const auto until = std::chrono::steady_clock::now() + 2 * Usb2Snes::Link::wait();
    QStringList devices;
    for (;;) {
        devices = ask(QStringLiteral("DeviceList")).values;
        if (!m_problem.isEmpty())
            return m_problem;
        // Empty names are dropped, so a list holding only "" counts as empty.
        devices.removeAll(QString());
        if (!devices.isEmpty() || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(
            std::min<std::chrono::milliseconds>(kDeviceListPause, Usb2Snes::Link::wait() / 4));
    }
    if (devices.isEmpty()) {
        return QCoreApplication::translate("BridgeGame",
            "The usb2snes bridge at %1 lists no device: no game is running behind the bridge. "
            "Start Tarnveil in "
            "RetroArch (with its network commands on), in an emulator with network access, or "
            "on the console with its FXPak Pro, then try again.")
            .arg(m_address.hostAndPort());
    }
    // A device named in the address must appear in the list exactly as written.
    if (!m_address.device.isEmpty()) {
        if (devices.contains(m_address.device)) {
            m_device = m_address.device;
            return {};
        }
        return QCoreApplication::translate("BridgeGame",
            "The usb2snes bridge at %1 lists no device “%2”; it lists %3. Name one of them in the "
            "address.")
            .arg(m_address.hostAndPort(), m_address.device, deviceList(devices));
    }
    if (devices.size() == 1) {
        m_device = devices.constFirst();
        return {};
    }
    // The listed devices are kept for the caller, and no device is chosen; the message shows the
    // address with the first device filled in.
    m_choices = devices;
    BridgeAddress example = m_address;
    example.device = devices.constFirst();
    return QCoreApplication::translate("BridgeGame",
        "The usb2snes bridge at %1 lists %n devices: %2. Name the one that runs the game in the "
        "address, such as %3.",
        nullptr, int(devices.size()))
        .arg(m_address.hostAndPort(), deviceList(devices), example.text());
}

// The range is checked before anything is sent. Example: 5,000 bytes go as pieces of 2,048, 2,048
// and 904. When a piece fails, that piece's error alone is returned and the bytes already gathered
// are dropped.
LiveGame::Bytes BridgeGame::read(qint64 offset, qint64 length)
{
    Bytes result;
    result.error = outsideWorkRam(offset, length);
    if (!result.error.isEmpty())
        return result;
    result.bytes.reserve(length);
    for (qint64 at = offset; at < offset + length;) {
        const qint64 count = std::min(kReadPiece, offset + length - at);
        Bytes piece = readPiece(at, count);
        if (!piece.error.isEmpty())
            return piece;
        result.bytes += piece.bytes;
        at += count;
    }
    return result;
}

LiveGame::Bytes BridgeGame::readPiece(qint64 offset, qint64 count)
{
    Bytes result;
    // Without a link, the message says no bridge answers; after a problem, every piece fails with
    // that same problem.
    if (!m_link || !m_problem.isEmpty()) {
        result.error = m_problem.isEmpty() ? notAnswering({}) : m_problem;
        return result;
    }
    const QStringList operands {Usb2Snes::workRamAddress(offset), Usb2Snes::hexSize(count)};
    m_link->send(Usb2Snes::request(QStringLiteral("GetAddress"), operands));
    Reply reply = m_link->bytes(count);
    if (reply.kind != Reply::Kind::Bytes) {
        // The recorded problem quotes the whole request with its operands, so the message shows
        // which piece failed.
        m_problem = notBelieved(QStringLiteral("GetAddress ") + operands.join(u' '), reply);
        result.error = m_problem;
        return result;
    }
    result.bytes = std::move(reply.data);
    return result;
}

QString BridgeGame::confirmReads()
{
    // A read's bytes may come in several messages, and nothing in them says
    // which request they answer: one more request with a text reply shows
    // that no byte was left over, to be taken for the next read's.
    if (m_problem.isEmpty())
        (void)ask(QStringLiteral("AppVersion"));
    // Empty when every read so far was answered cleanly.
    return m_problem;
}

QString BridgeGame::write(qint64 offset, const QByteArray &bytes)
{
    // The checks run in this order: the device kind, then the link and any recorded problem, then
    // the range.
    if (QString refusal = writeRefusal(); !refusal.isEmpty())
        return refusal;
    if (!m_link || !m_problem.isEmpty())
        return m_problem.isEmpty() ? notAnswering({}) : m_problem;
    if (QString outside = outsideWorkRam(offset, bytes.size()); !outside.isEmpty())
        return outside;
    // Example: 1,200 bytes go as pieces of 512, 512 and 176. Writing stops at the first piece that
    // fails or reads back different; the pieces before it stay written.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 at = offset + done;
        const qint64 count = std::min(kWritePiece, bytes.size() - done);
        const QByteArray piece = bytes.sliced(done, count);
        m_link->send(Usb2Snes::request(QStringLiteral("PutAddress"),
            {Usb2Snes::workRamAddress(at), Usb2Snes::hexSize(count)}));
        m_link->sendBytes(piece);
        // Requests are served in order: this read sees the write.
        const Bytes back = readPiece(at, count);
        if (!back.error.isEmpty())
            return back.error;
        // The offset is shown in upper-case hex, so a piece at 4096 appears as 0x1000.
        if (back.bytes != piece) {
            return QCoreApplication::translate("BridgeGame",
                "The usb2snes bridge at %1 did not take the write: after %2 bytes were written at "
                "offset %3 of the work "
                "RAM, “%4” holds other bytes there.")
                .arg(m_address.hostAndPort())
                .arg(count)
                .arg(QStringLiteral("0x") + QString::number(at, 16).toUpper(), m_device);
        }
        done += count;
    }
    return {};
}

QString BridgeGame::writeRefusal() const
{
    // Depends on m_appVersion and m_info.kind, which only connect fills in.
    if (Usb2Snes::writesWorkRam(Usb2Snes::bridgeOf(m_appVersion), m_info.kind))
        return {};
    return QCoreApplication::translate("BridgeGame",
        "“%1” is a console with an FXPak Pro or SD2SNES cartridge behind QUsb2Snes, which "
        "writes only the cartridge's copy of the work RAM, never the console's own: the game "
        "would not see the change. Nothing was written. To edit the game on the console, run "
        "SNI as the bridge in place of QUsb2Snes: it has the console write its own work RAM.")
        .arg(m_device);
}

QString BridgeGame::onlyZeros() const
{
    // Only the message is built here; deciding that the RAM reads as zeros is left to the caller.
    return QCoreApplication::translate("BridgeGame",
        "“%1” behind %2 hands over a work RAM that reads as nothing but zeros where the "
        "fields lie: it is not the game's. Nothing was read from it or written to it. Check "
        "that Tarnveil is running there.")
        .arg(m_device, m_address.inWords());
}

QString BridgeGame::identity() const
{
    // The device and game are joined by a newline, and otherGame takes the part after it back out
    // as the game.
    return m_device + u'\n' + m_info.game;
}

QString BridgeGame::description() const
{
    QString words = QCoreApplication::translate(
        "BridgeGame", "a game running on “%1” (%2 %3) behind %4 (%5): “%6”")
                        .arg(m_device, m_info.kind, m_info.version, m_address.inWords(),
                            m_appVersion, m_info.game);
    // A device that refuses writes is still described, with a note that it is read only.
    if (!writeRefusal().isEmpty()) {
        words += QCoreApplication::translate("BridgeGame",
            "; read only, as QUsb2Snes writes a console's work RAM only into the cartridge's copy");
    }
    return words;
}

QString BridgeGame::otherGame(const QString &shownIdentity) const
{
    // An empty identity means no values were shown yet, so there is nothing to object to.
    if (shownIdentity.isEmpty() || shownIdentity == identity())
        return {};
    return QCoreApplication::translate("BridgeGame",
        "“%1” behind %2 now runs “%3”, not the game whose values were shown (“%4”). Nothing "
        "was written; Reload (F5) reads the game running now.")
        .arg(m_device, m_address.inWords(), m_info.game, shownIdentity.section(u'\n', 1));
}

} // namespace Common
