#include "numeric_codecs.h"
#include "text_value.h"

#include <QTest>

using namespace Vessivar::Process;

class TestNumericCodecs : public QObject {
    Q_OBJECT
private slots:
    void putWord_data();
    void putWord();
    void putTriple_data();
    void putTriple();
    void writersRefuseValuesThatDoNotFit_data();
    void writersRefuseValuesThatDoNotFit();
    void writersStayInsideTheImage();
    void hexText_data();
    void hexText();
    void hexToUnsigned_data();
    void hexToUnsigned();
    void unsignedWord_data();
    void unsignedWord();
    void joinTriple_data();
    void joinTriple();
    void padding_data();
    void padding();
    void classToIndex_data();
    void classToIndex();
};

void TestNumericCodecs::putWord_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0") << 0.0 << QByteArray::fromHex("0000");
    QTest::newRow("255") << 255.0 << QByteArray::fromHex("ff00");
    QTest::newRow("256") << 256.0 << QByteArray::fromHex("0001");
    QTest::newRow("4095") << 4095.0 << QByteArray::fromHex("ff0f");
    QTest::newRow("65535") << 65535.0 << QByteArray::fromHex("ffff");
    QTest::newRow("-1") << -1.0 << QByteArray::fromHex("ffff");
    QTest::newRow("-99") << -99.0 << QByteArray::fromHex("9dff");
    QTest::newRow("12.5 rounds to 12") << 12.5 << QByteArray::fromHex("0c00");
    QTest::newRow("13.5 rounds to 14") << 13.5 << QByteArray::fromHex("0e00");
}

void TestNumericCodecs::putWord()
{
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);
    QByteArray image(8, '\x5a');
    QVERIFY(PutWord(image, 3, value).isEmpty());
    QCOMPARE(image.mid(2, 2), bytes);
    QCOMPARE(image.left(2), QByteArray(2, '\x5a'));
    QCOMPARE(image.mid(4), QByteArray(4, '\x5a'));
}

void TestNumericCodecs::putTriple_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0") << 0.0 << QByteArray::fromHex("000000");
    QTest::newRow("16") << 16.0 << QByteArray::fromHex("100000");
    QTest::newRow("255") << 255.0 << QByteArray::fromHex("ff0000");
    QTest::newRow("4096") << 4096.0 << QByteArray::fromHex("001000");
    QTest::newRow("65535") << 65535.0 << QByteArray::fromHex("ffff00");
    QTest::newRow("65536") << 65536.0 << QByteArray::fromHex("000001");
    QTest::newRow("9999999") << 9999999.0 << QByteArray::fromHex("7f9698");
    QTest::newRow("16777215") << 16777215.0 << QByteArray::fromHex("ffffff");
    QTest::newRow("12.5 rounds to 12") << 12.5 << QByteArray::fromHex("0c0000");
    QTest::newRow("13.5 rounds to 14") << 13.5 << QByteArray::fromHex("0e0000");
}

void TestNumericCodecs::putTriple()
{
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);
    QByteArray image(8, '\x5a');
    // Position 2 is the byte before the field: the triple lands at 3 to 5.
    QVERIFY(PutTriple(image, 2, value).isEmpty());
    QCOMPARE(image.mid(2, 3), bytes);
    QCOMPARE(image.left(2), QByteArray(2, '\x5a'));
    QCOMPARE(image.mid(5), QByteArray(3, '\x5a'));
}

void TestNumericCodecs::writersRefuseValuesThatDoNotFit_data()
{
    QTest::addColumn<bool>("triple");
    QTest::addColumn<double>("value");
    QTest::newRow("word 65536") << false << 65536.0;
    QTest::newRow("word 65535.5 rounds up out of range") << false << 65535.5;
    QTest::newRow("word 1e5") << false << 1e5;
    QTest::newRow("word -257") << false << -257.0;
    QTest::newRow("word infinity") << false << qInf();
    QTest::newRow("triple 16777216") << true << 16777216.0;
    QTest::newRow("triple -1") << true << -1.0;
    QTest::newRow("triple 9e9") << true << 9e9;
}

void TestNumericCodecs::writersRefuseValuesThatDoNotFit()
{
    QFETCH(bool, triple);
    QFETCH(double, value);
    QByteArray image(8, '\x5a');
    const QString error = triple ? PutTriple(image, 2, value) : PutWord(image, 3, value);
    QVERIFY(error.contains(QStringLiteral("is not between")));
    QVERIFY(error.contains(triple ? QStringLiteral("16777215") : QStringLiteral("65535")));
    QCOMPARE(image, QByteArray(8, '\x5a'));
}

