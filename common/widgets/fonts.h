#pragma once

#include <QFont>
#include <QString>

namespace Common {

// A font of the windows' design: its family, size in points, and weight.
[[nodiscard]] inline QFont fontOf(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace Common
