#include "text_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Vessivar::Process {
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
double readRadix(const QString &digits, int base)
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
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!isIgnored(c))
            compact.append(c);
    }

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
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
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

} // namespace Vessivar::Process
