// The addresses of running games, one row of the table of ways per scheme:
// parsed by QUrl and written back so that they parse to the same place, the
// ways' words filled in without trusting a name from the network, and the
// manual pages naming every way as the table writes it.

#include "common/core/game_address.h"
#include "common/core/game_source.h"
#include "common/core/source_choice.h"
#include "common/words/failure_words.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestGameAddress : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void badAddressesAreRefused_data();
    void badAddressesAreRefused();
    void wordsTakeANameAsItIs();
    void aGameSourceOfNoAddressOnlySaysSo();
    void manualPagesNameEveryWay_data();
    void manualPagesNameEveryWay();
};

void TestGameAddress::addresses_data()
{
    // Each row gives the text to parse, then the expected scheme, host, port and device, and what
    // text() writes back.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("shown");
    QTest::newRow("RetroArch here") << "retroarch://"
                                    << "retroarch"
                                    << "127.0.0.1" << 55355 << ""
                                    << "retroarch://127.0.0.1:55355";
    // The scheme is matched without regard to case, and the trailing slash is dropped from the
    // text written back.
    QTest::newRow("RetroArch elsewhere") << "RetroArch://192.168.1.20:55400/"
                                         << "retroarch"
                                         << "192.168.1.20" << 55400 << ""
                                         << "retroarch://192.168.1.20:55400";
    // The bridge's default port is 23074, filled in when none is written.
    QTest::newRow("a bridge here") << "usb2snes://"
                                   << "usb2snes"
                                   << "127.0.0.1" << 23074 << ""
                                   << "usb2snes://127.0.0.1:23074";
    QTest::newRow("another machine") << "USB2SNES://pi.local"
                                     << "usb2snes"
                                     << "pi.local" << 23074 << ""
                                     << "usb2snes://pi.local:23074";
    // The path is the device, percent-decoded: "SD2SNES%20COM3" becomes "SD2SNES COM3", and text()
    // encodes it again.
    QTest::newRow("a device") << "usb2snes://192.168.1.5:8080/SD2SNES%20COM3"
                              << "usb2snes"
                              << "192.168.1.5" << 8080 << "SD2SNES COM3"
                              << "usb2snes://192.168.1.5:8080/SD2SNES%20COM3";
    // A raw space is accepted, then written back as %20, with the default port 23074 filled in.
    QTest::newRow("a device as typed") << "usb2snes://127.0.0.1/RetroArch Localhost"
                                       << "usb2snes"
                                       << "127.0.0.1" << 23074 << "RetroArch Localhost"
                                       << "usb2snes://127.0.0.1:23074/RetroArch%20Localhost";
    QTest::newRow("SNI's device, on IPv6") << "usb2snes://[::1]:23074/ra%3A%2F%2F127.0.0.1%3A55355"
                                           << "usb2snes"
                                           << "::1" << 23074 << "ra://127.0.0.1:55355"
                                           << "usb2snes://[::1]:23074/ra%3A%2F%2F127.0.0.1%3A55355";
}

void TestGameAddress::addresses()
{
    QFETCH(QString, text);
    QFETCH(QString, scheme);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, device);
    QFETCH(QString, shown);
    const Common::ParsedGameAddress parsed = Common::parseGameAddress(text);
    QVERIFY2(
        Common::wordsOf(parsed.problem).isEmpty(), qPrintable(Common::wordsOf(parsed.problem)));
    // The parsed scheme points into the table of ways; its name is Latin-1 bytes.
    QCOMPARE(QString::fromLatin1(parsed.address.scheme->scheme), scheme);
    QCOMPARE(parsed.address.host, host);
    QCOMPARE(parsed.address.port, port);
    QCOMPARE(parsed.address.device, device);
    QCOMPARE(parsed.address.text(), shown);
    // Parsing the written text must give the same device and the same text: text() is its own
    // fixed point.
    const Common::ParsedGameAddress again = Common::parseGameAddress(shown);
    QCOMPARE(again.address.device, device);
    QCOMPARE(again.address.text(), shown);
}

void TestGameAddress::badAddressesAreRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("words");
    // Each scheme names its own grammar in its refusal; the rows below check that part of the
    // words.
    const QString retroArch = QStringLiteral("is no address of a running game: write retroarch://");
    const QString bridge = QStringLiteral("is no address of a usb2snes bridge: write usb2snes://");
    // Each row breaks one rule: a port outside 1 to 65535, a path on RetroArch, a user, a query, a
    // fragment, or a control character in the device.
    QTest::newRow("RetroArch: a port too high") << "retroarch://127.0.0.1:70000" << retroArch;
    QTest::newRow("RetroArch: a path") << "retroarch://127.0.0.1:55355/state" << retroArch;
    QTest::newRow("RetroArch: a user") << "retroarch://me@127.0.0.1" << retroArch;
    QTest::newRow("RetroArch: a query") << "retroarch://127.0.0.1?x=1" << retroArch;
    QTest::newRow("RetroArch: port zero") << "retroarch://127.0.0.1:0" << retroArch;
    QTest::newRow("bridge: a port too high") << "usb2snes://127.0.0.1:70000" << bridge;
    QTest::newRow("bridge: port zero") << "usb2snes://127.0.0.1:0" << bridge;
    QTest::newRow("bridge: a user") << "usb2snes://me@127.0.0.1" << bridge;
    QTest::newRow("bridge: a fragment") << "usb2snes://127.0.0.1#x" << bridge;
    QTest::newRow("bridge: a control character in the device")
        << "usb2snes://127.0.0.1/a%0Ab" << bridge;
    // A scheme that is not in the table gets one answer naming both grammars.
    QTest::newRow("no scheme of the table")
        << "snes9x://127.0.0.1"
        << "write retroarch://HOST[:PORT] or usb2snes://HOST[:PORT][/DEVICE]";
}

