#include "field_table.h"

#include <algorithm>

namespace Vessivar::Process {
namespace {

constexpr int kFirstRecordPosition = 6081;
constexpr int kRecordSize = 190;
constexpr int kPartyMembers = 7;
constexpr int kActiveCapsuleRecord = 7;
constexpr int kCapsuleMonsters = 7;

int widthOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::U8:
    case Encoding::Class:
        return 1;
    case Encoding::U16:
        return 2;
    case Encoding::U24:
        return 3;
    case Encoding::S32:
        return 4;
    case Encoding::Text5:
        return 5;
    }
    return 0;
}

// One field of a 190-byte character record. Records 0 to 6 are the party
// members; record 7 is the active capsule monster, which uses only the
// fields that name a capsule control. Rows stand in load order.
struct RecordField {
    const char *partyControl;
    const char *partyCaption;
    const char *capsuleControl; // nullptr: record 7 leaves this field alone
    const char *capsuleCaption;
    int offset; // from the record's first byte
    Encoding encoding;
};

constexpr RecordField kRecordFields[] = {
    {"txtName", "Name", "txtCCName", "Name", 0, Encoding::Text5},
    {"txtLevel", "Level", "txtCCLevel", "Lvl", 14, Encoding::U8},
    {"txtHPL", "H. Points (left)", nullptr, nullptr, 17, Encoding::U16},
    {"txtHPR", "H. Points (right)", "txtCCHP", "H. Points", 37, Encoding::U16},
    {"txtMPL", "M. Points (left)", nullptr, nullptr, 19, Encoding::U16},
    {"txtMPR", "M. Points (right)", nullptr, nullptr, 39, Encoding::U16},
    {"txtATPL", "ATP (left)", "txtATP", "ATP", 41, Encoding::U16},
    {"txtATPR", "ATP (right)", nullptr, nullptr, 81, Encoding::U16},
    {"txtDFPL", "DFP (left)", "txtDFP", "DFP", 43, Encoding::U16},
    {"txtDFPR", "DFP (right)", nullptr, nullptr, 83, Encoding::U16},
    {"txtSTRL", "STR (left)", "txtSTR", "STR", 45, Encoding::U16},
    {"txtSTRR", "STR (right)", nullptr, nullptr, 85, Encoding::U16},
    {"txtAGLL", "AGL (left)", "txtAGL", "AGL", 47, Encoding::U16},
    {"txtAGLR", "AGL (right)", nullptr, nullptr, 87, Encoding::U16},
    {"txtINTL", "INT (left)", "txtINT", "INT", 49, Encoding::U16},
    {"txtINTR", "INT (right)", nullptr, nullptr, 89, Encoding::U16},
    {"txtGUTL", "GUT (left)", "txtGUT", "GUT", 51, Encoding::U16},
    {"txtGUTR", "GUT (right)", nullptr, nullptr, 91, Encoding::U16},
    {"txtMGRL", "MGR (left)", "txtMGR", "MGR", 53, Encoding::U16},
    {"txtMGRR", "MGR (right)", nullptr, nullptr, 93, Encoding::U16},
    {"txtExp", "Exp", "txtCCExp", "Exp", 95, Encoding::U24},
    {"txtNext", "Next Lvl", nullptr, nullptr, 98, Encoding::S32},
    {"txtIP", "IP", nullptr, nullptr, 188, Encoding::U8},
};

// Capsule monster roster: three arrays of seven entries, back to back.
struct RosterArray {
    const char *control;
    const char *caption;
    int firstPosition;
    Encoding encoding;
};

constexpr RosterArray kRoster[] = {
    {"txtCName", "Name", 130452, Encoding::Text5},
    {"txtCLevel", "Level", 130487, Encoding::U8},
    {"txtCExp", "Exp", 130494, Encoding::U24},
};

constexpr int kFirstClassPosition = 7631;
constexpr int kGoldPosition = 5790;
constexpr int kCoinsPosition = 5993;

constexpr int kWarpPosition = 5519;
constexpr int kWarpLength = 24;
constexpr int kWarpLastPosition = 5546;
constexpr int kSpellListOffset = 150;
constexpr int kSpellListLength = 36;

