// The bytes of numbers: what the field encoder writes for a box's text and
// what the decoder shows for stored bytes, as byte tables on plain fields.
#include "party_editor/state_codec/field_codec.h"

#include <QTest>

#include <cmath>

using namespace Vessivar::Codec;

namespace {

// A field of the encoding whose first byte is position 3 (offset 2) of an 8-byte image.
Field fieldOf(Encoding encoding)
{
    const int width = encoding == Encoding::U16 ? 2 : encoding == Encoding::U24 ? 3 : 4;
    return Field {QStringLiteral("txtTest"), -1, 2, width, encoding, false, QStringLiteral("Test"),
        QStringLiteral("General"), Panel::General, {}};
}

QString number(double value)
{
    return QString::number(value, 'g', 17);
}

} // namespace

class TestNumericCodecs : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void valuesThatDoNotFitAreRefused_data();
    void valuesThatDoNotFitAreRefused();
    void encoderStaysInsideTheImage();
    void decode_data();
    void decode();
    void classIndex_data();
    void classIndex();
};

void TestNumericCodecs::encode_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");
    const auto word = [](const char *name, double value, const char *hex) {
        QTest::newRow(name) << Encoding::U16 << value << QByteArray::fromHex(hex);
    };
    const auto triple = [](const char *name, double value, const char *hex) {
        QTest::newRow(name) << Encoding::U24 << value << QByteArray::fromHex(hex);
    };
    word("word 0", 0, "0000");
    word("word 255", 255, "ff00");
    word("word 256", 256, "0001");
    word("word 4095", 4095, "ff0f");
    word("word 65535", 65535, "ffff");
    word("word -1", -1, "ffff");
    word("word -99", -99, "9dff");
    word("word -256", -256, "00ff");
    word("word 12.5 rounds to 12", 12.5, "0c00");
    word("word 13.5 rounds to 14", 13.5, "0e00");
    word("word -256.5 rounds to -256", -256.5, "00ff");
    triple("triple 0", 0, "000000");
    triple("triple 16", 16, "100000");
    triple("triple 255", 255, "ff0000");
    triple("triple 4096", 4096, "001000");
    triple("triple 65535", 65535, "ffff00");
    triple("triple 65536", 65536, "000001");
    triple("triple 9999999", 9999999, "7f9698");
    triple("triple 16777215", 16777215, "ffffff");
    triple("triple 12.5 rounds to 12", 12.5, "0c0000");
    triple("triple 13.5 rounds to 14", 13.5, "0e0000");
    QTest::newRow("long -1") << Encoding::S32 << -1.0 << QByteArray::fromHex("ffffffff");
    QTest::newRow("long 999999999")
        << Encoding::S32 << 999999999.0 << QByteArray::fromHex("ffc99a3b");
    QTest::newRow("long -2147483648")
        << Encoding::S32 << -2147483648.0 << QByteArray::fromHex("00000080");
}

void TestNumericCodecs::encode()
{
    QFETCH(Encoding, encoding);
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);
    const Field field = fieldOf(encoding);
    QByteArray image(8, '\x5a');
    QCOMPARE(encodeField(image, field, number(value)), QString());
    QCOMPARE(image.mid(2, field.width), bytes);
    // Not a byte beside the field.
    QCOMPARE(image.left(2), QByteArray(2, '\x5a'));
    QCOMPARE(image.mid(2 + field.width), QByteArray(6 - field.width, '\x5a'));
    // And back: what a box shows for the bytes written, for a value shown as it is.
    if ((value >= 0 && value == std::floor(value)) || encoding == Encoding::S32)
        QCOMPARE(decodeFieldText(image, field), number(value));
}

