// The reading rule (valueOfText), the clamp built on it (clampBox, run by a
// box's change notification as the window's handlers run it) and the rounding
// a save applies (roundHalfToEven), on any text.
//
// Input layout:
//   byte 0   the limit: below 160 one of the window's limits, else the next
//            4 bytes as a limit 0..2^31-1
//   byte 1   how the rest becomes a text, by its value modulo 5: 0 UTF-8,
//            1 Latin-1, 2 UTF-16 (little-endian pairs), 3 a number written
//            out from the next bytes (see numberText), 4 UTF-8 with a blank,
//            tab or line feed put in by each following byte's low bits
//   rest     the text (or what numberText makes of it)
//
// What must hold:
//  - valueOfText never gives NaN; it ignores blanks, tabs and line feeds
//    wherever they stand, and nothing after a comma counts;
//  - a number written out in decimal, hexadecimal (&H) or octal (&O), or a
//    double in the shortest exact form, reads back as that number;
//  - the clamp leaves a text that reads 0..limit and is never empty: the text
//    as it stood when it read above 0 and at most the limit, else exactly the
//    limit's digits (above the limit) or exactly "0"; clamping again changes
//    nothing;
//  - roundHalfToEven gives a whole number at most 0.5 away, ties going to the
//    even neighbour: the same as rounding to nearest in the default mode.

#include "fuzz/fuzz_support.h"
#include "party_editor/state_codec/field_codec.h"
#include "party_editor/window/field_boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

using FuzzSupport::check;
using FuzzSupport::fail;

namespace {

using Vessivar::clampBox;
namespace Codec = Vessivar::Codec;

// The limits of the window's 29 clamped boxes, all different ones.
constexpr std::array<int, 5> kWindowLimits = {99, 255, 999, 9999999, 999999999};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

QString withoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c))
            out.append(c);
    }
    return out;
}

// Puts a blank, tab or line feed before every character whose selector byte
// says so, and one at the end by the last selector.
QString withBlanks(const QString &text, FuzzSupport::ByteReader &selectors)
{
    static constexpr std::array<char16_t, 3> kBlanks = {u' ', u'\t', u'\n'};
    QString out;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const std::uint8_t s = selectors.byte();
        if (s & 4U)
            out.append(QChar(kBlanks[s % 3U]));
        if (i < text.size())
            out.append(text[i]);
    }
    return out;
}

QString describe(const QString &text)
{
    // Long texts shortened, every character visible.
    QString shown;
    for (QChar c : text.left(120)) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return QStringLiteral("\"%1\"%2")
        .arg(shown, text.size() > 120 ? QStringLiteral("...") : QString());
}

QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// The rounding checks for one value.
void checkRounding(double value)
{
    const double rounded = Codec::roundHalfToEven(value);
    if (std::isnan(value)) {
        check(std::isnan(rounded), "rounding NaN gave a number");
        return;
    }
    if (std::isinf(value)) {
        check(rounded == value, "rounding an infinity gave something else");
        return;
    }
    const QString detail = QStringLiteral("%1 -> %2").arg(number(value), number(rounded));
    check(std::isfinite(rounded) && std::floor(rounded) == rounded,
        "rounding did not give a whole number", detail);
    const double distance = std::fabs(rounded - value);
    check(distance <= 0.5, "rounding moved a value by more than a half", detail);
    if (distance == 0.5)
        check(std::fmod(rounded, 2.0) == 0.0, "a tie did not round to the even neighbour", detail);
    check(rounded == std::nearbyint(value), "rounding differs from rounding to nearest, ties even",
        detail);
}

// The value, and the ties and their neighbours next to it, where there are
// any (beyond 2^52 every double is whole).
void checkRoundingNear(double value)
{
    checkRounding(value);
    checkRounding(value / 2);
    if (!(std::fabs(value) < 0x1p52))
        return;
    const double tie = std::trunc(value) + (value < 0 ? -0.5 : 0.5);
    for (const double x : {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 2 * tie)})
        checkRounding(x);
}

class ReadingRuleHarness {
public:
    ReadingRuleHarness()
    {
        check(std::fegetround() == FE_TONEAREST, "the rounding mode is not to nearest");
        m_box = std::make_unique<QLineEdit>();
        // As the window connects its clamped boxes: every change clamps.
        QObject::connect(m_box.get(), &QLineEdit::textChanged, m_box.get(), [this] {
            ++m_notifications;
            clampBox(*m_box, m_limit);
        });
    }

