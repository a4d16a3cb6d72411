#include "window_state_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

WindowStateView::WindowStateView(QWidget *window)
    : m_window(window)
{
}

QWidget *WindowStateView::control(const QString &objectName) const
{
    // Looked up once each: a load touches 202 controls among several hundred.
    // A control not found is not remembered, so that one made later is found.
    if (QWidget *known = m_controls.value(objectName, nullptr))
        return known;
    QWidget *found = m_window->findChild<QWidget *>(objectName);
    Q_ASSERT_X(found, "WindowStateView", qPrintable(objectName));
    if (found != nullptr)
        m_controls.insert(objectName, found);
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
    return {};
}

bool WindowStateView::isRangeChecked(const Process::WrittenRange &range) const
{
    auto *box = qobject_cast<QAbstractButton *>(control(range.objectName()));
    return box && box->isChecked();
}
