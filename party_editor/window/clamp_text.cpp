#include "clamp_text.h"

#include "text_value.h"

#include <QLineEdit>
#include <QString>

void ClampText(QLineEdit &box, int limit)
{
    if (Process::valueOfText(box.text()) > static_cast<double>(limit))
        box.setText(QString::number(limit));

    // Read again: the text may have been replaced above, or by the nested run.
    if (Process::valueOfText(box.text()) <= 0.0)
        box.setText(QStringLiteral("0"));
}
