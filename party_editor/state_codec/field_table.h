#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The party editor's one field model: a row for every value of a saved state,
// naming its bytes and its box together, in the order a load assigns them,
// and the ranges a save writes without ever reading them. The window makes
// its boxes from these rows; load and save walk them.
namespace Vessivar::Codec {

enum class Encoding {
    U8,    // one byte, 0..255
    U16,   // little-endian word, shown 0..65535, saved from −256 (two's complement)
    U24,   // little-endian triple, 0..16777215
    S32,   // little-endian signed 32-bit number
    Text5, // five characters, one byte each
    Class  // a capsule monster class byte, shown as a class-list entry
};

// The panels a field's box stands on: one per party member and per capsule
// monster (the field's index says which), and the two of "Capsule M." and
// "General".
enum class Panel { PartyMember, ActiveCapsule, General, CapsuleMonster };

inline constexpr int kNoLimit = -1;

// The party members (records 0 to 6 of the character records) and the
// capsule monsters of the roster.
inline constexpr int kPartyMembers = 7;
inline constexpr int kCapsuleMonsters = 7;

// A field's caption on its panel, a label of the array lblEditor and the
// buddy of its box: its text ("H. Points:") and where it stands, in twips.
// A field without one has no text.
struct Label {
    const char *text = nullptr;
    int left = 0;
    int top = 0;
};

// Where a field's box stands on its panel, in twips, and what it takes: the
// most characters typed into it, and the limit its clamp holds it to.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 315;
    int typedLength = kNoLimit;
    int clampLimit = kNoLimit;
};

// The whole numbers a save writes for a field, after rounding.
struct AcceptedRange {
    qint64 lowest = 0;
    qint64 highest = 0;
};

struct Field {
    QString control; // the box's name, e.g. "txtHPL"
    int index;       // member of the control array, or -1 for a single box
    int offset;      // of the field's first byte from the start of the file
    int width;       // bytes
    Encoding encoding;
    bool upperCase;  // Text5 only: written in capitals (capsule monster names)
    QString caption; // what the field is, e.g. "H. Points (left)"
    QString owner;   // whose it is, e.g. "Corwyn" or "General"
    Panel panel;
    Box box;
    Label label {};
    int labelIndex = -1; // its label's member of lblEditor, -1 without a label

    // The box's objectName: "txtHPL_3" for an array member, else "txtGP".
    QString objectName() const;
    // "H. Points (left), Corwyn": for accessible names and error messages.
    QString displayName() const;
    // What a save takes: none for a name, which is checked character by character.
    std::optional<AcceptedRange> range() const;
};

// A run of bytes a save overwrites when a check box is checked: the bytes
// firstByte, firstByte + step, firstByte + 2·step, ... from offset on.
struct WrittenRange {
    QString control; // "chkWarp" or "chkSpells"
    int index;       // -1 for a single control
    int offset;
    int length;
    int firstByte;
    int step;

    QString objectName() const;
    // Writes the range into the image, which must hold it.
    void writeInto(QByteArray &image) const;
};

const std::vector<Field> &stateFields();
const std::vector<WrittenRange> &writtenRanges();

// The captions of the party members' tabs, record 0 to 6.
const std::vector<QString> &partyMemberNames();

// The number of bytes a file needs to hold every field and range.
qint64 minimumStateSize();

} // namespace Vessivar::Codec
