#include "party_editor/state_codec/field_table.h"

#include "common/core/control_names.h"

#include <algorithm>
#include <limits>

namespace Vessivar::Codec {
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

constexpr int kThreeDigits = 999;
constexpr int kSevenDigits = 9999999;
constexpr int kNineDigits = 999999999;
constexpr int kTwoDigits = 99;
constexpr int kByte = 255;
constexpr int kLowBox = 255; // the first rows of "Capsule M." are lower

// One field of a 190-byte character record, and where its box stands on a
// party member's panel and, for the fields the active capsule monster uses,
// on "Capsule M.". Records 0 to 6 are the party members; record 7 is the
// active capsule monster. Rows stand in load order.
struct RecordField {
    const char *partyControl;
    const char *partyCaption;
    Box partyBox;               // left, top, width, height, typed length, clamp limit
    const char *capsuleControl; // nullptr: record 7 leaves this field alone
    const char *capsuleCaption;
    Box capsuleBox;
    int offset; // from the record's first byte
    Encoding encoding;
};

constexpr RecordField kRecordFields[] = {
    {"txtName", "Name", {600, 120, 1215, 315, 5}, "txtCCName", "Name", {600, 0, 735, kLowBox}, 0,
        Encoding::Text5},
    {"txtLevel", "Level", {2880, 120, 975, 315, 2}, "txtCCLevel", "Lvl",
        {2040, 360, 495, kLowBox, kNoLimit, kTwoDigits}, 14, Encoding::U8},
    {"txtHPL", "H. Points (left)", {720, 600, 495, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 17,
        Encoding::U16},
    {"txtHPR", "H. Points (right)", {1320, 600, 495, 315, 3, kThreeDigits}, "txtCCHP", "H. Points",
        {720, 360, 735, kLowBox, kNoLimit, kThreeDigits}, 37, Encoding::U16},
    {"txtMPL", "M. Points (left)", {3000, 600, 495, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 19,
        Encoding::U16},
    {"txtMPR", "M. Points (right)", {3600, 600, 495, 315, 3, kThreeDigits}, nullptr, nullptr, {},
        39, Encoding::U16},
    {"txtATPL", "ATP (left)", {480, 1200, 615, 315, 3, kThreeDigits}, "txtATP", "ATP",
        {480, 720, 375, 315, 3, kThreeDigits}, 41, Encoding::U16},
    {"txtATPR", "ATP (right)", {1200, 1200, 615, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 81,
        Encoding::U16},
    {"txtDFPL", "DFP (left)", {480, 1560, 615, 315, 3, kThreeDigits}, "txtDFP", "DFP",
        {480, 1080, 375, 315, 3, kThreeDigits}, 43, Encoding::U16},
    {"txtDFPR", "DFP (right)", {1200, 1560, 615, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 83,
        Encoding::U16},
    {"txtSTRL", "STR (left)", {480, 1920, 615, 315, 3, kThreeDigits}, "txtSTR", "STR",
        {480, 1440, 375, 315, 3, kThreeDigits}, 45, Encoding::U16},
    {"txtSTRR", "STR (right)", {1200, 1920, 615, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 85,
        Encoding::U16},
    {"txtAGLL", "AGL (left)", {2640, 1200, 615, 315, 3, kThreeDigits}, "txtAGL", "AGL",
        {1440, 720, 375, 315, 3, kThreeDigits}, 47, Encoding::U16},
    {"txtAGLR", "AGL (right)", {3360, 1200, 615, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 87,
        Encoding::U16},
    {"txtINTL", "INT (left)", {2640, 1560, 615, 315, 3}, "txtINT", "INT", {1440, 1080, 375, 315, 3},
        49, Encoding::U16},
    {"txtINTR", "INT (right)", {3360, 1560, 615, 315, 3}, nullptr, nullptr, {}, 89, Encoding::U16},
    {"txtGUTL", "GUT (left)", {2640, 1920, 615, 315, 3, kThreeDigits}, "txtGUT", "GUT",
        {1440, 1440, 375, 315, 3, kThreeDigits}, 51, Encoding::U16},
    {"txtGUTR", "GUT (right)", {3360, 1920, 615, 315, 3, kThreeDigits}, nullptr, nullptr, {}, 91,
        Encoding::U16},
    {"txtMGRL", "MGR (left)", {4920, 1200, 615, 315, 3}, "txtMGR", "MGR", {2400, 720, 375, 315, 3},
        53, Encoding::U16},
    {"txtMGRR", "MGR (right)", {5640, 1200, 615, 315, 3}, nullptr, nullptr, {}, 93, Encoding::U16},
    {"txtExp", "Exp", {4800, 120, 1455, 315, kNoLimit, kSevenDigits}, "txtCCExp", "Exp",
        {1800, 0, 1095, kLowBox, kNoLimit, kSevenDigits}, 95, Encoding::U24},
    {"txtNext", "Next Lvl", {5160, 600, 1095, 315, 9, kNineDigits}, nullptr, nullptr, {}, 98,
        Encoding::S32},
    {"txtIP", "IP", {5760, 1920, 495, 315, 3, kByte}, nullptr, nullptr, {}, 188, Encoding::U8},
};

// Capsule monster roster: three arrays of seven entries, back to back, and
// the class bytes; each monster's boxes stand on its own panel.
struct RosterArray {
    const char *control;
    const char *caption;
    int firstPosition;
    Encoding encoding;
    Box box;
};

constexpr RosterArray kClasses
    = {"cboClass", "Class", 7631, Encoding::Class, {1920, 960, 855, 315}};
constexpr RosterArray kRoster[] = {
    {"txtCName", "Name", 130452, Encoding::Text5, {600, 480, 2175, 315, 5}},
    {"txtCLevel", "Level", 130487, Encoding::U8, {600, 960, 615, 315, 2, kTwoDigits}},
    {"txtCExp", "Exp", 130494, Encoding::U24, {600, 1440, 2175, 315, 6, kSevenDigits}},
};

constexpr int kGoldPosition = 5790;
constexpr int kCoinsPosition = 5993;

constexpr int kWarpPosition = 5519;
constexpr int kWarpLength = 24;
constexpr int kWarpLastPosition = 5546;
constexpr int kSpellListOffset = 150;
constexpr int kSpellListLength = 36;

struct FieldRow {
    const char *control;
    int index;
    int position;
    Encoding encoding;
    const char *caption;
    QString owner;
    Panel panel;
    Box box;
};

Field makeField(const FieldRow &row)
{
    // Capsule monster names, on the roster and of the active one, are saved in capitals.
    const bool upperCase = row.encoding == Encoding::Text5 && row.panel != Panel::PartyMember;
    return Field {QString::fromLatin1(row.control), row.index, row.position, widthOf(row.encoding),
        row.encoding, upperCase, QString::fromLatin1(row.caption), row.owner, row.panel, row.box};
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
            fields.push_back(makeField({f.partyControl, k, record + f.offset, f.encoding,
                f.partyCaption, members[std::size_t(k)], Panel::PartyMember, f.partyBox}));
        }
    }

    const int active = kFirstRecordPosition + kRecordSize * kActiveCapsuleRecord;
    for (const RecordField &f : kRecordFields) {
        if (f.capsuleControl) {
            fields.push_back(
                makeField({f.capsuleControl, -1, active + f.offset, f.encoding, f.capsuleCaption,
                    QStringLiteral("Capsule M."), Panel::ActiveCapsule, f.capsuleBox}));
        }
    }

    for (int i = 0; i < kCapsuleMonsters; ++i) {
        fields.push_back(
            makeField({kClasses.control, i, kClasses.firstPosition + i, kClasses.encoding,
                kClasses.caption, capsuleMonsterName(i), Panel::CapsuleMonster, kClasses.box}));
    }

    for (int i = 0; i < kCapsuleMonsters; ++i) {
        for (const RosterArray &a : kRoster) {
            const int position = a.firstPosition + widthOf(a.encoding) * i;
            fields.push_back(makeField({a.control, i, position, a.encoding, a.caption,
                capsuleMonsterName(i), Panel::CapsuleMonster, a.box}));
        }
    }

    const QString general = QStringLiteral("General");
    fields.push_back(makeField({"txtGP", -1, kGoldPosition, Encoding::U24, "Gold Pieces", general,
        Panel::General, {1080, 0, 1575, 315, 7, kSevenDigits}}));
    fields.push_back(makeField({"txtCoins", -1, kCoinsPosition, Encoding::U24, "Casino Coins",
        general, Panel::General, {1080, 480, 1575, 315, kNoLimit, kSevenDigits}}));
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

} // namespace

QString Field::objectName() const
{
    return Common::indexedName(control, index);
}

QString Field::displayName() const
{
    return QStringLiteral("%1, %2").arg(caption, owner);
}

std::optional<AcceptedRange> Field::range() const
{
    switch (encoding) {
    case Encoding::U8:
    case Encoding::Class:
        return AcceptedRange {0, 255};
    case Encoding::U16:
        // A negative word is saved as its 16-bit two's complement.
        return AcceptedRange {-256, 65535};
    case Encoding::U24:
        return AcceptedRange {0, 16777215};
    case Encoding::S32:
        return AcceptedRange {
            std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case Encoding::Text5:
        break;
    }
    return std::nullopt;
}

QString WrittenRange::objectName() const
{
    return Common::indexedName(control, index);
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

} // namespace Vessivar::Codec