Field makeField(const char *control, int index, int position, Encoding encoding,
    const char *caption, const QString &owner, bool upperCase = false)
{
    return Field {QString::fromLatin1(control), index, position, widthOf(encoding), encoding, true,
        upperCase, QString::fromLatin1(caption), owner};
}

QString capsuleMonsterName(int i)
{
    return QStringLiteral("Capsule Monster #%1").arg(i + 1);
}

std::vector<Field> buildStateFields()
{
    std::vector<Field> fields;
    const auto &members = partyMemberNames();
    for (int k = 0; k < kPartyMembers; ++k) {
        const int record = kFirstRecordPosition + kRecordSize * k;
        for (const RecordField &f : kRecordFields) {
            fields.push_back(makeField(f.partyControl, k, record + f.offset, f.encoding,
                f.partyCaption, members[std::size_t(k)]));
        }
    }

    const int active = kFirstRecordPosition + kRecordSize * kActiveCapsuleRecord;
    for (const RecordField &f : kRecordFields) {
        if (f.capsuleControl) {
            fields.push_back(makeField(f.capsuleControl, -1, active + f.offset, f.encoding,
                f.capsuleCaption, QStringLiteral("Capsule M."), f.encoding == Encoding::Text5));
        }
    }

    for (int i = 0; i < kCapsuleMonsters; ++i) {
        fields.push_back(makeField("cboClass", i, kFirstClassPosition + i, Encoding::Class, "Class",
            capsuleMonsterName(i)));
    }

    for (int i = 0; i < kCapsuleMonsters; ++i) {
        for (const RosterArray &a : kRoster) {
            const int position = a.firstPosition + widthOf(a.encoding) * i;
            fields.push_back(makeField(a.control, i, position, a.encoding, a.caption,
                capsuleMonsterName(i), a.encoding == Encoding::Text5));
        }
    }

    fields.push_back(makeField(
        "txtGP", -1, kGoldPosition, Encoding::U24, "Gold Pieces", QStringLiteral("General")));
    fields.push_back(makeField(
        "txtCoins", -1, kCoinsPosition, Encoding::U24, "Casino Coins", QStringLiteral("General")));
    return fields;
}

std::vector<WrittenRange> buildWrittenRanges()
{
    std::vector<WrittenRange> ranges;
    // Every town of the warp spell; positions 5543 to 5545 are not part of it.
    ranges.push_back({QStringLiteral("chkWarp"), -1, kWarpPosition, kWarpLength, 0xFF, 0});
    ranges.push_back({QStringLiteral("chkWarp"), -1, kWarpLastPosition, 1, 0xFF, 0});
    // Each party member's spell list counts up; the first member's starts at 2.
    for (int k = 0; k < kPartyMembers; ++k) {
        const int position = kFirstRecordPosition + kRecordSize * k + kSpellListOffset;
        ranges.push_back(
            {QStringLiteral("chkSpells"), k, position, kSpellListLength, k == 0 ? 2 : 1, 1});
    }
    return ranges;
}

QString memberName(const QString &control, int index)
{
    return index < 0 ? control : QStringLiteral("%1_%2").arg(control).arg(index);
}

} // namespace

QString Field::objectName() const
{
    return memberName(control, index);
}

QString Field::displayName() const
{
    return QStringLiteral("%1, %2").arg(caption, owner);
}

QString WrittenRange::objectName() const
{
    return memberName(control, index);
}

const std::vector<Field> &stateFields()
{
    static const std::vector<Field> fields = buildStateFields();
    return fields;
}

const std::vector<WrittenRange> &writtenRanges()
{
    static const std::vector<WrittenRange> ranges = buildWrittenRanges();
    return ranges;
}

const std::vector<QString> &partyMemberNames()
{
    static const std::vector<QString> names = {QStringLiteral("Corwyn"), QStringLiteral("Ilsabet"),
        QStringLiteral("Brannoc"), QStringLiteral("Feyl"), QStringLiteral("Nessa"),
        QStringLiteral("Volkan"), QStringLiteral("Orrin")};
    return names;
}

qint64 minimumStateSize()
{
    qint64 last = 0;
    for (const Field &f : stateFields())
        last = std::max<qint64>(last, f.position + f.width - 1);
    for (const WrittenRange &r : writtenRanges())
        last = std::max<qint64>(last, r.position + r.length - 1);
    return last;
}

} // namespace Vessivar::Process