void TestNumericCodecs::writersStayInsideTheImage()
{
    QByteArray image(4, '\0');
    QVERIFY(!PutWord(image, 4, 1).isEmpty());
    QVERIFY(!PutWord(image, 0, 1).isEmpty());
    QVERIFY(!PutTriple(image, 2, 1).isEmpty());
    QCOMPARE(image, QByteArray(4, '\0'));
    QVERIFY(PutTriple(image, 1, 0x030201).isEmpty());
    QCOMPARE(image, QByteArray::fromHex("00010203"));
}

void TestNumericCodecs::hexText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("255") << 255.0 << "FF";
    QTest::newRow("9999999") << 9999999.0 << "98967F";
    QTest::newRow("12.5 ties to even") << 12.5 << "C";
    QTest::newRow("13.5 ties to even") << 13.5 << "E";
    QTest::newRow("-1 as 16-bit") << -1.0 << "FFFF";
    QTest::newRow("-32768 as 16-bit") << -32768.0 << "8000";
    QTest::newRow("-32769 as 32-bit") << -32769.0 << "FFFF7FFF";
}

void TestNumericCodecs::hexText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Vessivar::Process::hexText(value), text);
}

void TestNumericCodecs::hexToUnsigned_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("FF") << "FF" << qint64(255);
    QTest::newRow("&hFF") << "&hFF" << qint64(255);
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << qint64(4294967295);
    QTest::newRow("nine digits keep the last eight") << "123456789" << qint64(591751049);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("not hex") << "XYZ" << qint64(0);
    QTest::newRow("lower case") << "7f" << qint64(127);
}

void TestNumericCodecs::hexToUnsigned()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(HexToUnsigned(text), value);
}

void TestNumericCodecs::unsignedWord_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<qint64>("value");
    QTest::newRow("-1") << -1 << qint64(65535);
    QTest::newRow("-32768") << -32768 << qint64(32768);
    QTest::newRow("32767") << 32767 << qint64(32767);
    QTest::newRow("0") << 0 << qint64(0);
    QTest::newRow("15") << 15 << qint64(15);
}

void TestNumericCodecs::unsignedWord()
{
    QFETCH(int, stored);
    QFETCH(qint64, value);
    QCOMPARE(UnsignedWord(static_cast<std::int16_t>(stored)), value);
}

void TestNumericCodecs::joinTriple_data()
{
    QTest::addColumn<qint64>("word");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("value");
    QTest::newRow("(5, 1)") << qint64(5) << 1 << 65541;
    QTest::newRow("(0, 1)") << qint64(0) << 1 << 65536;
    QTest::newRow("(256, 1)") << qint64(256) << 1 << 65792;
    QTest::newRow("(65535, 0)") << qint64(65535) << 0 << 65535;
    QTest::newRow("(65535, 255)") << qint64(65535) << 255 << 16777215;
    QTest::newRow("(4660, 0)") << qint64(0x1234) << 0 << 4660;
}

void TestNumericCodecs::joinTriple()
{
    QFETCH(qint64, word);
    QFETCH(int, high);
    QFETCH(int, value);
    QCOMPARE(JoinTriple(word, high), value);
}

void TestNumericCodecs::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("even");
    QTest::addColumn<QString>("six");
    QTest::newRow("empty") << ""
                           << ""
                           << "000000";
    QTest::newRow("1") << "F"
                       << "0F"
                       << "00000F";
    QTest::newRow("2") << "FF"
                       << "FF"
                       << "0000FF";
    QTest::newRow("3") << "FFF"
                       << "0FFF"
                       << "000FFF";
    QTest::newRow("5") << "12345"
                       << "012345"
                       << "012345";
    QTest::newRow("7") << "1234567"
                       << "01234567"
                       << "1234567";
    QTest::newRow("9 stays") << "123456789"
                             << "123456789"
                             << "123456789";
}

void TestNumericCodecs::padding()
{
    QFETCH(QString, text);
    QFETCH(QString, even);
    QFETCH(QString, six);
    QCOMPARE(PadHexEven(text), even);
    QCOMPARE(PadHex6(text), six);
}

void TestNumericCodecs::classToIndex_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6 is no class") << 6 << -1;
    QTest::newRow("7 is no class") << 7 << -1;
    QTest::newRow("12 is the seventh entry") << 12 << 6;
    QTest::newRow("13") << 13 << -1;
    QTest::newRow("255") << 255 << -1;
}

void TestNumericCodecs::classToIndex()
{
    QFETCH(int, stored);
    QFETCH(int, index);
    QCOMPARE(ClassToIndex(stored), index);
}

QTEST_GUILESS_MAIN(TestNumericCodecs)
#include "tst_numeric_codecs.moc"
