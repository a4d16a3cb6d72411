// The parsers of a running game's replies, on any message: RetroArch's
// datagrams and a usb2snes bridge's text replies come from the network and
// are trusted no further than a file.
//
// Input layout:
//   byte 0    bit 6 set: the bridge's side (below); else what is parsed, by
//             its value modulo 4: 0 a read's reply, 1 a well-formed read's
//             reply made of the rest's bytes (round trip), 2 GET_STATUS's
//             reply, 3 a write's reply
//   bytes 1–3 the address asked (24 bits), bit 7 of byte 0 the older commands
//   bytes 4–5 the count asked (0..65535)
//   rest      the reply
//
// What must hold:
//  - a read is taken only with exactly the count asked, and then the reply is
//    the command's echo, the address and those bytes as hex pairs, nothing else;
//  - a refusal is taken only after the echo and "-1"; anything else carries
//    words and no byte;
//  - a reply RetroArch would give for bytes reads back as those bytes;
//  - a status without a problem names a system, unless no game is loaded;
//  - a write's count is never negative when it is taken;
//  - what is quoted to the user is short and printable;
//  - a bridge's results are a list of texts or words, never both; each text
//    is printable and short, and Info takes three of them or says why not;
//  - results a bridge gives (a JSON list of the rest's texts) are taken;
//  - a bridge's address that is taken reads back as itself from its text.

#include "common/core/game_address.h"
#include "common/live/retroarch_reply.h"
#include "common/live/usb2snes_reply.h"
#include "fuzz/fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

using FuzzSupport::check;
using namespace Common::RetroArch;

namespace {

QByteArray echoOf(MemoryCommands commands, quint32 address)
{
    return (commands == MemoryCommands::CoreMemory ? QByteArray("READ_CORE_MEMORY ")
                                                   : QByteArray("READ_CORE_RAM "))
        + QByteArray::number(address, 16) + ' ';
}

void checkRead(const QByteArray &reply, MemoryCommands commands, quint32 address, int count)
{
    const ReadReply parsed = parseRead(reply, commands, address, count);
    const QByteArray echo = echoOf(commands, address);
    switch (parsed.kind) {
    case ReadReply::Kind::Bytes: {
        check(parsed.bytes.size() == count, "a read's bytes are the count asked");
        check(parsed.problem.isEmpty() && parsed.refusal.isEmpty(), "a read has no words");
        const QByteArray given = reply.endsWith('\n') ? reply.chopped(1) : reply;
        check(given.startsWith(echo) && given.mid(echo.size()).toLower() == parsed.bytes.toHex(' '),
            "a read's reply is its echo and hex pairs", QString::fromLatin1(given.left(80)));
        break;
    }
    case ReadReply::Kind::Refused:
        check(reply.startsWith(echo + "-1"), "a refusal follows the echo");
        check(parsed.bytes.isEmpty(), "a refusal carries no byte");
        break;
    case ReadReply::Kind::Malformed:
        check(!parsed.problem.isEmpty(), "an untrusted reply says why");
        check(parsed.bytes.isEmpty(), "an untrusted reply carries no byte");
        break;
    }
}

void checkResults(const Common::Usb2Snes::Results &results)
{
    check(results.problem.isEmpty() || results.values.isEmpty(), "results or words, never both");
    check(results.values.size() <= 64, "no more results than a bridge gives");
    for (const QString &value : results.values) {
        check(value.size() <= 120, "a result is short");
        for (const QChar c : value)
            check(c.isPrint() || c.isSurrogate(), "a result is printable");
    }
    if (results.problem.isEmpty()) {
        const Common::Usb2Snes::Info info = Common::Usb2Snes::parseInfo(results.values);
        check(info.problem.isEmpty() == (results.values.size() >= 3), "Info takes three results");
    }
}

void checkBridge(const std::uint8_t how, const QByteArray &rest)
{
    switch (how % 3) {
    case 0:
        checkResults(Common::Usb2Snes::parseResults(rest));
        break;
    case 1: {
        // What a bridge sends: {"Results":[…]} of texts, pretty-printed.
        const QStringList texts = QString::fromUtf8(rest).split(u'\n');
        const QJsonObject object {{QStringLiteral("Results"), QJsonArray::fromStringList(texts)}};
        const Common::Usb2Snes::Results results
            = Common::Usb2Snes::parseResults(QJsonDocument(object).toJson());
        checkResults(results);
        check(texts.size() > 64 || results.values.size() == texts.size(),
            "a bridge's results are taken");
        break;
    }
    default: {
        const QString text = QString::fromUtf8(rest);
        const Common::ParsedGameAddress parsed = Common::parseGameAddress(text);
        if (parsed.problem.isEmpty()) {
            const Common::ParsedGameAddress again = Common::parseGameAddress(parsed.address.text());
            check(again.problem.isEmpty() && again.address.scheme == parsed.address.scheme
                    && again.address.host == parsed.address.host
                    && again.address.port == parsed.address.port
                    && again.address.device == parsed.address.device,
                "an address reads back as itself", text);
        }
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::ByteReader input(data, size);
    const std::uint8_t how = input.byte();
    const auto address = static_cast<quint32>(input.number(3));
    const auto count = static_cast<int>(input.number(2));
    const QByteArray rest = input.bytes(input.remaining());
    const MemoryCommands commands
        = (how & 0x80) != 0 ? MemoryCommands::CoreRam : MemoryCommands::CoreMemory;

    if ((how & 0x40) != 0) {
        checkBridge(how, rest);
        return 0;
    }
    switch (how % 4) {
    case 0:
        checkRead(rest, commands, address, count);
        break;
    case 1: {
        // RetroArch's own form: upper-case pairs, one space between, a newline.
        const QByteArray reply = echoOf(commands, address) + rest.toHex(' ').toUpper() + '\n';
        const ReadReply parsed = parseRead(reply, commands, address, static_cast<int>(rest.size()));
        check(rest.isEmpty() || (parsed.kind == ReadReply::Kind::Bytes && parsed.bytes == rest),
            "RetroArch's reply reads back as its bytes");
        checkRead(reply, commands, address, count);
        break;
    }
    case 2: {
        const Status status = parseStatus(rest);
        if (status.problem.isEmpty() && status.game != Status::Game::None)
            check(!status.system.isEmpty(), "a loaded game's status names its system");
        if (!status.problem.isEmpty())
            check(
                status.system.isEmpty() && status.content.isEmpty(), "a bad status names nothing");
        break;
    }
    default: {
        const WriteReply written = parseWrite(rest, address);
        check((written.written >= 0) == written.problem.isEmpty(), "a write's count or words");
        break;
    }
    }
    const QString quotedReply = quoted(rest);
    check(quotedReply.size() <= 61, "a quoted reply is short");
    for (const QChar c : quotedReply)
        check(c.isPrint(), "a quoted reply is printable");
    return 0;
}
