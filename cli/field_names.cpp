/*
 * Builds once, on the first call to namedFields, the names the command line gives fields. Each
 * codec field gets its object name, a dotted readable name in small letters and its display name,
 * and its row in stateFields; each distinct object name among the written ranges (spells and warp
 * towns) then gets one entry with no field and the range rows it covers. findField matches either
 * name regardless of case, and closestNames ranks every name by edit distance for the error of an
 * unknown field.
 */
#include "cli/field_names.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace Cli {
namespace {

using Vessivar::Codec::Field;
using Vessivar::Codec::Panel;

// The readable name of each box within its owner.
QString keyOf(const QString &control)
{
    // Left and right boxes of a pair map to "x" and "x.right"; several controls share a key
    // because the owner's prefix tells them apart.
    static const QHash<QString, QString> keys = {{"txtName", "name"}, {"txtLevel", "level"},
        {"txtHPL", "hp"}, {"txtHPR", "hp.right"}, {"txtMPL", "mp"}, {"txtMPR", "mp.right"},
        {"txtATPL", "atp"}, {"txtATPR", "atp.right"}, {"txtDFPL", "dfp"}, {"txtDFPR", "dfp.right"},
        {"txtSTRL", "str"}, {"txtSTRR", "str.right"}, {"txtAGLL", "agl"}, {"txtAGLR", "agl.right"},
        {"txtINTL", "int"}, {"txtINTR", "int.right"}, {"txtGUTL", "gut"}, {"txtGUTR", "gut.right"},
        {"txtMGRL", "mgr"}, {"txtMGRR", "mgr.right"}, {"txtExp", "exp"}, {"txtNext", "next"},
        {"txtIP", "ip"}, {"txtCCName", "name"}, {"txtCCLevel", "level"}, {"txtCCHP", "hp"},
        {"txtATP", "atp"}, {"txtDFP", "dfp"}, {"txtSTR", "str"}, {"txtAGL", "agl"},
        {"txtINT", "int"}, {"txtGUT", "gut"}, {"txtMGR", "mgr"}, {"txtCCExp", "exp"},
        {"cboClass", "class"}, {"txtCName", "name"}, {"txtCLevel", "level"}, {"txtCExp", "exp"},
        {"txtGP", "gold"}, {"txtCoins", "coins"}};
    // An unmapped control falls back to its own name in small letters, "txtFoo" giving "txtfoo".
    return keys.value(control, control.toLower());
}

QString memberPrefix(int member)
{
    // The member's name in small letters with a dot, ready for a key.
    return Vessivar::Codec::partyMemberNames().at(std::size_t(member)).toLower() + u'.';
}

QString readableName(const Field &field)
{
    switch (field.panel) {
    case Panel::PartyMember:
        // A party member's "txtHPR" becomes "<member>.hp.right".
        return memberPrefix(field.index) + keyOf(field.control);
    case Panel::ActiveCapsule:
        return QStringLiteral("capsule.") + keyOf(field.control);
    case Panel::CapsuleMonster:
        // Capsule monsters are numbered from 1, so index 0 with "txtCCName" gives "capsule1.name".
        return QStringLiteral("capsule%1.").arg(field.index + 1) + keyOf(field.control);
    case Panel::General:
        break;
    }
    return keyOf(field.control);
}

std::vector<NamedField> makeNamedFields()
{
    std::vector<NamedField> named;
    const auto &fields = Vessivar::Codec::stateFields();
    for (std::size_t row = 0; row < fields.size(); ++row) {
        const Field &field = fields[row];
        // `row` indexes stateFields and so PartyValues::fields too, which runDiff reads with it; a
        // field entry covers no written ranges.
        named.push_back(
            {field.objectName(), readableName(field), field.displayName(), &field, row, {}});
    }
    const auto &ranges = Vessivar::Codec::writtenRanges();
    for (std::size_t row = 0; row < ranges.size(); ++row) {
        const QString name = ranges[row].objectName();
        // Ranges sharing an object name fold into the first entry made for it; the null-field test
        // keeps a codec field of the same object name from taking them.
        auto same = std::find_if(named.begin(), named.end(),
            [&name](const NamedField &n) { return n.field == nullptr && n.objectName == name; });
        if (same != named.end()) {
            same->rangeRows.push_back(row);
            continue;
        }
        // A negative index marks the warp towns, which belong to no member.
        const bool warp = ranges[row].index < 0;
        const QString readable
            = warp ? QStringLiteral("warp") : memberPrefix(ranges[row].index) + "spells";
        const QString description = warp
            ? QCoreApplication::translate("Cli", "Warp towns, General")
            : QCoreApplication::translate("Cli", "Spells, %1")
                  .arg(Vessivar::Codec::partyMemberNames().at(std::size_t(ranges[row].index)));
        // The entry's row is its first range's row, and its range list starts with that row.
        named.push_back({name, readable, description, nullptr, row, {row}});
    }
    return named;
}

// How many single-character edits turn one text into the other.
qsizetype editDistance(const QString &a, const QString &b)
{
    // Levenshtein distance kept in two rows of |b| + 1 cells: "lvel" against "level" is 1, and an
    // empty `a` gives |b|.
    std::vector<qsizetype> previous(std::size_t(b.size()) + 1);
    std::vector<qsizetype> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j)
        previous[j] = qsizetype(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[std::size_t(j)] = std::min({previous[std::size_t(j)] + 1,
                current[std::size_t(j - 1)] + 1, previous[std::size_t(j - 1)] + change});
        }
        // After the swap `previous` holds row i, so after the last row its final cell is the
        // distance.
        std::swap(previous, current);
    }
    return previous.back();
}

} // namespace

const std::vector<NamedField> &namedFields()
{
    static const std::vector<NamedField> named = makeNamedFields();
    return named;
}

const NamedField *findField(const QString &name)
{
    for (const NamedField &named : namedFields()) {
        if (named.objectName.compare(name, Qt::CaseInsensitive) == 0
            || named.readable.compare(name, Qt::CaseInsensitive) == 0) {
            return &named;
        }
    }
    return nullptr;
}

QStringList closestNames(const QString &name)
{
    // Readable names are already in small letters, and object names are lowered below, so any case
    // of the typed name ranks alike.
    const QString wanted = name.toLower();
    std::vector<std::pair<qsizetype, QString>> scored;
    for (const NamedField &named : namedFields()) {
        scored.emplace_back(editDistance(wanted, named.readable), named.readable);
        // The object name is scored lowered but offered as it is spelt.
        scored.emplace_back(editDistance(wanted, named.objectName.toLower()), named.objectName);
    }
    // A stable sort keeps field order among equal distances, each readable name ahead of its
    // object name.
    std::stable_sort(scored.begin(), scored.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList closest;
    for (const auto &[distance, candidate] : scored) {
        // At most three distinct names; a readable name equal to another candidate is offered
        // once, so fewer than three come back only when fewer distinct names exist.
        if (closest.size() == 3)
            break;
        if (!closest.contains(candidate))
            closest << candidate;
    }
    return closest;
}

} // namespace Cli