void TestGameAddress::badAddressesAreRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, words);
    const Common::ParsedGameAddress parsed = Common::parseGameAddress(address);
    QVERIFY2(Common::wordsOf(parsed.problem).contains(words),
        qPrintable(Common::wordsOf(parsed.problem)));
    // The refusal quotes the address as typed, between curly quotes.
    QVERIFY(Common::wordsOf(parsed.problem).contains(u'“' + address + u'”'));
    // A source of such an address reaches nothing: its read says why.
    if (Common::gameSchemeOf(address) != nullptr) {
        const Common::StateImage state = Common::sourceOf(address)->read(
            {0, Common::kLargestStateSize}, Common::ReadFor::Open);
        QCOMPARE(Common::sentenceOf(state.failure), Common::wordsOf(parsed.problem));
    }
}

// A game's or a device's name comes from the network: a "%2" in it is text.
void TestGameAddress::wordsTakeANameAsItIs()
{
    using Common::Phrase;
    // Each argument is taken as text in one pass. "%2" inside the second argument and "%1" inside
    // the third stay as they are, giving "Vessivar - 50% %2 off on %1 via host:1".
    QCOMPARE(Common::wordsOf(Phrase::pattern("%1 - %2 on %3 via %4")
                                 .arg(QStringLiteral("Vessivar"), QStringLiteral("50% %2 off"),
                                     QStringLiteral("%1"), QStringLiteral("host:1"))),
        QStringLiteral("Vessivar - 50% %2 off on %1 via host:1"));
    // An argument with no placeholder to fill, "unused" here, is dropped.
    QCOMPARE(
        Common::wordsOf(
            Phrase::pattern("%1 in RetroArch").arg(QStringLiteral("t"), QStringLiteral("unused"))),
        QStringLiteral("t in RetroArch"));
}

// Asked for a game at a text of no scheme of the table, the source names
// nothing, asks nothing and reads nothing: it says what an address is.
void TestGameAddress::aGameSourceOfNoAddressOnlySaysSo()
{
    // "slot.zst" carries no scheme of the table, so every name, title and choice comes back empty
    // and narrowing gives nothing.
    const std::unique_ptr<Common::StateSource> source
        = Common::gameSource(QStringLiteral("slot.zst"));
    QCOMPARE(Common::wordsOf(source->name()), QString());
    QCOMPARE(Common::wordsOf(source->title(QStringLiteral("Vessivar"))), QString());
    QCOMPARE(Common::wordsOf(source->chooseTitle()), QString());
    QVERIFY(source->narrowedTo(QStringLiteral("device")) == nullptr);
    // Reading it fails with words that say what an address of a running game is.
    const Common::StateImage state
        = source->read({0, Common::kLargestStateSize}, Common::ReadFor::Open);
    QVERIFY2(Common::sentenceOf(state.failure)
                 .contains(QStringLiteral("is no address of a running game")),
        qPrintable(Common::sentenceOf(state.failure)));
}

void TestGameAddress::manualPagesNameEveryWay_data()
{
    QTest::addColumn<QString>("page");
    // One row for each of the three manual pages.
    for (const char *page : {"Vessivar.1", "Ombrith.1", "tarnveil-cli.1"})
        QTest::newRow(page) << QString::fromLatin1(page);
}

// Each way's address, as the table writes it, in the manual's markup:
// "usb2snes://HOST[:PORT][/DEVICE]" is
// ".BI usb2snes:// HOST\fR[\fP: PORT\fR][\fP/ DEVICE\fR]\fP"; and its default port.
void TestGameAddress::manualPagesNameEveryWay()
{
    QFETCH(QString, page);
    QFile file(QStringLiteral(TARNVEIL_SOURCE_DIR "/packaging/man/") + page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    for (const Common::GameScheme &scheme : Common::gameSchemes()) {
        const QString grammar = QString::fromLatin1(scheme.grammar);
        // The grammar must be a scheme with "://", one word, then any number of bracketed optional
        // parts, each a non-word character followed by a word. A grammar of any other shape fails
        // the test.
        const QRegularExpression parts(QStringLiteral(R"(^(\w+://)(\w+)((?:\[\W\w+\])*)$)"));
        const QRegularExpressionMatch match = parts.match(grammar);
        QVERIFY2(match.hasMatch(), qPrintable(grammar));
        QString line = QStringLiteral(".BI %1 %2").arg(match.captured(1), match.captured(2));
        const QRegularExpression optional(QStringLiteral(R"(\[(\W)(\w+)\])"));
        for (const QRegularExpressionMatch &part : optional.globalMatch(match.captured(3))) {
            line += QStringLiteral("\\fR[\\fP%1 %2\\fR]\\fP")
                        .arg(part.captured(1), part.captured(2));
        }
        line.replace(QStringLiteral("\\fR]\\fP\\fR["), QStringLiteral("\\fR]["));
        // The built markup must appear as the end of a line of the page.
        QVERIFY2(manual.contains(line + u'\n'), qPrintable(page + u':' + line));
        // The default port need only appear as digits somewhere in the page.
        QVERIFY2(manual.contains(QString::number(scheme.defaultPort)),
            qPrintable(page + u':' + grammar));
    }
}

// Runs without widgets.
QTEST_GUILESS_MAIN(TestGameAddress)
#include "tst_game_address.moc"
