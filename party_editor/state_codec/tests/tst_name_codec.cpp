#include "party_editor/state_codec/name_codec.h"

#include <QTest>

using namespace Vessivar::Codec;

class TestNameCodec : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip();
    void unprintableBytesShowAsVisibleStandIns_data();
    void unprintableBytesShowAsVisibleStandIns();
    void encode_data();
    void encode();
    void characterWithoutAByteIsAnError();
};

void TestNameCodec::everyByteSurvivesARoundTrip()
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString text = decodeName(all);
    QCOMPARE(text.size(), 256);
    QString error;
    QCOMPARE(encodeName(text, 256, false, &error), all);
    QVERIFY(error.isEmpty());
}

void TestNameCodec::unprintableBytesShowAsVisibleStandIns_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("shown");
    QTest::newRow("NUL") << 0x00 << 0x2400;
    QTest::newRow("0x1F") << 0x1F << 0x241F;
    QTest::newRow("DEL") << 0x7F << 0x2421;
    QTest::newRow("undefined 0x81") << 0x81 << 0x2422;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x2426;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("acute accent") << 0xB4 << 0x00B4;
    QTest::newRow("letter") << 0x41 << 0x41;
}

void TestNameCodec::unprintableBytesShowAsVisibleStandIns()
{
    QFETCH(int, byte);
    QFETCH(int, shown);
    const QString text = decodeName(QByteArray(1, static_cast<char>(byte)));
    QCOMPARE(text.at(0).unicode(), shown);
    QVERIFY(text.at(0).isPrint());
}

void TestNameCodec::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("two letters padded") << "Al" << false << QByteArray("Al   ");
    QTest::newRow("seven letters cut") << "Corwyne" << false << QByteArray("Corwy");
    QTest::newRow("capsule name upper-cased") << "pip" << true << QByteArray("PIP  ");
    QTest::newRow("party name keeps case") << "pip" << false << QByteArray("pip  ");
    QTest::newRow("sharp s stays one letter") << QString::fromUtf8("aßb") << true
                                              << QByteArray("A\xdf"
                                                            "B  ");
    QTest::newRow("y diaeresis upper-cases into the code page")
        << QString::fromUtf8("ÿ") << true << QByteArray("\x9f    ");
    QTest::newRow("micro sign has no capital in the code page")
        << QString::fromUtf8("µ") << true << QByteArray("\xb5    ");
    QTest::newRow("empty") << "" << false << QByteArray("     ");
    QTest::newRow("stand-in writes its byte")
        << QString(QChar(0x2400)) + "A" << false << QByteArray("\0A   ", 5);
}

void TestNameCodec::encode()
{
    QFETCH(QString, text);
    QFETCH(bool, upperCase);
    QFETCH(QByteArray, bytes);
    QString error;
    QCOMPARE(encodeName(text, 5, upperCase, &error), bytes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestNameCodec::characterWithoutAByteIsAnError()
{
    QString error;
    QVERIFY(encodeName(QString::fromUtf8("Ω"), 5, false, &error).isEmpty());
    QVERIFY(error.contains(QString::fromUtf8("Ω")));
    // Past the fifth character nothing is written, so nothing can fail.
    error.clear();
    QCOMPARE(encodeName(QString::fromUtf8("AbcdeΩ"), 5, false, &error), QByteArray("Abcde"));
    QVERIFY(error.isEmpty());
}

QTEST_GUILESS_MAIN(TestNameCodec)
#include "tst_name_codec.moc"
