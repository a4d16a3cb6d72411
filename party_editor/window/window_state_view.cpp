/*
 * Connects the load and save process to the window's controls. Each field or written range names a
 * control by objectName, which is looked up in the ControlRegistry given at construction. The view
 * keeps only a reference to that registry, so the registry must outlive it. Writes go to line
 * edits or combo boxes, and reads come from either.
 */
#include "window_state_view.h"

#include "control_registry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace Vessivar {

WindowStateView::WindowStateView(const ControlRegistry &controls)
    : m_controls(controls)
{
}

QWidget *WindowStateView::control(const QString &objectName) const
{
    QWidget *found = m_controls.find(objectName);
    // In release builds a missing name yields null, which the callers' qobject_cast turns into no
    // action.
    Q_ASSERT_X(found, "WindowStateView", qPrintable(objectName));
    return found;
}

void WindowStateView::setFieldText(const Process::Field &field, const QString &text)
{
    if (auto *box = qobject_cast<QLineEdit *>(control(field.objectName())))
        box->setText(text);
}

void WindowStateView::setClassIndex(const Process::Field &field, int index)
{
    if (auto *list = qobject_cast<QComboBox *>(control(field.objectName())))
        list->setCurrentIndex(index);
}

QString WindowStateView::fieldText(const Process::Field &field) const
{
    QWidget *widget = control(field.objectName());
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return box->text();
    if (auto *list = qobject_cast<QComboBox *>(widget))
        return list->currentText();
    // Any other kind of control reads as an empty string.
    return {};
}

bool WindowStateView::isRangeChecked(const Process::WrittenRange &range) const
{
    auto *box = qobject_cast<QAbstractButton *>(control(range.objectName()));
    // A missing or non-button control counts as unchecked.
    return box && box->isChecked();
}

} // namespace Vessivar