    void run(const std::uint8_t *data, std::size_t size)
    {
        FuzzSupport::ByteReader in(data, size);
        const std::uint8_t limitChoice = in.byte();
        m_limit = limitChoice < 160 ? kWindowLimits[limitChoice % kWindowLimits.size()]
                                    : static_cast<int>(in.number(4) & 0x7FFFFFFFU);

        QString text;
        switch (in.byte() % 5) {
        case 0:
            text = QString::fromUtf8(in.rest());
            break;
        case 1:
            text = QString::fromLatin1(in.rest());
            break;
        case 2: {
            const QByteArray bytes = in.rest();
            text = QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
            break;
        }
        case 3:
            text = numberText(in);
            break;
        default: {
            const QByteArray bytes = in.bytes(in.remaining() / 2);
            text = withBlanks(QString::fromUtf8(bytes), in);
            break;
        }
        }

        const double value = checkReading(text);
        checkRoundingNear(value);
        if (size >= 8) {
            double raw = 0;
            std::memcpy(&raw, data + size - 8, sizeof raw);
            checkRoundingNear(raw);
        }
        checkClamp(text);
    }

private:
    // valueOfText of the text, after the checks that hold for every text.
    static double checkReading(const QString &text)
    {
        const double value = Codec::valueOfText(text);
        check(!std::isnan(value), "a text read as NaN", describe(text));

        const auto same = [value](double other) {
            return other == value || (std::isnan(other) && std::isnan(value));
        };
        const QString compact = withoutBlanks(text);
        check(same(Codec::valueOfText(compact)), "taking out blanks changed a text's value",
            describe(text) + QStringLiteral(": ") + number(value) + QStringLiteral(" vs ")
                + number(Codec::valueOfText(compact)));
        QString spaced;
        for (QChar c : text.left(512))
            spaced.append(c).append(u' ');
        if (text.size() <= 512) {
            check(same(Codec::valueOfText(spaced)), "putting blanks in changed a text's value",
                describe(text));
        }
        if (const qsizetype comma = text.indexOf(u','); comma >= 0) {
            check(same(Codec::valueOfText(QStringView(text).left(comma))),
                "what follows a comma changed a text's value", describe(text));
        }
        return value;
    }

    // A number written out, with the value it must read as; checks the
    // reading and returns the text for the other checks.
    static QString numberText(FuzzSupport::ByteReader &in)
    {
        const std::uint8_t form = in.byte();
        const std::uint64_t bits = in.number(8);
        QString text;
        double expected = 0;
        switch (form % 6) {
        case 0: { // decimal whole number, any sign
            const auto n = static_cast<std::int64_t>(bits);
            text = QString::number(n);
            expected = static_cast<double>(n);
            break;
        }
        case 1:
        case 2: { // &H or &O with exact digits (below 2^53 every step is exact)
            const std::uint64_t n = bits & ((std::uint64_t(1) << 53) - 1);
            const bool hex = form % 6 == 1;
            text = (hex ? QStringLiteral("&H") : QStringLiteral("&O"))
                + QString::number(n, hex ? 16 : 8);
            if (form & 0x40)
                text = text.toLower();
            expected = static_cast<double>(n);
            break;
        }
        default: { // a double in exact 'g', shortest 'e' (E or D exponent) or shortest 'f' form
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            if (!std::isfinite(d))
                d = static_cast<double>(bits >> 11) * 0x1p-20;
            const int f = form % 6;
            if (f == 3) {
                text = QString::number(d, 'g', 17);
            } else if (f == 4) {
                text = QString::number(d, 'e', QLocale::FloatingPointShortest);
                if (form & 0x40)
                    text.replace(u'e', u'D');
            } else {
                text = QString::number(d, 'f', QLocale::FloatingPointShortest);
            }
            expected = d;
            break;
        }
        }
        text = withBlanks(text, in);
        // A trailing comma and anything after it must not matter either.
        if (form & 0x80)
            text += QStringLiteral(",") + QString::fromUtf8(in.rest());

        const double value = Codec::valueOfText(text);
        if (!(value == expected)) {
            fail("a written-out number read as another",
                describe(text) + QStringLiteral(" read as ") + number(value)
                    + QStringLiteral(", not ") + number(expected));
        }
        return text;
    }

    void checkClamp(const QString &text)
    {
        // What the box stores for the text by itself (a line edit has a
        // length limit of its own), learnt with the clamp switched off.
        m_box->blockSignals(true);
        m_box->setText(text);
        const QString stored = m_box->text();
        // Start from a different text so that setting it is a change.
        m_box->setText(stored == QStringLiteral("x") ? QStringLiteral("y") : QStringLiteral("x"));
        m_box->blockSignals(false);

        m_notifications = 0;
        m_box->setText(stored);
        const QString result = m_box->text();

        const double before = Codec::valueOfText(stored);
        QString expected;
        if (before > static_cast<double>(m_limit))
            expected = m_limit > 0 ? QString::number(m_limit) : QStringLiteral("0");
        else if (before <= 0.0)
            expected = QStringLiteral("0");
        else
            expected = stored;

        const QString detail = QStringLiteral("limit %1, %2 became %3")
                                   .arg(m_limit)
                                   .arg(describe(stored), describe(result));
        check(!result.isEmpty(), "the clamp left a box empty", detail);
        const double after = Codec::valueOfText(result);
        check(after >= 0.0 && after <= static_cast<double>(m_limit),
            "the clamp left a value outside 0..limit", detail);
        check(result == expected, "the clamp did not give the text it should", detail);
        // The change itself, and one more when the clamp replaced the text.
        const int notifications = result == stored ? 1 : 2;
        check(m_notifications == notifications, "the clamp changed the text more often than once",
            detail + QStringLiteral(", %1 notifications").arg(m_notifications));

        m_notifications = 0;
        clampBox(*m_box, m_limit);
        check(m_box->text() == result && m_notifications == 0, "clamping a clamped text changed it",
            detail);
    }

    std::unique_ptr<QLineEdit> m_box;
    int m_limit = 0;
    int m_notifications = 0;
};

} // namespace

TARNVEIL_FUZZ_HARNESS(QApplication, ReadingRuleHarness)
