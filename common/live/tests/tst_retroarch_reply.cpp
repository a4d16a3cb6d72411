// The parser of RetroArch's replies: every reply RetroArch 1.14 gives, word
// for word, and the replies no RetroArch gives, each with what it comes to.

#include "common/live/retroarch_reply.h"
#include "common/words/phrase_words.h"

#include <QTest>

using namespace Common::RetroArch;

// Registered so the data tables can carry these enums in typed columns.
Q_DECLARE_METATYPE(Common::RetroArch::ReadReply::Kind)
Q_DECLARE_METATYPE(Common::RetroArch::MemoryCommands)

class TestRetroArchReply : public QObject {
    Q_OBJECT
private slots:
    void commandsAreBuiltFromBytes();
    void status_data();
    void status();
    void read_data();
    void read();
    void write_data();
    void write();
    void quotedIsPrintableAndShort();
};

// Checks exact command text: unpadded lower-case hex addresses, decimal counts, and bytes as
// upper-case pairs, a zero byte included.
void TestRetroArchReply::commandsAreBuiltFromBytes()
{
    QCOMPARE(readCommand(MemoryCommands::CoreMemory, 0x7E0A8A, 3), "READ_CORE_MEMORY 7e0a8a 3");
    QCOMPARE(readCommand(MemoryCommands::CoreRam, 0xA8A, 3), "READ_CORE_RAM a8a 3");
    QCOMPARE(writeCommand(MemoryCommands::CoreMemory, 0x7E0A8A, QByteArray("\x01\xAB\x00", 3)),
        "WRITE_CORE_MEMORY 7e0a8a 01 AB 00");
    QCOMPARE(
        writeCommand(MemoryCommands::CoreRam, 0x10, QByteArray("\xFF", 1)), "WRITE_CORE_RAM 10 FF");
}

// Each row gives a raw reply and the expected game. A game of -1 means parseStatus must set a
// problem, and the other columns of that row go unchecked.
void TestRetroArchReply::status_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("game"); // Status::Game, or -1 for a problem
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("crc");
    const int playing = int(Status::Game::Playing);
    QTest::newRow("playing") << QByteArray("GET_STATUS PLAYING super_nes,t,crc32=50f476dc\n")
                             << playing << "super_nes"
                             << "t"
                             << "50f476dc";
    QTest::newRow("paused") << QByteArray("GET_STATUS PAUSED super_nes,t,crc32=50f476dc\n")
                            << int(Status::Game::Paused) << "super_nes"
                            << "t"
                            << "50f476dc";
    // The CRC mark is searched from the end, so the commas in the name stay in the content.
    QTest::newRow("a name with commas")
        << QByteArray("GET_STATUS PLAYING super_nes,Tarnveil, the Quest,crc32=0000abcd\n")
        << playing << "super_nes"
        << "Tarnveil, the Quest"
        << "0000abcd";
    // Escape, tab and carriage return each become U+FFFD, and the upper-case CRC is stored in
    // lower case.
    QTest::newRow("control characters in the name, shown as plain text")
        << QByteArray("GET_STATUS PLAYING super_nes,t\x1b[31m\tred\r,crc32=50F476DC\n") << playing
        << "super_nes" << QStringLiteral("t\uFFFD[31m\uFFFDred\uFFFD") << "50f476dc";
    QTest::newRow("markup in the name, kept as its characters")
        << QByteArray("GET_STATUS PLAYING super_nes,<b>t</b>,crc32=50f476dc\n") << playing
        << "super_nes"
        << "<b>t</b>"
        << "50f476dc";
    // A 300-character name comes back as 119 characters plus an ellipsis.
    QTest::newRow("a name too long, cut")
        << (QByteArray("GET_STATUS PLAYING super_nes,") + QByteArray(300, 'x')
               + ",crc32=50f476dc\n")
        << playing << "super_nes" << QString(119, u'x') + QChar(0x2026) << "50f476dc";
    // Seven digits fail the eight-digit check.
    QTest::newRow("a CRC of seven digits")
        << QByteArray("GET_STATUS PLAYING super_nes,t,crc32=50f476d\n") << -1 << ""
        << ""
        << "";
    // 'g' is no hex digit, so the CRC check fails although the length is right.
    QTest::newRow("a CRC not hex")
        << QByteArray("GET_STATUS PLAYING super_nes,t,crc32=50f476dg\n") << -1 << ""
        << ""
        << "";
    // CONTENTLESS is accepted with or without its one newline.
    QTest::newRow("no game (no newline)")
        << QByteArray("GET_STATUS CONTENTLESS") << int(Status::Game::None) << ""
        << ""
        << "";
    QTest::newRow("no game, newline")
        << QByteArray("GET_STATUS CONTENTLESS\n") << int(Status::Game::None) << ""
        << ""
        << "";
    // An unknown state word is a problem, not None.
    QTest::newRow("another state") << QByteArray("GET_STATUS RUNNING\n") << -1 << ""
                                   << ""
                                   << "";
    QTest::newRow("no fields") << QByteArray("GET_STATUS PLAYING super_nes\n") << -1 << ""
                               << ""
                               << "";
    QTest::newRow("no CRC") << QByteArray("GET_STATUS PLAYING super_nes,t\n") << -1 << ""
                            << ""
                            << "";
    // "crc32=" right after the first comma leaves no content field and is refused.
    QTest::newRow("no content, the CRC at the first comma")
        << QByteArray("GET_STATUS PLAYING super_nes,crc32=50f476dc\n") << -1 << ""
        << ""
        << "";
    // Two adjacent commas give an empty content, which is accepted.
    QTest::newRow("an empty content name")
        << QByteArray("GET_STATUS PLAYING super_nes,,crc32=00000001\n") << playing << "super_nes"
        << ""
        << "00000001";
    // A reply to another command, here a version string, is a problem.
    QTest::newRow("another command") << QByteArray("1.14.0\n") << -1 << ""
                                     << ""
                                     << "";
    QTest::newRow("empty") << QByteArray() << -1 << ""
                           << ""
                           << "";
}

