#pragma once

#include <QString>

namespace Common {

// The object name of a control: "txtGP" for a single one, "txtHPL_3" for the
// member of index 3 of a control array (index -1: a single control).
[[nodiscard]] inline QString indexedName(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1_%2").arg(name).arg(index);
}

} // namespace Common
