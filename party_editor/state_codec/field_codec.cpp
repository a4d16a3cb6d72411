#include "party_editor/state_codec/field_codec.h"

#include "party_editor/state_codec/name_codec.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace Vessivar::Codec {
namespace {

bool isIgnored(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

int digitValue(QChar c, int base)
{
    int digit = -1;
    if (c >= u'0' && c <= u'9')
        digit = c.unicode() - u'0';
    else if (c >= u'A' && c <= u'F')
        digit = c.unicode() - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
        digit = c.unicode() - u'a' + 10;
    return digit < base ? digit : -1;
}

// "&H1F" or "&O17" (the prefix already removed): a whole number in that base.
double readRadix(QStringView digits, int base)
{
    double value = 0;
    for (QChar c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            break;
        value = value * base + digit;
    }
    return value;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The power of ten of the first significant digit of a decimal number such
// as "0.0012e5" (2 here); a number without one counts as very small.
long long decimalOrder(const std::string &number)
{
    const auto e = number.find('e');
    const std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        bool negative = false;
        for (std::size_t k = e + 1; k < number.size(); ++k) {
            if (number[k] == '-')
                negative = true;
            else if (number[k] != '+')
                exponent = std::min(exponent * 10 + (number[k] - '0'), 1000000000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    const auto point = mantissa.find('.');
    const long long pointAt = point == std::string::npos ? static_cast<long long>(mantissa.size())
                                                         : static_cast<long long>(point);
    long long place = 0; // index among the digits, the point skipped
    for (char c : mantissa) {
        if (c == '.')
            continue;
        if (c != '0')
            return pointAt - 1 - place + exponent;
        ++place;
    }
    return std::numeric_limits<long long>::min();
}

} // namespace

double valueOfText(QStringView text)
{
    // On the stack for a box's text: a load and a save read every box.
    QVarLengthArray<QChar, 32> kept;
    for (QChar c : text) {
        if (!isIgnored(c))
            kept.append(c);
    }
    const QStringView compact(kept.constData(), kept.size());

    if (compact.size() >= 2 && compact[0] == u'&') {
        const QChar kind = compact[1].toUpper();
        if (kind == u'H')
            return readRadix(compact.mid(2), 16);
        if (kind == u'O')
            return readRadix(compact.mid(2), 8);
    }

    // Collect the longest prefix that forms a decimal number, as ASCII.
    std::string number;
    qsizetype i = 0;
    const qsizetype n = compact.size();
    bool negative = false;
    if (i < n && (compact[i] == u'+' || compact[i] == u'-'))
        negative = compact[i++] == u'-';
    qsizetype mantissaDigits = 0;
    while (i < n && isAsciiDigit(compact[i])) {
        number += char(compact[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && compact[i] == u'.') {
        number += '.';
        ++i;
        while (i < n && isAsciiDigit(compact[i])) {
            number += char(compact[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;

    if (i < n && (compact[i].toUpper() == u'E' || compact[i].toUpper() == u'D')) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < n && (compact[j] == u'+' || compact[j] == u'-'))
            exponent += char(compact[j++].unicode());
        bool hasDigits = false;
        while (j < n && isAsciiDigit(compact[j])) {
            exponent += char(compact[j++].unicode());
            hasDigits = true;
        }
        if (hasDigits)
            number += exponent;
    }

    // from_chars ignores the process locale (Qt sets it from the
    // environment), so "." is the decimal point whatever the user's locale.
    double value = 0;
#if defined(__cpp_lib_to_chars)
    const bool outOfRange = std::from_chars(number.data(), number.data() + number.size(), value).ec
        == std::errc::result_out_of_range;
#else
    // A C++ library without from_chars for doubles (the page's): strtod, of
    // a C library that knows no decimal point but ".".
    errno = 0;
    value = std::strtod(number.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
#endif
    if (outOfRange) {
        // Beyond a double: too large becomes infinity (above every limit),
        // too small becomes 0. The decimal order of the number tells which.
        value = decimalOrder(number) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

double roundHalfToEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

QString clampedText(const QString &text, int limit)
{
    const double value = valueOfText(text);
    if (value > static_cast<double>(limit))
        return limit > 0 ? QString::number(limit) : QStringLiteral("0");
    return value <= 0.0 ? QStringLiteral("0") : text;
}

// Fields and their bytes ------------------------------------------------------

namespace {

QString numberText(qint64 value)
{
    return QString::number(value).replace(u'-', QChar(0x2212));
}

unsigned char byteAt(const QByteArray &image, int offset)
{
    return static_cast<unsigned char>(image[offset]);
}

[[nodiscard]] QString withField(const Field &field, const QString &reason)
{
    return QCoreApplication::translate(
        "FieldCodec", "%1: %2.", "a field's name: why its value does not fit")
        .arg(field.displayName(), reason);
}

// The box's number as a whole number within the field's range, or why it is not.
[[nodiscard]] QString wholeNumberOf(const Field &field, const QString &text, qint64 *whole)
{
    // The class entries begin with their class value: "12- Lvl 5!" stores 12.
    const double value = valueOfText(field.encoding == Encoding::Class ? text.left(2) : text);
    const double rounded = roundHalfToEven(value);
    const AcceptedRange range = *field.range();
    if (!(rounded >= double(range.lowest) && rounded <= double(range.highest)))
        return notBetween(value, range.lowest, range.highest);
    *whole = static_cast<qint64>(rounded);
    return {};
}

} // namespace

QString notBetween(double value, qint64 low, qint64 high)
{
    // The minus sign is the typographic one (U+2212), easier to read in a message.
    auto number = [](double v) {
        QString text = QLocale::c().toString(v, 'g', 17);
        return text.replace(u'-', QChar(0x2212));
    };
    return QCoreApplication::translate("FieldCodec", "%1 is not between %2 and %3")
        .arg(number(value), number(double(low)), number(double(high)));
}

QString rangeText(AcceptedRange range)
{
    return QCoreApplication::translate("FieldCodec", "%1 to %2", "a range of numbers")
        .arg(numberText(range.lowest), numberText(range.highest));
}

QString acceptedText(const Field &field)
{
    switch (field.encoding) {
    case Encoding::Text5: {
        return (field.upperCase ? QCoreApplication::translate("FieldCodec",
                    "up to %1 characters of the Windows-1252 code page, saved in capitals")
                                : QCoreApplication::translate("FieldCodec",
                                    "up to %1 characters of the Windows-1252 code page"))
            .arg(field.width);
    }
    case Encoding::Class:
        // The list offers only classes the byte can hold.
        return QCoreApplication::translate("FieldCodec", "one of the classes in the list");
    default:
        return rangeText(*field.range());
    }
}

int classIndexOf(int classValue)
{
    if (classValue >= 0 && classValue <= 5)
        return classValue;
    if (classValue == 12)
        return 6;
    return -1;
}

QString decodeFieldText(const QByteArray &image, const Field &field)
{
    const char *bytes = image.constData() + field.offset;
    switch (field.encoding) {
    case Encoding::U8:
    case Encoding::Class:
        return QString::number(byteAt(image, field.offset));
    case Encoding::U16:
        return QString::number(qFromLittleEndian<quint16>(bytes));
    case Encoding::U24:
        return QString::number(
            qFromLittleEndian<quint16>(bytes) + 65536 * byteAt(image, field.offset + 2));
    case Encoding::S32:
        return QString::number(qFromLittleEndian<qint32>(bytes));
    case Encoding::Text5:
        return decodeName(image.mid(field.offset, field.width));
    }
    return {};
}

int decodeClassIndex(const QByteArray &image, const Field &field)
{
    return classIndexOf(byteAt(image, field.offset));
}

QString encodeField(QByteArray &image, const Field &field, const QString &text)
{
    const auto offset = static_cast<qsizetype>(field.offset);
    if (offset < 0 || offset + field.width > image.size())
        return withField(
            field, QCoreApplication::translate("FieldCodec", "the file is too short to hold it"));
    char *bytes = image.data() + offset;

    QString error;
    qint64 whole = 0;
    if (field.encoding == Encoding::Text5) {
        const QByteArray name = encodeName(text, field.width, field.upperCase, &error);
        if (error.isEmpty())
            image.replace(offset, field.width, name);
    } else if (error = wholeNumberOf(field, text, &whole); error.isEmpty()) {
        // Every field is little-endian; a negative word keeps its low 16 bits,
        // its two's complement.
        switch (field.encoding) {
        case Encoding::U8:
        case Encoding::Class:
            *bytes = static_cast<char>(whole);
            break;
        case Encoding::U16:
            qToLittleEndian(static_cast<quint16>(whole), bytes);
            break;
        case Encoding::U24:
            qToLittleEndian(static_cast<quint16>(whole), bytes);
            bytes[2] = static_cast<char>(whole >> 16);
            break;
        case Encoding::S32:
            qToLittleEndian(static_cast<qint32>(whole), bytes);
            break;
        case Encoding::Text5:
            break;
        }
    }
    return error.isEmpty() ? QString() : withField(field, error);
}

QString refusalOf(const Field &field, const QString &text)
{
    if (field.range()) {
        qint64 whole = 0;
        const QString error = wholeNumberOf(field, text, &whole);
        return error.isEmpty() ? QString() : withField(field, error);
    }
    // A name, at the start of an image just its size: only the text can be
    // refused, never the place.
    Field alone = field;
    alone.offset = 0;
    QByteArray scratch(field.width, '\0');
    return encodeField(scratch, alone, text);
}

// The whole state over the table ------------------------------------------------

const QStringList &classEntries()
{
    static const QStringList entries = {QStringLiteral("0-   No M."), QStringLiteral("1-   Lvl 1"),
        QStringLiteral("2-   Lvl 2"), QStringLiteral("3-   Lvl 3"), QStringLiteral("4-   Lvl 4"),
        QStringLiteral("5-   All"), QStringLiteral("12- Lvl 5!")};
    return entries;
}

PartyValues decodeState(const QByteArray &image)
{
    PartyValues values;
    values.fields.reserve(stateFields().size());
    for (const Field &field : stateFields()) {
        if (field.encoding == Encoding::Class) {
            const int entry = decodeClassIndex(image, field);
            values.fields.push_back(entry < 0 ? QString() : classEntries().at(entry));
        } else {
            values.fields.push_back(decodeFieldText(image, field));
        }
    }
    values.ranges.assign(writtenRanges().size(), false);
    return values;
}

Common::EncodedImage encodeState(const PartyValues &values, QByteArray image)
{
    const auto &fields = stateFields();
    for (std::size_t row = 0; row < fields.size(); ++row) {
        if (const QString error = encodeField(image, fields[row], values.fields.at(row));
            !error.isEmpty()) {
            return {{}, error};
        }
    }
    const auto &ranges = writtenRanges();
    for (std::size_t row = 0; row < ranges.size(); ++row) {
        if (!values.ranges.at(row))
            continue;
        const WrittenRange &range = ranges[row];
        if (range.offset + range.length > image.size()) {
            return {{},
                QCoreApplication::translate(
                    "FieldCodec", "The file is too short to hold the %1 range.")
                    .arg(range.control)};
        }
        range.writeInto(image);
    }
    return {std::move(image), {}};
}

Common::StateSize stateSize()
{
    // Each field is one range, and so is each range a checked button writes.
    std::vector<Common::ByteRange> fields;
    for (const Field &field : stateFields())
        fields.push_back({field.offset, field.width});
    for (const WrittenRange &range : writtenRanges())
        fields.push_back({range.offset, range.length});
    return {minimumStateSize(), Common::kLargestStateSize, std::move(fields)};
}

} // namespace Vessivar::Codec
