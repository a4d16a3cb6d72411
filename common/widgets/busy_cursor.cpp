#include "common/widgets/busy_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace Common {

BusyCursor::BusyCursor(Kind kind)
{
    // Without a GUI application (a console test, say) there is no pointer to change.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(
            QCursor(kind == Kind::Working ? Qt::WaitCursor : Qt::BusyCursor));
        m_shown = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace Common
