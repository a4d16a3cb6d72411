/*
 * Tells for each field the whole numbers a save may write and puts them into words for messages:
 * acceptedRange maps the field's encoding to a range, rangeText renders one, and acceptedText uses
 * that range for numeric fields but words of its own for Text5 names and Class choices.
 */
#include "accepted_range.h"

#include "numeric_codecs.h"

#include <limits>

namespace Vessivar::Process {
namespace {

// Writes the typographic minus U+2212 in place of the ASCII hyphen, so −256 reads as a minus sign
// in a message.
QString numberText(qint64 value)
{
    return QString::number(value).replace(u'-', QChar(0x2212));
}

} // namespace

std::optional<AcceptedRange> acceptedRange(const Field &field)
{
    switch (field.encoding) {
    case Encoding::U8:
    case Encoding::Class:
        return AcceptedRange {0, 255};
    case Encoding::U16:
        return AcceptedRange {kWordLowest, kWordHighest};
    case Encoding::U24:
        return AcceptedRange {0, kTripleHighest};
    case Encoding::S32:
        return AcceptedRange {
            std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case Encoding::Text5:
        break;
    }
    // Text5 breaks out of the switch to here, so a name gets no range.
    return std::nullopt;
}

QString rangeText(AcceptedRange range)
{
    return QStringLiteral("%1 to %2").arg(numberText(range.lowest), numberText(range.highest));
}

QString acceptedText(const Field &field)
{
    switch (field.encoding) {
    case Encoding::Text5: {
        QString text
            = QStringLiteral("up to %1 characters of the Windows-1252 code page").arg(field.width);
        if (field.upperCase)
            text += QStringLiteral(", saved in capitals");
        return text;
    }
    case Encoding::Class:
        // The list offers only classes the byte can hold.
        return QStringLiteral("one of the classes in the list");
    default:
        // Reached by U8, U16, U24 and S32, and acceptedRange returns a range for each of them, so
        // the dereference has a value.
        return rangeText(*acceptedRange(field));
    }
}

} // namespace Vessivar::Process
