/*
 * Records controls by object name and finds them again.
 */
#include "control_registry.h"

namespace Vessivar {

void ControlRegistry::add(QWidget &control)
{
    // Duplicate names assert only in debug builds; otherwise insert replaces the earlier control.
    Q_ASSERT_X(!m_controls.contains(control.objectName()), "ControlRegistry::add",
        qPrintable(control.objectName()));
    m_controls.insert(control.objectName(), &control);
}

QWidget *ControlRegistry::find(const QString &name) const
{
    return m_controls.value(name, nullptr);
}

} // namespace Vessivar
