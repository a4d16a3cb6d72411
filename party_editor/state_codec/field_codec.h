#pragma once

#include "party_editor/state_codec/field_table.h"

#include "common/core/state_file.h"
#include "common/core/state_save.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// How a field's value travels between the text of its box and its bytes in
// a saved state, and the decoding and encoding of a whole state over the
// field table: plain functions over an image and the values, without any
// widget.
namespace Vessivar::Codec {

// The value of a box's text, the one rule by which clamping and saving read a
// number: blanks, tabs and line feeds are ignored wherever they stand; an
// optional sign, digits, an optional "." fraction and an optional exponent
// introduced by E or D; "&H" hexadecimal and "&O" octal whole numbers. Reading
// stops at the first character that cannot continue the number, and a text
// that does not begin with a number reads as 0. The decimal point is "." in
// every locale, so a comma ends the number.
double valueOfText(QStringView text);

// Rounds to the nearest whole number, a tie going to the even neighbour
// (2.5 gives 2, 3.5 gives 4).
double roundHalfToEven(double value);

// The text a clamped box holds for `text`: a value above the limit becomes the
// limit in plain digits, then a value of 0 or less becomes "0"; any other text
// is kept exactly as it stands.
QString clampedText(const QString &text, int limit);

// The text every range error shares, so messages read alike:
// "1500 is not between 0 and 255".
[[nodiscard]] QString notBetween(double value, qint64 low, qint64 high);

// "0 to 255", "−256 to 65535": with the typographic minus the messages use.
[[nodiscard]] QString rangeText(AcceptedRange range);

// What a save takes for the field, in words: "−256 to 65535", or "up to 5
// characters of the Windows-1252 code page" for a name.
[[nodiscard]] QString acceptedText(const Field &field);

// The class-list entry of a stored class byte: 0..5 for 0..5, 6 for 12,
// -1 (no entry) for anything else.
int classIndexOf(int classValue);

// The text a box shows for a field (not used for Class fields).
QString decodeFieldText(const QByteArray &image, const Field &field);

// The class-list entry for a Class field, -1 for none.
int decodeClassIndex(const QByteArray &image, const Field &field);

// Patches the field's bytes from the text its box holds. Returns an error
// naming the field ("Level, Corwyn: −3 is not between 0 and 255."), the image
// then unchanged.
[[nodiscard]] QString encodeField(QByteArray &image, const Field &field, const QString &text);

// Why a save would refuse the text for the field, in the save's own words
// ("INT (right), Ilsabet: 100000 is not between −256 and 65535."), or an
// empty text when it would write it.
[[nodiscard]] QString refusalOf(const Field &field, const QString &text);

// The class lists' entries. The first two characters of each are the class
// value it stands for, which is how a save reads them back.
[[nodiscard]] const QStringList &classEntries();

// The values of a state as the window shows them, before any clamp of a box:
// a text for every row of stateFields() (a class list's: its entry, empty for
// none) and a check for every row of writtenRanges() (never read from a file).
struct PartyValues {
    std::vector<QString> fields;
    std::vector<bool> ranges;
};

// Every field of the image, decoded as a load shows it; no range checked.
[[nodiscard]] PartyValues decodeState(const QByteArray &image);

// Writes every value into the image, each read by the one reading rule and
// checked against its field's range.
// What comes back is the image with every field and every checked range
// written, or the refusal of the first value that does not fit (naming the
// field), the image then not to be written.
[[nodiscard]] Common::EncodedImage encodeState(const PartyValues &values, QByteArray image);

// The party's values as a Save writes them into the state it reads.
class PartyPatch : public Common::ImagePatch {
public:
    explicit PartyPatch(PartyValues values)
        : m_values(std::move(values))
    {
    }
    [[nodiscard]] Common::EncodedImage applyTo(QByteArray image) const override
    {
        return encodeState(m_values, std::move(image));
    }

private:
    PartyValues m_values;
};

// The sizes a party editor's state may have.
Common::StateSize stateSize();

} // namespace Vessivar::Codec
