/*
 * Keeps a line box's number between 0 and a limit, clamping again on every text change; the limit
 * stored on the box lets clampNow repeat the clamp later.
 */
#include "clamp_text.h"

#include "text_value.h"

#include <QLineEdit>
#include <QString>
#include <QVariant>

namespace Vessivar {
namespace {
const char *const kClampLimitProperty = "clampLimit";
}

void ClampText(QLineEdit &box, int limit)
{
    // For a limit of 255, "300" becomes "255", while "-4", "" and "abc" all read as 0 or less and
    // become "0".
    if (Process::valueOfText(box.text()) > static_cast<double>(limit))
        box.setText(QString::number(limit));

    // Read again: the text may have been replaced above, or by the nested run.
    if (Process::valueOfText(box.text()) <= 0.0)
        box.setText(QStringLiteral("0"));
}

void clampOnChange(QLineEdit &box, int limit)
{
    box.setProperty(kClampLimitProperty, limit);
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box, limit] { ClampText(box, limit); });
}

void clampNow(QLineEdit &box)
{
    const QVariant limit = box.property(kClampLimitProperty);
    if (limit.isValid())
        ClampText(box, limit.toInt());
}

} // namespace Vessivar
