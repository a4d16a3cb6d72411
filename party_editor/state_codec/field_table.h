#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The map of a saved state: every field the party editor reads and writes,
// in the order a load assigns them, and the ranges a save writes without
// ever reading them. Load and save both walk these tables.
namespace Vessivar::Process {

enum class Encoding {
    U8,    // one byte, 0..255
    U16,   // little-endian word, 0..65535
    U24,   // little-endian triple, 0..16777215
    S32,   // little-endian signed 32-bit number
    Text5, // five characters, one byte each
    Class  // a capsule monster class byte, shown as a class-list entry
};

struct Field {
    QString control; // the control's name, e.g. "txtHPL"
    int index;       // member of the control array, or -1 for a single control
    int position;    // 1-based position of the field's first byte
    int width;       // bytes
    Encoding encoding;
    bool written;    // whether a save writes it back
    bool upperCase;  // Text5 only: written in capitals (capsule monster names)
    QString caption; // what the field is, e.g. "H. Points (left)"
    QString owner;   // whose it is, e.g. "Corwyn" or "General"

    // The control's objectName: "txtHPL_3" for an array member, else "txtGP".
    QString objectName() const;
    // "H. Points (left), Corwyn": for accessible names and error messages.
    QString displayName() const;
};

// A run of bytes a save overwrites when a check box is checked: the bytes
// firstByte, firstByte + step, firstByte + 2·step, ... from position on.
struct WrittenRange {
    QString control; // "chkWarp" or "chkSpells"
    int index;       // -1 for a single control
    int position;
    int length;
    int firstByte;
    int step;

    QString objectName() const;
};

const std::vector<Field> &stateFields();
const std::vector<WrittenRange> &writtenRanges();

// The captions of the party members' tabs, record 0 to 6.
const std::vector<QString> &partyMemberNames();

// The number of bytes a file needs to hold every field and range.
qint64 minimumStateSize();

// The largest file taken for a saved state: far above any real one, so that a
// file that is no saved state is refused before it is read into memory.
inline constexpr qint64 maximumStateSize = 16 * 1024 * 1024;

} // namespace Vessivar::Process
