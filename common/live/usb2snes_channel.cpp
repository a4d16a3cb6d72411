#include "common/live/usb2snes_channel.h"

#include "common/live/network_text.h"
#include "common/live/usb2snes_link.h"
#include "common/live/usb2snes_reply.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <chrono>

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
// QUsb2Snes's reason for closing the connection of a page it does not trust.
constexpr char kUntrustedOrigin[] = "Not in trusted origin";

// One wait, in whole seconds, as the messages give it.
int waitSeconds()
{
    return int((Usb2Snes::Link::wait().count() + 999) / 1000);
}

class Usb2SnesChannel final : public GameChannel {
public:
    explicit Usb2SnesChannel(ChannelEndpoint endpoint)
        : m_endpoint(std::move(endpoint))
    {
    }

    // Name, AppVersion, DeviceList (asked again a while when empty), Attach, Info.
    Failure connect() override;
    QStringList choices() const override { return m_choices; }
    Limits limits() const override { return {kReadPiece, kWritePiece, 0}; }
    Bytes readPiece(qint64 offset, qint64 count) override;
    Failure writePiece(qint64 offset, const QByteArray &bytes) override;
    Failure confirmReads() override;
    Failure writeRefusal() const override;
    Failure onlyZeros() const override;
    Failure notTaken(qint64 offset, qint64 count) const override;

    QString gameName() const override { return m_info.game; }
    QString device() const override { return m_device; }
    QString identity() const override;
    Phrase description() const override;
    Failure otherGame(const QString &shownIdentity) const override;

private:
    // The request's one text reply, as results.
    [[nodiscard]] Results ask(const QString &opcode, const QStringList &operands = {});
    [[nodiscard]] Failure chooseDevice();
    [[nodiscard]] Failure failed(GameFailure kind, const Phrase &detail = {}) const
    {
        return channelFailure(m_endpoint, kind, detail);
    }
    // Why a reply was not believed, in words.
    [[nodiscard]] Failure notBelieved(const QString &asked, const Reply &reply) const;
    [[nodiscard]] Failure notAnswering(const QString &why) const;

    ChannelEndpoint m_endpoint;
    std::unique_ptr<Usb2Snes::Link> m_link;
    Failure m_problem; // the first reply not believed; nothing is asked after it
    QString m_appVersion;
    QString m_device;
    QStringList m_choices;
    Usb2Snes::Info m_info;
};

Failure Usb2SnesChannel::notAnswering(const QString &why) const
{
    Failure failure = failed(GameFailure::NotAnswering);
    failure.reason = Live::plainText(why.toUtf8());
    failure.seconds = waitSeconds();
    return failure;
}

Failure Usb2SnesChannel::notBelieved(const QString &asked, const Reply &reply) const
{
    Failure failure;
    switch (reply.kind) {
    case Reply::Kind::Silent:
        failure = failed(GameFailure::NotAnswering);
        failure.seconds = waitSeconds();
        break;
    case Reply::Kind::Closed:
        // QUsb2Snes takes a page only from an address its user has allowed:
        // it asks them, and refuses the connection meanwhile.
        if (reply.reason.literalWords() == QLatin1String(kUntrustedOrigin))
            return failed(GameFailure::NotTrusted);
        failure = failed(GameFailure::NotAnswering);
        failure.closed = true;
        failure.reason = Live::plainText(reply.reason.literalWords().toUtf8());
        break;
    case Reply::Kind::Text:
    case Reply::Kind::Bytes:
    case Reply::Kind::Unexpected:
        failure = failed(GameFailure::UntrustworthyReply);
        failure.reason = reply.reason;
        break;
    }
    failure.asked = asked;
    return failure;
}

Results Usb2SnesChannel::ask(const QString &opcode, const QStringList &operands)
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
        untrusted.reason = PHRASE("Usb2SnesChannel", "it answered “%1”, and %2")
                               .arg(Live::quoted(reply.data), results.problem);
        m_problem = notBelieved(opcode, untrusted);
    }
    return results;
}

Failure Usb2SnesChannel::connect()
{
    m_link = std::make_unique<Usb2Snes::Link>();
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(m_endpoint.host);
    url.setPort(m_endpoint.port);
    const Reply opened = m_link->open(url);
    // A bridge that refuses this page's address may close the connection
    // before its opening is seen: it answered, and said why.
    if (opened.kind == Reply::Kind::Closed
        && opened.reason.literalWords() == QLatin1String(kUntrustedOrigin)) {
        m_problem = notBelieved(QStringLiteral("Name"), opened);
        return m_problem;
    }
    if (opened.kind != Reply::Kind::Text) {
        m_problem = notAnswering(opened.reason.literalWords());
        return m_problem;
    }
    // Success is silent: Name and Attach get no reply; a failure closes the
    // connection, which the next reply tells.
    m_link->send(Usb2Snes::request(QStringLiteral("Name"), {QStringLiteral("Tarnveil editors")}));
    const Results version = ask(QStringLiteral("AppVersion"));
    if (m_problem.failed())
        return m_problem;
    m_appVersion = version.values.value(0);
    if (Failure problem = chooseDevice(); problem.failed())
        return problem;
    m_link->send(Usb2Snes::request(QStringLiteral("Attach"), {m_device}));
    const Results info = ask(QStringLiteral("Info"));
    if (m_problem.failed())
        return m_problem;
    m_info = Usb2Snes::parseInfo(info.values);
    if (!m_info.problem.isEmpty()) {
        Reply untrusted;
        untrusted.kind = Reply::Kind::Unexpected;
        untrusted.reason = m_info.problem;
        m_problem = notBelieved(QStringLiteral("Info"), untrusted);
        m_info = {};
        return m_problem;
    }
    return {};
}