// A row passes only if the problem is empty exactly when game >= 0. The fields are compared only
// when no problem is expected.
void TestRetroArchReply::status()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, game);
    const Status status = parseStatus(reply);
    QCOMPARE(status.problem.isEmpty(), game >= 0);
    if (game < 0)
        return;
    QCOMPARE(int(status.game), game);
    QTEST(status.system, "system");
    QTEST(status.content, "content");
    QTEST(status.crc32, "crc");
}

// Rows give the command pair, the address and the count asked, the raw reply, and the expected
// kind and bytes. The last column is a fragment expected in the refusal or the problem.
void TestRetroArchReply::read_data()
{
    QTest::addColumn<MemoryCommands>("commands");
    QTest::addColumn<uint>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<ReadReply::Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("words"); // in the refusal or the problem

    const auto memory = MemoryCommands::CoreMemory;
    const auto ram = MemoryCommands::CoreRam;
    const auto bytes = ReadReply::Kind::Bytes;
    const auto refused = ReadReply::Kind::Refused;
    const auto malformed = ReadReply::Kind::Malformed;
    // Eight upper-case pairs at the start of bank $7E.
    QTest::newRow("eight bytes") << memory << 0x7E0000u << 8
                                 << QByteArray("READ_CORE_MEMORY 7e0000 7E 85 8C 93 9A A1 A8 AF\n")
                                 << bytes << QByteArray::fromHex("7E858C939AA1A8AF") << "";
    // The last two bytes of bank $7F, echoed as 7ffffe.
    QTest::newRow("bank 7F") << memory << 0x7FFFFEu << 2
                             << QByteArray("READ_CORE_MEMORY 7ffffe 64 6B\n") << bytes
                             << QByteArray::fromHex("646B") << "";
    QTest::newRow("without newline")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8a C6 CD D4") << bytes
        << QByteArray::fromHex("C6CDD4") << "";
    // Lower-case digits decode to the same bytes.
    QTest::newRow("lower-case hex")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8a c6 cd d4\n") << bytes
        << QByteArray::fromHex("C6CDD4") << "";
    // The older pair echoes an offset, here 0, rather than a console address.
    QTest::newRow("older command")
        << ram << 0u << 8 << QByteArray("READ_CORE_RAM 0 7E 85 8C 93 9A A1 A8 AF\n") << bytes
        << QByteArray::fromHex("7E858C939AA1A8AF") << "";
    // One byte where four were asked is malformed, not a short read.
    QTest::newRow("end of a region: fewer than asked")
        << memory << 0x7FFFFFu << 4 << QByteArray("READ_CORE_MEMORY 7fffff 6B\n") << malformed
        << QByteArray() << "1 of the 4 bytes";
    QTest::newRow("one byte short")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8a C6 CD\n") << malformed
        << QByteArray() << "2 of the 3 bytes";
    QTest::newRow("one byte long")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8a C6 CD D4 00\n")
        << malformed << QByteArray() << "4 bytes where 3";
    QTest::newRow("a byte not hex")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8a C6 ZD D4\n") << malformed
        << QByteArray() << "byte 2";
    // '+' is no hex digit, so byte 1 fails.
    QTest::newRow("a sign in a byte")
        << memory << 0x7E0A8Au << 2 << QByteArray("READ_CORE_MEMORY 7e0a8a +6 CD\n") << malformed
        << QByteArray() << "byte 1";
    // Two spaces make 6 characters, not 3n-1, so the layout check fails before any byte is
    // decoded.
    QTest::newRow("two spaces") << memory << 0x7E0A8Au << 2
                                << QByteArray("READ_CORE_MEMORY 7e0a8a C6  CD\n") << malformed
                                << QByteArray() << "pairs";
    // A tab keeps the length right, 5 characters for 2 bytes, so the byte loop finds it after byte
    // 1.
    QTest::newRow("a tab between")
        << memory << 0x7E0A8Au << 2 << QByteArray("READ_CORE_MEMORY 7e0a8a C6\tCD\n") << malformed
        << QByteArray() << "byte 1";
    // Only one newline is stripped; the second leaves 6 characters, which fails the layout check.
    QTest::newRow("two newlines") << memory << 0x7E0A8Au << 2
                                  << QByteArray("READ_CORE_MEMORY 7e0a8a C6 CD\n\n") << malformed
                                  << QByteArray() << "";
    QTest::newRow("another address")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8b C6 CD D4\n") << malformed
        << QByteArray() << "another address";
    // A leading zero is another echo, because the expected address is unpadded.
    QTest::newRow("the address padded")
        << memory << 0x7E0A8Au << 1 << QByteArray("READ_CORE_MEMORY 07e0a8a C6\n") << malformed
        << QByteArray() << "another address";
    // A READ_CORE_RAM echo to a READ_CORE_MEMORY request; the problem names the command asked.
    QTest::newRow("another command")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_RAM 7e0a8a C6 CD D4\n") << malformed
        << QByteArray() << "READ_CORE_MEMORY";
    // The words after "-1 " come back in refusal.
    QTest::newRow("no memory map")
        << memory << 0x7E0000u << 8
        << QByteArray("READ_CORE_MEMORY 7e0000 -1 no memory map defined\n") << refused
        << QByteArray() << "no memory map defined";
    QTest::newRow("no descriptor")
        << memory << 0x2000u << 4 << QByteArray("READ_CORE_MEMORY 2000 -1 no data for descriptor\n")
        << refused << QByteArray() << "no data for descriptor";
    // A bare -1 is a refusal with empty words.
    QTest::newRow("older command hands over nothing")
        << ram << 0u << 8 << QByteArray("READ_CORE_RAM 0 -1\n") << refused << QByteArray() << "";
    // Nothing follows the address, so the data is empty and fails the layout check.
    QTest::newRow("nothing after the address")
        << memory << 0x7E0A8Au << 3 << QByteArray("READ_CORE_MEMORY 7e0a8a \n") << malformed
        << QByteArray() << "";
    QTest::newRow("empty") << memory << 0x7E0A8Au << 3 << QByteArray() << malformed << QByteArray()
                           << "";
    // The explicit length 30 keeps the NUL and what follows it. The NUL stands where a space
    // belongs, so byte 1 fails.
    QTest::newRow("a NUL inside") << memory << 0x7E0A8Au << 2
                                  << QByteArray("READ_CORE_MEMORY 7e0a8a C6\0CD\n", 30) << malformed
                                  << QByteArray() << "";
}

