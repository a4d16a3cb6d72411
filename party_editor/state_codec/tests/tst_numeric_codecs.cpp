#include "numeric_codecs.h"
#include "text_value.h"

#include <QTest>

using namespace Process;

class TestNumericCodecs : public QObject
{
    Q_OBJECT
private slots:
    void putWord_data();
    void putWord();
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

QTEST_GUILESS_MAIN(TestNumericCodecs)
#include "tst_numeric_codecs.moc"
