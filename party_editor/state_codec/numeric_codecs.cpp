#include "numeric_codecs.h"

#include "text_value.h"

#include <QLocale>

#include <cmath>

namespace Vessivar::Process {
namespace {

bool isHexDigits(const QString &text)
{
    for (QChar c : text) {
        const bool hex
            = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        if (!hex)
            return false;
    }
    return true;
}

QString padLeft(const QString &text, qsizetype width)
{
    return text.size() >= width ? text : QString(width - text.size(), u'0') + text;
}

// One digit pair of a hex text as a byte.
char pairByte(const QString &digits)
{
    return static_cast<char>(HexToUnsigned(digits));
}

bool positionsInImage(const QByteArray &image, qint64 first, qint64 count)
{
    return first >= 1 && first + count - 1 <= image.size();
}

[[nodiscard]] QString outsideImage(qint64 first, qint64 count)
{
    return QStringLiteral("positions %1 to %2 lie beyond the end of the file")
        .arg(first)
        .arg(first + count - 1);
}

} // namespace

QString notBetween(double value, qint64 low, qint64 high)
{
    // The minus sign is the typographic one (U+2212), easier to read in a message.
    auto number = [](double v) {
        QString text = QLocale::c().toString(v, 'g', 17);
        return text.replace(u'-', QChar(0x2212));
    };
    return QStringLiteral("%1 is not between %2 and %3")
        .arg(number(value), number(double(low)), number(double(high)));
}

QString hexText(double value)
{
    const double whole = roundHalfToEven(value);
    // Beyond 64 bits there are no digits to give; no writer accepts such a value.
    if (!(std::fabs(whole) < 9.2e18))
        return QStringLiteral("0");
    if (whole >= 0)
        return QString::number(static_cast<quint64>(whole), 16).toUpper();
    const auto negative = static_cast<qint64>(whole);
    if (negative >= -32768)
        return QString::number(static_cast<quint16>(negative), 16).toUpper();
    return QString::number(static_cast<quint32>(negative), 16).toUpper();
}

std::int64_t HexToUnsigned(const QString &text)
{
    QString digits = text;
    if (digits.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    digits = (QStringLiteral("0000000") + digits).right(8);
    if (!isHexDigits(digits))
        return 0;
    std::int64_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = digits.mid(2 * i, 2).toLongLong(nullptr, 16);
    return (b[0] * 256 + b[1]) * 65536 + b[2] * 256 + b[3];
}

std::int64_t UnsignedWord(std::int16_t value)
{
    return HexToUnsigned(padLeft(hexText(value), 4));
}

std::int32_t JoinTriple(std::int64_t word, int high)
{
    const QString w = padLeft(hexText(double(word)), 4);
    const QString h = PadHexEven(hexText(high));
    return static_cast<std::int32_t>(HexToUnsigned(h + w.left(2) + w.right(2)));
}

QString PadHexEven(const QString &text)
{
    const qsizetype n = text.size();
    return (n == 1 || n == 3 || n == 5 || n == 7) ? QStringLiteral("0") + text : text;
}

QString PadHex6(const QString &text)
{
    return padLeft(text, 6);
}

int ClassToIndex(int classValue)
{
    if (classValue >= 0 && classValue <= 5)
        return classValue;
    if (classValue == 12)
        return 6;
    return -1;
}

QString PutWord(QByteArray &image, qint64 position, double value)
{
    const double whole = roundHalfToEven(value);
    if (!(whole >= double(kWordLowest) && whole <= double(kWordHighest)))
        return notBetween(value, kWordLowest, kWordHighest);
    if (!positionsInImage(image, position, 2))
        return outsideImage(position, 2);
    const QString s = padLeft(hexText(whole), 4);
    const char high = pairByte(s.left(2));
    const char low = pairByte(s.right(2));
    image[position - 1] = low;
    image[position] = high;
    return {};
}

QString PutTriple(QByteArray &image, qint64 position, double value)
{
    const double whole = roundHalfToEven(value);
    if (!(whole >= 0 && whole <= double(kTripleHighest)))
        return notBetween(value, 0, kTripleHighest);
    if (!positionsInImage(image, position + 1, 3))
        return outsideImage(position + 1, 3);
    const QString s = PadHex6(hexText(whole));
    image[position] = pairByte(s.right(2));
    image[position + 1] = pairByte(s.mid(2, 2));
    image[position + 2] = pairByte(s.left(2));
    return {};
}

} // namespace Vessivar::Process