// Bytes are compared in every row, so a refused or malformed reply must leave them empty; for
// Bytes their size must also equal count. The fragment is looked for in the refusal for Refused
// rows and in the problem's words otherwise. An empty fragment matches any text.
void TestRetroArchReply::read()
{
    QFETCH(MemoryCommands, commands);
    QFETCH(uint, address);
    QFETCH(int, count);
    QFETCH(QByteArray, reply);
    QFETCH(ReadReply::Kind, kind);
    QFETCH(QString, words);
    const ReadReply parsed = parseRead(reply, commands, address, count);
    QCOMPARE(parsed.kind, kind);
    QTEST(parsed.bytes, "bytes");
    if (kind == ReadReply::Kind::Bytes)
        QCOMPARE(parsed.bytes.size(), count);
    if (kind == ReadReply::Kind::Malformed)
        QVERIFY(!parsed.problem.isEmpty());
    const QString said
        = kind == ReadReply::Kind::Refused ? parsed.refusal : Common::wordsOf(parsed.problem);
    QVERIFY2(said.contains(words), qPrintable(said));
}

// Only the reply varies: every row is parsed against address 0x7E0A8A, and -1 means a problem is
// expected.
void TestRetroArchReply::write_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("written"); // -1: a problem
    QTest::newRow("three") << QByteArray("WRITE_CORE_MEMORY 7e0a8a 3\n") << qint64(3);
    QTest::newRow("none") << QByteArray("WRITE_CORE_MEMORY 7e0a8a 0\n") << qint64(0);
    QTest::newRow("another address") << QByteArray("WRITE_CORE_MEMORY 7e0a8b 3\n") << qint64(-1);
    // A refusal holds a sign and words, so it is no count.
    QTest::newRow("refused") << QByteArray("WRITE_CORE_MEMORY 7e0a8a -1 no memory map defined\n")
                             << qint64(-1);
    QTest::newRow("a sign") << QByteArray("WRITE_CORE_MEMORY 7e0a8a +3\n") << qint64(-1);
    QTest::newRow("no count") << QByteArray("WRITE_CORE_MEMORY 7e0a8a \n") << qint64(-1);
    // A read's echo is not a write's, so the same address and digit are refused.
    QTest::newRow("a read's reply") << QByteArray("READ_CORE_MEMORY 7e0a8a 3\n") << qint64(-1);
}

void TestRetroArchReply::write()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, written);
    const WriteReply parsed = parseWrite(reply, 0x7E0A8A);
    QCOMPARE(parsed.written, written);
    QCOMPARE(parsed.problem.isEmpty(), written >= 0);
}

// Checks quoted on a trailing newline, on control bytes including NUL, and on a 500-byte run,
// which must come back under 70 characters ending in an ellipsis.
void TestRetroArchReply::quotedIsPrintableAndShort()
{
    QCOMPARE(quoted("GET_STATUS CONTENTLESS\n"), QStringLiteral("GET_STATUS CONTENTLESS"));
    // NUL and escape each become '?'.
    QCOMPARE(quoted(QByteArray("a\0b\x1b", 4)), QStringLiteral("a?b?"));
    const QString longOne = quoted(QByteArray(500, 'A'));
    QVERIFY(longOne.size() < 70);
    QVERIFY(longOne.endsWith(QStringLiteral("…")));
}

QTEST_GUILESS_MAIN(TestRetroArchReply)
#include "tst_retroarch_reply.moc"