void TestNumericCodecs::valuesThatDoNotFitAreRefused_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("word 65536") << Encoding::U16 << "65536"
                                << "Test, General: 65536 is not between −256 and 65535.";
    QTest::newRow("word 65535.5 rounds up out of range")
        << Encoding::U16 << "65535.5"
        << "Test, General: 65535.5 is not between −256 and 65535.";
    QTest::newRow("word 1e5") << Encoding::U16 << "1e5"
                              << "Test, General: 100000 is not between −256 and 65535.";
    QTest::newRow("word -257") << Encoding::U16 << "-257"
                               << "Test, General: −257 is not between −256 and 65535.";
    QTest::newRow("word infinity") << Encoding::U16 << "1e999"
                                   << "Test, General: inf is not between −256 and 65535.";
    QTest::newRow("triple 16777216") << Encoding::U24 << "16777216"
                                     << "Test, General: 16777216 is not between 0 and 16777215.";
    QTest::newRow("triple -1") << Encoding::U24 << "-1"
                               << "Test, General: −1 is not between 0 and 16777215.";
    QTest::newRow("triple -0.5 rounds to 0, taken") << Encoding::U24 << "-0.5" << QString();
    QTest::newRow("triple 9e9") << Encoding::U24 << "9e9"
                                << "Test, General: 9000000000 is not between 0 and 16777215.";
    QTest::newRow("long 2147483648")
        << Encoding::S32 << "2147483648"
        << "Test, General: 2147483648 is not between −2147483648 and 2147483647.";
}

void TestNumericCodecs::valuesThatDoNotFitAreRefused()
{
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const Field field = fieldOf(encoding);
    QByteArray image(8, '\x5a');
    QCOMPARE(encodeField(image, field, text), error);
    QCOMPARE(refusalOf(field, text), error);
    if (!error.isEmpty())
        QCOMPARE(image, QByteArray(8, '\x5a'));
}

void TestNumericCodecs::encoderStaysInsideTheImage()
{
    // A triple at positions 3 to 5 of a 4-byte image does not fit.
    QByteArray image(4, '\0');
    QCOMPARE(encodeField(image, fieldOf(Encoding::U24), QStringLiteral("1")),
        QStringLiteral("Test, General: the file is too short to hold it."));
    QCOMPARE(image, QByteArray(4, '\0'));
    Field first = fieldOf(Encoding::U24);
    first.offset = 1;
    QCOMPARE(encodeField(image, first, QString::number(0x030201)), QString());
    QCOMPARE(image, QByteArray::fromHex("00010203"));
}

void TestNumericCodecs::decode_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("word ffff is 65535, never negative")
        << Encoding::U16 << QByteArray::fromHex("ffff") << "65535";
    QTest::newRow("word 0080 is 32768") << Encoding::U16 << QByteArray::fromHex("0080") << "32768";
    QTest::newRow("word ff7f is 32767") << Encoding::U16 << QByteArray::fromHex("ff7f") << "32767";
    QTest::newRow("word 0f00 is 15") << Encoding::U16 << QByteArray::fromHex("0f00") << "15";
    QTest::newRow("triple 050001") << Encoding::U24 << QByteArray::fromHex("050001") << "65541";
    QTest::newRow("triple 000101") << Encoding::U24 << QByteArray::fromHex("000101") << "65792";
    QTest::newRow("triple ffff00") << Encoding::U24 << QByteArray::fromHex("ffff00") << "65535";
    QTest::newRow("triple ffffff") << Encoding::U24 << QByteArray::fromHex("ffffff") << "16777215";
    QTest::newRow("triple 341200") << Encoding::U24 << QByteArray::fromHex("341200") << "4660";
    QTest::newRow("long ffffffff is -1")
        << Encoding::S32 << QByteArray::fromHex("ffffffff") << "-1";
    QTest::newRow("long 00000080")
        << Encoding::S32 << QByteArray::fromHex("00000080") << "-2147483648";
}

void TestNumericCodecs::decode()
{
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QByteArray image(8, '\x5a');
    image.replace(2, bytes.size(), bytes);
    QCOMPARE(decodeFieldText(image, fieldOf(encoding)), text);
}

void TestNumericCodecs::classIndex_data()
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

void TestNumericCodecs::classIndex()
{
    QFETCH(int, stored);
    QFETCH(int, index);
    QCOMPARE(classIndexOf(stored), index);
}

QTEST_GUILESS_MAIN(TestNumericCodecs)
#include "tst_numeric_codecs.moc"