Failure Usb2SnesChannel::chooseDevice()
{
    // The bridge finds its devices a while after it starts, or after the
    // emulator loads a game: an empty list is asked again for a few seconds.
    const auto until = std::chrono::steady_clock::now() + 2 * Usb2Snes::Link::wait();
    QStringList devices;
    for (;;) {
        devices = ask(QStringLiteral("DeviceList")).values;
        if (m_problem.failed())
            return m_problem;
        devices.removeAll(QString());
        if (!devices.isEmpty() || std::chrono::steady_clock::now() >= until)
            break;
        Usb2Snes::Link::pause(
            std::min<std::chrono::milliseconds>(kDeviceListPause, Usb2Snes::Link::wait() / 4));
    }
    if (devices.isEmpty()) {
        return failed(GameFailure::NoGame);
    }
    if (!m_endpoint.device.isEmpty()) {
        if (devices.contains(m_endpoint.device)) {
            m_device = m_endpoint.device;
            return {};
        }
        Failure failure = failed(GameFailure::NoDeviceOfThatName);
        failure.choices = devices;
        return failure;
    }
    if (devices.size() == 1) {
        m_device = devices.constFirst();
        return {};
    }
    m_choices = devices;
    Failure failure = failed(GameFailure::SeveralDevices);
    // The address of the first of them, as the user would type it.
    failure.answer = m_endpoint.addressOn(devices.constFirst());
    failure.choices = devices;
    return failure;
}

GameChannel::Bytes Usb2SnesChannel::readPiece(qint64 offset, qint64 count)
{
    Bytes result;
    if (!m_link || m_problem.failed()) {
        result.failure = !m_problem.failed() ? notAnswering({}) : m_problem;
        return result;
    }
    const QStringList operands {Usb2Snes::workRamAddress(offset), Usb2Snes::hexSize(count)};
    m_link->send(Usb2Snes::request(QStringLiteral("GetAddress"), operands));
    Reply reply = m_link->bytes(static_cast<qsizetype>(count)); // within the limits: small
    if (reply.kind != Reply::Kind::Bytes) {
        m_problem = notBelieved(QStringLiteral("GetAddress ") + operands.join(u' '), reply);
        result.failure = m_problem;
        return result;
    }
    result.bytes = std::move(reply.data);
    return result;
}

Failure Usb2SnesChannel::confirmReads()
{
    // A read's bytes may come in several messages, and nothing in them says
    // which request they answer: one more request with a text reply shows
    // that no byte was left over, to be taken for the next read's.
    if (!m_problem.failed())
        (void)ask(QStringLiteral("AppVersion"));
    return m_problem;
}

Failure Usb2SnesChannel::writePiece(qint64 offset, const QByteArray &bytes)
{
    if (Failure refusal = writeRefusal(); refusal.failed())
        return refusal;
    if (!m_link || m_problem.failed())
        return !m_problem.failed() ? notAnswering({}) : m_problem;
    m_link->send(Usb2Snes::request(QStringLiteral("PutAddress"),
        {Usb2Snes::workRamAddress(offset), Usb2Snes::hexSize(bytes.size())}));
    m_link->sendBytes(bytes);
    // Requests are served in order: the read after this one sees the write.
    return {};
}

Failure Usb2SnesChannel::notTaken(qint64 offset, qint64 count) const
{
    Failure failure = failed(GameFailure::WriteNotTaken, {});
    failure.device = m_device;
    failure.offset = offset;
    failure.count = count;
    return failure;
}

Failure Usb2SnesChannel::writeRefusal() const
{
    if (Usb2Snes::writesWorkRam(Usb2Snes::bridgeOf(m_appVersion), m_info.kind))
        return {};
    Failure failure = failed(GameFailure::NotWritableThere);
    failure.device = m_device;
    return failure;
}

Failure Usb2SnesChannel::onlyZeros() const
{
    Failure failure = failed(GameFailure::NotWorkRam, {});
    failure.device = m_device;
    return failure;
}

QString Usb2SnesChannel::identity() const
{
    return m_device + u'\n' + m_info.game;
}

Phrase Usb2SnesChannel::description() const
{
    const Phrase words
        = PHRASE("Usb2SnesChannel", "a game running on “%1” (%2 %3) behind %4 (%5): “%6”")
              .arg(m_device, m_info.kind, m_info.version, m_endpoint.place, m_appVersion,
                  m_info.game);
    if (!writeRefusal().failed())
        return words;
    return Phrase::joined(words,
        PHRASE("Usb2SnesChannel",
            "; read only, as QUsb2Snes writes a console's work RAM only into the cartridge's "
            "copy"));
}

Failure Usb2SnesChannel::otherGame(const QString &shownIdentity) const
{
    if (shownIdentity.isEmpty() || shownIdentity == identity())
        return {};
    Failure failure = failed(GameFailure::OtherGameLoaded, {});
    failure.device = m_device;
    failure.game = m_info.game;
    failure.identity = identity();
    failure.shownGame = shownIdentity.section(u'\n', 1);
    failure.shownIdentity = shownIdentity;
    return failure;
}

} // namespace

std::unique_ptr<GameChannel> usb2snesChannel(const ChannelEndpoint &endpoint)
{
    return std::make_unique<Usb2SnesChannel>(endpoint);
}

} // namespace Common
