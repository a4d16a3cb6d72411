#pragma once

#include "party_editor/state_codec/field_table.h"

#include <QString>
#include <QStringList>

#include <vector>

// The names a command line gives the party editor's fields: the box's object
// name ("txtHPL_3", "cboClass_2", "txtGP") or a readable name beside it
// ("feyl.hp", "capsule3.class", "gold"). The check buttons' ranges have names
// too ("warp", "feyl.spells").
namespace Cli {

struct NamedField {
    QString objectName;
    QString readable;
    QString description;                           // "H. Points (left), Feyl"
    const Vessivar::Codec::Field *field = nullptr; // null for a range
    std::size_t row = 0;                // of stateFields(), or of the first of writtenRanges()
    std::vector<std::size_t> rangeRows; // every row of writtenRanges() of this name
};

// Every field of the table, in its order, then every range.
[[nodiscard]] const std::vector<NamedField> &namedFields();

// The field of that object name or readable name (either case), or null.
[[nodiscard]] const NamedField *findField(const QString &name);

// The names nearest to an unknown one, for its refusal.
[[nodiscard]] QStringList closestNames(const QString &name);

} // namespace Cli
