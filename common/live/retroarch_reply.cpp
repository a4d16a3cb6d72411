/*
 * Builds the memory commands sent to RetroArch and turns each reply into a Status, ReadReply or
 * WriteReply. Commands and the echoes checked in replies come from the same helpers, so an echo is
 * expected spelled exactly as the command that went out. Each parser strips one trailing newline,
 * checks the echoed command and address, and only then reads a value. On any mismatch it returns
 * early with a problem phrase and leaves the value fields at their defaults.
 */
#include "common/live/retroarch_reply.h"

#include "common/live/network_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace Common::RetroArch {
namespace {

using Live::plainText;

// The longest refusal taken from a reply.
constexpr qsizetype kQuotedLength = 60;

// readCommand and parseRead both take the name from here, so the echo expected matches the command
// sent.
QByteArray readName(MemoryCommands commands)
{
    return commands == MemoryCommands::CoreMemory ? QByteArrayLiteral("READ_CORE_MEMORY")
                                                  : QByteArrayLiteral("READ_CORE_RAM");
}

QByteArray writeName(MemoryCommands commands)
{
    return commands == MemoryCommands::CoreMemory ? QByteArrayLiteral("WRITE_CORE_MEMORY")
                                                  : QByteArrayLiteral("WRITE_CORE_RAM");
}

// Lower-case hex without padding: 0x7E0A8A gives "7e0a8a", 0xA8A gives "a8a". Echoes are compared
// against this exact spelling, so a padded "07e0a8a" fails.
QByteArray hexAddress(quint32 address)
{
    return QByteArray::number(address, 16);
}

// A reply without its one closing newline, which RetroArch puts after most.
QByteArrayView withoutNewline(QByteArrayView reply)
{
    // Only one newline is removed. A reply ending in two keeps one, which then fails whatever
    // check follows.
    return reply.endsWith('\n') ? reply.chopped(1) : reply;
}

// Gives 0 to 15 for a digit in either case, or -1 for anything else, including a sign, a space or
// a NUL. Callers test for a negative result.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// CoreMemory, 0x7E0A8A, 3 gives "READ_CORE_MEMORY 7e0a8a 3": the address is in hex, the count in
// decimal.
QByteArray readCommand(MemoryCommands commands, quint32 address, int count)
{
    return readName(commands) + ' ' + hexAddress(address) + ' ' + QByteArray::number(count);
}

QByteArray writeCommand(MemoryCommands commands, quint32 address, QByteArrayView bytes)
{
    return writeName(commands) + ' ' + hexAddress(address) + ' '
        + bytes.toByteArray().toHex(' ').toUpper();
}

Status parseStatus(QByteArrayView reply)
{
    Status status;
    const QByteArrayView text = withoutNewline(reply);
    // Compared whole, so CONTENTLESS followed by anything else falls through to the problem below.
    if (text == "GET_STATUS CONTENTLESS")
        return status;
    // The trailing space belongs to the prefix, so "GET_STATUS PLAYING" with nothing after it is
    // refused.
    static constexpr QByteArrayView playing = "GET_STATUS PLAYING ";
    static constexpr QByteArrayView paused = "GET_STATUS PAUSED ";
    QByteArrayView rest;
    if (text.startsWith(playing)) {
        status.game = Status::Game::Playing;
        rest = text.sliced(playing.size());
    } else if (text.startsWith(paused)) {
        status.game = Status::Game::Paused;
        rest = text.sliced(paused.size());
    } else {
        return {
            Status::Game::None, {}, {}, {}, PHRASE("RetroArchReply", "not a reply to GET_STATUS")};
    }
    // "super_nes,t,crc32=50f476dc": the content's name may hold commas itself.
    static constexpr QByteArrayView crcMark = ",crc32=";
    // The system runs to the first comma and the CRC starts after the last ",crc32=", so any
    // commas between belong to the content. For example, "super_nes,A, B,crc32=…" gives the
    // content "A, B".
    const qsizetype firstComma = rest.indexOf(',');
    const qsizetype crcAt = rest.lastIndexOf(crcMark);
    // firstComma <= 0 refuses both a missing comma (-1) and an empty system. crcAt <= firstComma
    // refuses a missing mark and a mark that starts at the first comma. An empty content between
    // two commas still passes.
    if (firstComma <= 0 || crcAt <= firstComma)
        return {Status::Game::None, {}, {}, {},
            PHRASE("RetroArchReply", "no system, content and CRC-32 in the status")};
    const QByteArrayView crc = rest.sliced(crcAt + crcMark.size());
    // Exactly eight hex digits after the mark, in either case; anything after them makes the size
    // wrong.
    if (crc.size() != 8
        || !std::all_of(crc.begin(), crc.end(), [](char c) { return hexDigit(c) >= 0; }))
        return {Status::Game::None, {}, {}, {},
            PHRASE("RetroArchReply", "its CRC-32 is not eight hex digits")};
    status.system = plainText(rest.first(firstComma));
    status.content = plainText(rest.sliced(firstComma + 1, crcAt - firstComma - 1));
    // Lower-cased, so "50F476DC" and "50f476dc" give the same identity.
    status.crc32 = QString::fromLatin1(crc).toLower();
    return status;
}

ReadReply parseRead(QByteArrayView reply, MemoryCommands commands, quint32 address, int count)
{
    ReadReply result;
    const QByteArrayView text = withoutNewline(reply);
    const QByteArray command = readName(commands) + ' ';
    if (!text.startsWith(command)) {
        result.problem = PHRASE("RetroArchReply", "it is no reply to %1")
                             .arg(QString::fromLatin1(readName(commands)));
        return result;
    }
    const QByteArray echo = command + hexAddress(address) + ' ';
    if (!text.startsWith(echo)) {
        result.problem = PHRASE("RetroArchReply", "it answers for another address");
        return result;
    }
    const QByteArrayView data = text.sliced(echo.size());
    // A refusal is "-1" alone or "-1 " followed by words. "-1x" is not one and fails the layout
    // check below.
    if (data == "-1" || data.startsWith("-1 ")) {
        result.kind = ReadReply::Kind::Refused;
        result.refusal = QString::fromUtf8(data.size() > 3 ? data.sliced(3) : QByteArrayView())
                             .left(kQuotedLength);
        return result;
    }
    // "C6 CD D4": two hex digits a byte, one space between.
    if ((data.size() + 1) % 3 != 0) {
        result.problem = PHRASE("RetroArchReply", "its bytes are not pairs of hex digits");
        return result;
    }
    const qsizetype given = (data.size() + 1) / 3;
    if (given != count) {
        result.problem = given < count
            ? PHRASE("RetroArchReply", "it carries %1 of the %2 bytes asked").arg(given).arg(count)
            : PHRASE("RetroArchReply", "it carries %1 bytes where %2 were asked")
                  .arg(given)
                  .arg(count);
        return result;
    }
    result.bytes.resize(given);
    // Byte k starts at 3k: two digits, then a space unless it is the last. A tab, a NUL or a sign
    // stops the loop, names byte k+1 and drops the bytes already decoded.
    for (qsizetype k = 0; k < given; ++k) {
        const qsizetype at = 3 * k;
        const int high = hexDigit(data[at]);
        const int low = hexDigit(data[at + 1]);
        if (high < 0 || low < 0 || (k + 1 < given && data[at + 2] != ' ')) {
            result.bytes.clear();
            result.problem = PHRASE("RetroArchReply", "byte %1 is not two hex digits").arg(k + 1);
            return result;
        }
        // "C6" gives 12*16+6 = 198.
        result.bytes[k] = static_cast<char>(high * 16 + low);
    }
    result.kind = ReadReply::Kind::Bytes;
    return result;
}

// Accepts only a WRITE_CORE_MEMORY echo for this address followed by decimal digits. A refusal
// such as "-1 …" fails the digit check.
WriteReply parseWrite(QByteArrayView reply, quint32 address)
{
    const QByteArrayView text = withoutNewline(reply);
    const QByteArray echo = writeName(MemoryCommands::CoreMemory) + ' ' + hexAddress(address) + ' ';
    if (!text.startsWith(echo))
        return {-1, PHRASE("RetroArchReply", "it is no reply to this write")};
    const QByteArrayView count = text.sliced(echo.size());
    bool ok = false;
    const qint64 written = count.toLongLong(&ok);
    // Digits only: toLongLong would take a sign or spaces too.
    const bool digits = !count.isEmpty()
        && std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
    // ok adds what the digit check alone misses: a run of digits too long for qint64. A count of 0
    // passes.
    if (!ok || !digits)
        return {-1, PHRASE("RetroArchReply", "it names no count of bytes written")};
    return {written, {}};
}

} // namespace Common::RetroArch
