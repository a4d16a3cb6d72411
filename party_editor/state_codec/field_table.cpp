/*
 * Expands the constant row templates into the program's one list of Field rows and the list of
 * ranges a save writes, both built once on first use and kept for the program's life. The record
 * rows are repeated for each of the seven party members and, where they have a capsule box, once
 * for the active capsule record. The roster rows are repeated for each capsule monster, followed
 * by the two "General" rows. Labels are numbered only after every row exists. The Field and
 * WrittenRange members and minimumStateSize read these rows and never change them.
 */
#include "party_editor/state_codec/field_table.h"

#include "common/core/control_names.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace Vessivar::Codec {
namespace {

// The character records: 190 bytes each from offset 6080, the party members
// in records 0 to 6 and the active capsule monster in record 7.
constexpr int kFirstRecordOffset = 6080;
// Record k starts at 6080 + 190·k, so member 3's record starts at 6650 and the active capsule's
// (record 7) at 7410, making its Level byte (offset 14) 7424.
constexpr int kRecordSize = 190;
constexpr int kActiveCapsuleRecord = 7;

// The byte count of an encoding, used both as Field::width and as the stride between roster
// entries; the trailing 0 is reached only for a value outside the enum.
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

// Clamp limits, named by how many digits the largest value has; kLowBox is a box height that
// replaces Box's default of 315 twips.
constexpr int kThreeDigits = 999;
constexpr int kSevenDigits = 9999999;
constexpr int kNineDigits = 999999999;
constexpr int kTwoDigits = 99;
constexpr int kByte = 255;
constexpr int kLowBox = 255; // the first rows of "Capsule M." are lower

// A field's box on one kind of panel: its name, what it is, its caption and
// where the box stands.
struct Place {
    // buildStateFields skips a capsule Place whose control is null, so such a row yields
    // party-member fields only.
    const char *control = nullptr; // nullptr: no box on this kind of panel
    const char *caption = nullptr;
    Label label;
    Box box;
};

// One field of a character record, and its box on a party member's panel
// and, for the fields the active capsule monster uses, on "Capsule M.".
// Rows stand in load order.
struct RecordField {
    Place party;
    Place capsule;
    int offset; // from the record's first byte
    Encoding encoding;
};

// Each row becomes one field per party member and, when its capsule Place is filled, one field of
// "Capsule M.". A `{}` label (the right halves) has no text, so numberLabels gives that field no
// label index. Row order is load order within each panel.
constexpr RecordField kRecordFields[] = {
    {.party = {"txtName", QT_TRANSLATE_NOOP("PartyFields", "Name"),
         {QT_TRANSLATE_NOOP("PartyFields", "Name:"), 0, 120},
         {.left = 600, .top = 120, .width = 1215, .typedLength = 5}},
        .capsule = {"txtCCName", QT_TRANSLATE_NOOP("PartyFields", "Name"),
            {QT_TRANSLATE_NOOP("PartyFields", "Name:"), 0, 0},
            {.left = 600, .top = 0, .width = 735, .height = kLowBox}},
        .offset = 0,
        .encoding = Encoding::Text5},
    {.party = {"txtLevel", QT_TRANSLATE_NOOP("PartyFields", "Level"),
         {QT_TRANSLATE_NOOP("PartyFields", "Level:"), 2280, 120},
         {.left = 2880, .top = 120, .width = 975, .typedLength = 2}},
        .capsule = {"txtCCLevel", QT_TRANSLATE_NOOP("PartyFields", "Lvl"),
            {QT_TRANSLATE_NOOP("PartyFields", "Lvl:"), 1680, 360},
            {.left = 2040, .top = 360, .width = 495, .height = kLowBox, .clampLimit = kTwoDigits}},
        .offset = 14,
        .encoding = Encoding::U8},
    {.party = {"txtHPL", QT_TRANSLATE_NOOP("PartyFields", "H. Points (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "H. Points:"), 0, 600},
         {.left = 720, .top = 600, .width = 495, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 17,
        .encoding = Encoding::U16},
    {.party = {"txtHPR", QT_TRANSLATE_NOOP("PartyFields", "H. Points (right)"), {},
         {.left = 1320, .top = 600, .width = 495, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {"txtCCHP", QT_TRANSLATE_NOOP("PartyFields", "H. Points"),
            {QT_TRANSLATE_NOOP("PartyFields", "H. Points:"), 0, 360},
            {.left = 720, .top = 360, .width = 735, .height = kLowBox, .clampLimit = kThreeDigits}},
        .offset = 37,
        .encoding = Encoding::U16},
    {.party = {"txtMPL", QT_TRANSLATE_NOOP("PartyFields", "M. Points (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "M. Points:"), 2160, 600},
         {.left = 3000, .top = 600, .width = 495, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 19,
        .encoding = Encoding::U16},
    {.party = {"txtMPR", QT_TRANSLATE_NOOP("PartyFields", "M. Points (right)"), {},
         {.left = 3600, .top = 600, .width = 495, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 39,
        .encoding = Encoding::U16},
    {.party = {"txtATPL", QT_TRANSLATE_NOOP("PartyFields", "ATP (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "ATP:"), 0, 1200},
         {.left = 480, .top = 1200, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {"txtATP", QT_TRANSLATE_NOOP("PartyFields", "ATP"),
            {QT_TRANSLATE_NOOP("PartyFields", "ATP:"), 0, 720},
            {.left = 480, .top = 720, .width = 375, .typedLength = 3, .clampLimit = kThreeDigits}},
        .offset = 41,
        .encoding = Encoding::U16},
    {.party = {"txtATPR", QT_TRANSLATE_NOOP("PartyFields", "ATP (right)"), {},
         {.left = 1200, .top = 1200, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 81,
        .encoding = Encoding::U16},
    {.party = {"txtDFPL", QT_TRANSLATE_NOOP("PartyFields", "DFP (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "DFP:"), 0, 1560},
         {.left = 480, .top = 1560, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {"txtDFP", QT_TRANSLATE_NOOP("PartyFields", "DFP"),
            {QT_TRANSLATE_NOOP("PartyFields", "DFP:"), 0, 1080},
            {.left = 480, .top = 1080, .width = 375, .typedLength = 3, .clampLimit = kThreeDigits}},
        .offset = 43,
        .encoding = Encoding::U16},
    {.party = {"txtDFPR", QT_TRANSLATE_NOOP("PartyFields", "DFP (right)"), {},
         {.left = 1200, .top = 1560, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 83,
        .encoding = Encoding::U16},
    {.party = {"txtSTRL", QT_TRANSLATE_NOOP("PartyFields", "STR (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "STR:"), 0, 1920},
         {.left = 480, .top = 1920, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {"txtSTR", QT_TRANSLATE_NOOP("PartyFields", "STR"),
            {QT_TRANSLATE_NOOP("PartyFields", "STR:"), 0, 1440},
            {.left = 480, .top = 1440, .width = 375, .typedLength = 3, .clampLimit = kThreeDigits}},
        .offset = 45,
        .encoding = Encoding::U16},
    {.party = {"txtSTRR", QT_TRANSLATE_NOOP("PartyFields", "STR (right)"), {},
         {.left = 1200, .top = 1920, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 85,
        .encoding = Encoding::U16},
    {.party = {"txtAGLL", QT_TRANSLATE_NOOP("PartyFields", "AGL (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "AGL:"), 2160, 1200},
         {.left = 2640, .top = 1200, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {"txtAGL", QT_TRANSLATE_NOOP("PartyFields", "AGL"),
            {QT_TRANSLATE_NOOP("PartyFields", "AGL:"), 960, 720},
            {.left = 1440, .top = 720, .width = 375, .typedLength = 3, .clampLimit = kThreeDigits}},
        .offset = 47,
        .encoding = Encoding::U16},
    {.party = {"txtAGLR", QT_TRANSLATE_NOOP("PartyFields", "AGL (right)"), {},
         {.left = 3360, .top = 1200, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 87,
        .encoding = Encoding::U16},
    {.party = {"txtINTL", QT_TRANSLATE_NOOP("PartyFields", "INT (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "INT:"), 2160, 1560},
         {.left = 2640, .top = 1560, .width = 615, .typedLength = 3}},
        .capsule = {"txtINT", QT_TRANSLATE_NOOP("PartyFields", "INT"),
            {QT_TRANSLATE_NOOP("PartyFields", "INT:"), 960, 1080},
            {.left = 1440, .top = 1080, .width = 375, .typedLength = 3}},
        .offset = 49,
        .encoding = Encoding::U16},
    {.party = {"txtINTR", QT_TRANSLATE_NOOP("PartyFields", "INT (right)"), {},
         {.left = 3360, .top = 1560, .width = 615, .typedLength = 3}},
        .capsule = {},
        .offset = 89,
        .encoding = Encoding::U16},
    {.party = {"txtGUTL", QT_TRANSLATE_NOOP("PartyFields", "GUT (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "GUT:"), 2160, 1920},
         {.left = 2640, .top = 1920, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {"txtGUT", QT_TRANSLATE_NOOP("PartyFields", "GUT"),
            {QT_TRANSLATE_NOOP("PartyFields", "GUT:"), 960, 1440},
            {.left = 1440,
                .top = 1440,
                .width = 375,
                .typedLength = 3,
                .clampLimit = kThreeDigits}},
        .offset = 51,
        .encoding = Encoding::U16},
    {.party = {"txtGUTR", QT_TRANSLATE_NOOP("PartyFields", "GUT (right)"), {},
         {.left = 3360, .top = 1920, .width = 615, .typedLength = 3, .clampLimit = kThreeDigits}},
        .capsule = {},
        .offset = 91,
        .encoding = Encoding::U16},
    {.party = {"txtMGRL", QT_TRANSLATE_NOOP("PartyFields", "MGR (left)"),
         {QT_TRANSLATE_NOOP("PartyFields", "MGR:"), 4320, 1200},
         {.left = 4920, .top = 1200, .width = 615, .typedLength = 3}},
        .capsule = {"txtMGR", QT_TRANSLATE_NOOP("PartyFields", "MGR"),
            {QT_TRANSLATE_NOOP("PartyFields", "MGR:"), 1920, 720},
            {.left = 2400, .top = 720, .width = 375, .typedLength = 3}},
        .offset = 53,
        .encoding = Encoding::U16},
    {.party = {"txtMGRR", QT_TRANSLATE_NOOP("PartyFields", "MGR (right)"), {},
         {.left = 5640, .top = 1200, .width = 615, .typedLength = 3}},
        .capsule = {},
        .offset = 93,
        .encoding = Encoding::U16},
    {.party = {"txtExp", QT_TRANSLATE_NOOP("PartyFields", "Exp"),
         {QT_TRANSLATE_NOOP("PartyFields", "Exp:"), 4320, 120},
         {.left = 4800, .top = 120, .width = 1455, .clampLimit = kSevenDigits}},
        .capsule = {"txtCCExp", QT_TRANSLATE_NOOP("PartyFields", "Exp"),
            {QT_TRANSLATE_NOOP("PartyFields", "Exp:"), 1440, 0},
            {.left = 1800, .top = 0, .width = 1095, .height = kLowBox, .clampLimit = kSevenDigits}},
        .offset = 95,
        .encoding = Encoding::U24},
    {.party = {"txtNext", QT_TRANSLATE_NOOP("PartyFields", "Next Lvl"),
         {QT_TRANSLATE_NOOP("PartyFields", "Next Lvl:"), 4440, 600},
         {.left = 5160, .top = 600, .width = 1095, .typedLength = 9, .clampLimit = kNineDigits}},
        .capsule = {},
        .offset = 98,
        .encoding = Encoding::S32},
    {.party = {"txtIP", QT_TRANSLATE_NOOP("PartyFields", "IP"),
         {QT_TRANSLATE_NOOP("PartyFields", "IP:"), 5520, 1920},
         {.left = 5760, .top = 1920, .width = 495, .typedLength = 3, .clampLimit = kByte}},
        .capsule = {},
        .offset = 188,
        .encoding = Encoding::U8},
};

// Capsule monster roster: the class bytes, and three arrays of seven entries
// back to back; each monster's boxes stand on its own panel.
struct RosterArray {
    // Entry i of an array lies at firstOffset + width·i; the class bytes use the same layout with
    // a width of 1.
    Place place;
    int firstOffset;
    Encoding encoding;
};

// One class byte per capsule monster, so monster i's class is at 7630 + i.
constexpr RosterArray kClasses = {.place = {"cboClass", QT_TRANSLATE_NOOP("PartyFields", "Class"),
                                      {QT_TRANSLATE_NOOP("PartyFields", "Class:"), 1440, 960},
                                      {.left = 1920, .top = 960, .width = 855}},
    .firstOffset = 7630,
    .encoding = Encoding::Class};
// The three arrays follow each other with no gap: seven 5-byte names fill 130451..130485, seven
// levels fill 130486..130492, and the experience triples start at 130493, so monster 6's Exp is at
// 130511..130513.
constexpr RosterArray kRoster[] = {
    {.place = {"txtCName", QT_TRANSLATE_NOOP("PartyFields", "Name"),
         {QT_TRANSLATE_NOOP("PartyFields", "Name:"), 0, 480},
         {.left = 600, .top = 480, .width = 2175, .typedLength = 5}},
        .firstOffset = 130451,
        .encoding = Encoding::Text5},
    {.place = {"txtCLevel", QT_TRANSLATE_NOOP("PartyFields", "Level"),
         {QT_TRANSLATE_NOOP("PartyFields", "Level:"), 0, 960},
         {.left = 600, .top = 960, .width = 615, .typedLength = 2, .clampLimit = kTwoDigits}},
        .firstOffset = 130486,
        .encoding = Encoding::U8},
    {.place = {"txtCExp", QT_TRANSLATE_NOOP("PartyFields", "Exp"),
         {QT_TRANSLATE_NOOP("PartyFields", "Exp:"), 0, 1440},
         {.left = 600, .top = 1440, .width = 2175, .typedLength = 6, .clampLimit = kSevenDigits}},
        .firstOffset = 130493,
        .encoding = Encoding::U24},
};

// The two fields of "General".
struct GeneralField {
    // No encoding is stored here; buildStateFields writes both General fields as U24.
    Place place;
    int offset;
};

constexpr GeneralField kGeneralFields[] = {
    {.place = {"txtGP", QT_TRANSLATE_NOOP("PartyFields", "Gold Pieces"),
         {QT_TRANSLATE_NOOP("PartyFields", "Gold Pieces:"), 0, 0},
         {.left = 1080, .top = 0, .width = 1575, .typedLength = 7, .clampLimit = kSevenDigits}},
        .offset = 5789},
    {.place = {"txtCoins", QT_TRANSLATE_NOOP("PartyFields", "Casino Coins"),
         {QT_TRANSLATE_NOOP("PartyFields", "Casino Coins:"), 0, 480},
         {.left = 1080, .top = 480, .width = 1575, .clampLimit = kSevenDigits}},
        .offset = 5992},
};

// The warp range covers 5518..5541; 5545 is written as a separate one-byte range so that
// 5542..5544 are left alone.
constexpr int kWarpOffset = 5518;
constexpr int kWarpLength = 24;
constexpr int kWarpLastOffset = 5545;
// Relative to a character record: bytes 150..185, which ends before IP at 188.
constexpr int kSpellListOffset = 150;
constexpr int kSpellListLength = 36;

// Width comes from the encoding, and labelIndex starts at -1 until numberLabels fills it in.
// Caption and owner are kept untranslated; displayName translates them when called.
Field makeField(
    const Place &place, int index, int offset, Encoding encoding, const QString &owner, Panel panel)
{
    // Capsule monster names, on the roster and of the active one, are saved in capitals.
    const bool upperCase = encoding == Encoding::Text5 && panel != Panel::PartyMember;
    return Field {QString::fromLatin1(place.control), index, offset, widthOf(encoding), encoding,
        upperCase, QString::fromLatin1(place.caption), owner, panel, place.box, place.label, -1};
}

// The untranslated, 1-based owner stored in roster fields: i = 0 gives "Capsule Monster #1".
QString capsuleMonsterName(int i)
{
    return QStringLiteral("Capsule Monster #%1").arg(i + 1);
}

// The same, in the user's language.
QString translatedOwner(const Field &field)
{
    // Party members keep their stored name. Capsule monsters are renumbered from the field's index
    // rather than from the stored owner, and General falls through to the return after the switch.
    switch (field.panel) {
    case Panel::PartyMember:
        return field.owner; // the game's own names
    case Panel::CapsuleMonster:
        return QCoreApplication::translate("PartyFields", "Capsule Monster #%1")
            .arg(field.index + 1);
    case Panel::ActiveCapsule:
        return QCoreApplication::translate("PartyFields", "Capsule M.");
    case Panel::General:
        break;
    }
    return QCoreApplication::translate("PartyFields", "General");
}

// The labels of lblEditor are numbered panel by panel: the party members'
// panels, the capsule monsters', then "Capsule M." and "General"; on each
// panel in reading order, top to bottom and left to right.
void numberLabels(std::vector<Field> &fields)
{
    // The panel order fixes which panel's labels come first; a single panel uses index -1,
    // matching the index of its fields.
    std::vector<std::pair<Panel, int>> panels;
    for (int k = 0; k < kPartyMembers; ++k)
        panels.emplace_back(Panel::PartyMember, k);
    for (int i = 0; i < kCapsuleMonsters; ++i)
        panels.emplace_back(Panel::CapsuleMonster, i);
    panels.emplace_back(Panel::ActiveCapsule, -1);
    panels.emplace_back(Panel::General, -1);

    // The counter runs across all panels, so label indices are unique and continuous from 0.
    int next = 0;
    for (const auto &[panel, index] : panels) {
        std::vector<Field *> labelled;
        for (Field &field : fields) {
            // The owning panel is identified by both panel kind and index. This groups a monster's
            // class byte with its roster fields, because both use index i on CapsuleMonster.
            if (field.panel == panel && field.index == index && field.label.text != nullptr)
                labelled.push_back(&field);
        }
        // Sorts by top and then left, and being stable keeps table order for equal positions. On a
        // member's panel the labels come out as Name 0, Level 1, Exp 2, H. Points 3 … IP 13, so
        // Corwyn has 0..13 and Ilsabet's Name gets 14.
        std::stable_sort(labelled.begin(), labelled.end(), [](const Field *a, const Field *b) {
            return std::pair(a->label.top, a->label.left) < std::pair(b->label.top, b->label.left);
        });
        for (Field *field : labelled)
            field->labelIndex = next++;
    }
}

std::vector<Field> buildStateFields()
{
    // Rows are appended in load order: every record row for member 0, then member 1 and so on,
    // then the active capsule, then the seven class bytes, then each monster's name, level and
    // Exp, then General. PartyValues::fields has one text per row of this list, so reordering rows
    // shifts which text belongs to which field.
    std::vector<Field> fields;
    const auto &members = partyMemberNames();
    for (int k = 0; k < kPartyMembers; ++k) {
        // Absolute start of member k's record; each template offset is added to it.
        const int record = kFirstRecordOffset + kRecordSize * k;
        for (const RecordField &f : kRecordFields) {
            // partyMemberNames supplies the owner by record number, so its order has to match the
            // record order.
            fields.push_back(makeField(f.party, k, record + f.offset, f.encoding,
                members[std::size_t(k)], Panel::PartyMember));
        }
    }

    const int active = kFirstRecordOffset + kRecordSize * kActiveCapsuleRecord;
    for (const RecordField &f : kRecordFields) {
        // Only rows with a capsule box produce an active-capsule field, and that field uses the
        // capsule Place's own caption and position.
        if (f.capsule.control != nullptr) {
            fields.push_back(makeField(f.capsule, -1, active + f.offset, f.encoding,
                QStringLiteral("Capsule M."), Panel::ActiveCapsule));
        }
    }

    for (int i = 0; i < kCapsuleMonsters; ++i) {
        // Class fields come before every roster field, in their own block indexed by monster.
        fields.push_back(makeField(kClasses.place, i, kClasses.firstOffset + i, kClasses.encoding,
            capsuleMonsterName(i), Panel::CapsuleMonster));
    }

    for (int i = 0; i < kCapsuleMonsters; ++i) {
        for (const RosterArray &a : kRoster) {
            // Each array is stepped by its own width: names by 5, levels by 1, Exp by 3.
            fields.push_back(makeField(a.place, i, a.firstOffset + widthOf(a.encoding) * i,
                a.encoding, capsuleMonsterName(i), Panel::CapsuleMonster));
        }
    }

    for (const GeneralField &f : kGeneralFields) {
        // Both General values are written as three-byte numbers regardless of their boxes' clamp
        // limits.
        fields.push_back(makeField(
            f.place, -1, f.offset, Encoding::U24, QStringLiteral("General"), Panel::General));
    }
    numberLabels(fields);
    return fields;
}

std::vector<WrittenRange> buildWrittenRanges()
{
    std::vector<WrittenRange> ranges;
    // Every town of the warp spell; offsets 5542 to 5544 are not part of it.
    ranges.push_back({QStringLiteral("chkWarp"), -1, kWarpOffset, kWarpLength, 0xFF, 0});
    ranges.push_back({QStringLiteral("chkWarp"), -1, kWarpLastOffset, 1, 0xFF, 0});
    // Each party member's spell list counts up; the first member's starts at 2.
    for (int k = 0; k < kPartyMembers; ++k) {
        // Member 0's list is at 6080 + 150 = 6230..6265.
        const int offset = kFirstRecordOffset + kRecordSize * k + kSpellListOffset;
        // Counts upward with step 1: member 0 writes 2, 3, … 37 and every other member writes 1 …
        // 36.
        ranges.push_back(
            {QStringLiteral("chkSpells"), k, offset, kSpellListLength, k == 0 ? 2 : 1, 1});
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
    // The stored caption is the untranslated source text and is used as the lookup key in the
    // "PartyFields" context, which must match its QT_TRANSLATE_NOOP context. When there is no
    // translation, Qt returns the source text unchanged.
    return QCoreApplication::translate("PartyFields", "%1, %2", "a field's caption, its owner")
        .arg(QCoreApplication::translate("PartyFields", caption.toLatin1().constData()),
            translatedOwner(*this));
}

std::optional<AcceptedRange> Field::range() const
{
    // Class accepts any byte, even though only some values have a class-list entry. Text5 has no
    // numeric range because names are checked character by character.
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
        // S32 takes the whole signed 32-bit range, wider than the nine-digit clamp on its box.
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

void WrittenRange::writeInto(QByteArray &image) const
{
    // Each byte is firstByte + step·j cut down to a char. For member 0's spells, j = 35 gives 37.
    // No bounds are checked, so the image must be at least minimumStateSize bytes long.
    for (int j = 0; j < length; ++j)
        image[offset + j] = static_cast<char>(firstByte + step * j);
}

const std::vector<Field> &stateFields()
{
    // Built on the first call; a function-local static is initialised once, even with concurrent
    // callers, and the reference stays valid until the program ends.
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
    // Index k is record k; buildStateFields takes member k's owner from this list.
    static const std::vector<QString> names = {QStringLiteral("Corwyn"), QStringLiteral("Ilsabet"),
        QStringLiteral("Brannoc"), QStringLiteral("Feyl"), QStringLiteral("Nessa"),
        QStringLiteral("Volkan"), QStringLiteral("Orrin")};
    return names;
}

// The end offset (offset plus width or length) furthest into the file. The last roster Exp ends at
// 130511 + 3 = 130514, which lies beyond every record, warp, spell and General byte, so the result
// is 130514.
qint64 minimumStateSize()
{
    qint64 last = 0;
    for (const Field &f : stateFields())
        last = std::max<qint64>(last, f.offset + f.width);
    for (const WrittenRange &r : writtenRanges())
        last = std::max<qint64>(last, r.offset + r.length);
    return last;
}

} // namespace Vessivar::Codec
