/*
 * Checks valueOfText and roundHalfToEven through Qt Test data rows: each _data slot adds named
 * rows of input and expected result, and its paired slot fetches and compares one row at a time.
 */
#include "party_editor/state_codec/field_codec.h"

#include <QLocale>
#include <QTest>

#include <clocale>

using namespace Vessivar::Codec;

class TestTextValue : public QObject {
    Q_OBJECT
private slots:
    void valueOfText_data();
    void valueOfText();
    void decimalPointIgnoresTheLocale();
    void roundHalfToEven_data();
    void roundHalfToEven();
};

void TestTextValue::valueOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "999" << 999.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("fraction") << "3.7" << 3.7;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("blank inside") << "1 000" << 1000.0;
    // Only blank, tab and line feed are dropped before reading, so "\t1\n2" joins to "12"; a
    // carriage return is kept and stops the number.
    QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
    QTest::newRow("carriage return ends it") << "1\r2" << 1.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus") << "+5" << 5.0;
    QTest::newRow("blank after sign") << "- 5" << -5.0;
    QTest::newRow("comma ends the number") << "1,5" << 1.0;
    QTest::newRow("exponent E") << "1e3" << 1000.0;
    QTest::newRow("exponent D") << "2D2" << 200.0;
    QTest::newRow("exponent with sign") << "15e-1" << 1.5;
    // An E or D with no digits after it is left out of the number, so "7e" and "7e+" both read as
    // 7.
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    QTest::newRow("exponent sign without digits") << "7e+" << 7.0;
    QTest::newRow("hex") << "&HF" << 15.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    QTest::newRow("hex stops at a non-digit") << "&H1G" << 1.0;
    // Hex digits are summed into a double, so &HFFFF is 65535, not a negative 16-bit value.
    QTest::newRow("hex top bit stays positive") << "&HFFFF" << 65535.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal stops at 8") << "&O18" << 1.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "ab" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("two points") << "1.2.3" << 1.2;
    QTest::newRow("huge exponent") << "1e999" << qInf();
    QTest::newRow("tiny exponent") << "1e-999" << 0.0;
    QTest::newRow("negative huge") << "-1e999" << -qInf();
    QTest::newRow("400 zeros after the point") << "0." + QString(400, u'0') + "1" << 0.0;
    // Beyond a double's range, the power of ten of the first significant digit decides: 1 then 400
    // zeros is order 400, and 400 - 10 = 390 is not negative, so the result is infinity.
    QTest::newRow("400 digits and a small exponent") << "1" + QString(400, u'0') + "e-10" << qInf();
    // The 1 stands 401 places below the point, and 500 - 401 = 99, so this reads as 1e99.
    QTest::newRow("many zeros then a large exponent")
        << "0." + QString(400, u'0') + "1e500" << 1e99;
    QTest::newRow("full-width digits are not digits") << QString::fromUtf8("\uff11") << 0.0;
}

void TestTextValue::valueOfText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Vessivar::Codec::valueOfText(text), value);
}

void TestTextValue::decimalPointIgnoresTheLocale()
{
    // A user whose locale writes decimals with a comma still gets "." as the point.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since the next setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German));
    const double value = Vessivar::Codec::valueOfText(u"2.5");
    const double comma = Vessivar::Codec::valueOfText(u"2,5");
    // Both locales are restored before comparing, because a failing QCOMPARE returns from the slot
    // and would leave German in place for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(QLocale::c());
    QCOMPARE(value, 2.5);
    QCOMPARE(comma, 2.0);
}

void TestTextValue::roundHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("whole");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("3.49") << 3.49 << 3.0;
    QTest::newRow("3.51") << 3.51 << 4.0;
    // Ties go to the even neighbour below zero too: -2.5 floors to -3, which is odd, so the result
    // is -2.
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("999.5") << 999.5 << 1000.0;
    QTest::newRow("whole stays") << 7.0 << 7.0;
}

void TestTextValue::roundHalfToEven()
{
    QFETCH(double, value);
    QFETCH(double, whole);
    QCOMPARE(Vessivar::Codec::roundHalfToEven(value), whole);
}

QTEST_GUILESS_MAIN(TestTextValue)
#include "tst_text_value.moc"
