#include "common/widgets/unsaved_edits.h"

#include "common/widgets/dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

namespace Common {

UnsavedEdits::UnsavedEdits(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

void UnsavedEdits::watch(QLineEdit *box)
{
    // textEdited comes from the user only, never from setText().
    connect(box, &QLineEdit::textEdited, this, &UnsavedEdits::markEdited);
}

void UnsavedEdits::watch(QComboBox *list)
{
    connect(list, &QComboBox::activated, this, &UnsavedEdits::markEdited);
}

void UnsavedEdits::watch(QAbstractButton *button)
{
    connect(button, &QAbstractButton::clicked, this, &UnsavedEdits::markEdited);
}

void UnsavedEdits::markEdited()
{
    // Before any file is open there is nothing a Save could write.
    if (!m_fileName.isEmpty())
        setEdited(true);
}

void UnsavedEdits::setCurrentFile(const QString &name)
{
    m_fileName = name;
    setEdited(false);
}

void UnsavedEdits::setEdited(bool edited)
{
    if (edited == m_edited)
        return;
    m_edited = edited;
    // The mark is put in only while there are edits, so that the title reads
    // exactly as the window set it the rest of the time.
    if (edited) {
        m_title = m_window->windowTitle();
        m_window->setWindowTitle(m_title + QStringLiteral("[*]"));
        m_window->setWindowModified(true);
    } else {
        m_window->setWindowModified(false);
        m_window->setWindowTitle(m_title);
    }
}

QString UnsavedEdits::questionTitle()
{
    return QCoreApplication::translate("UnsavedEdits", "Unsaved changes");
}

UnsavedEdits::BeforeLeaving UnsavedEdits::askBeforeLeaving(Leaving why) const
{
    if (!m_edited)
        return BeforeLeaving::GoOn;
    const QString &name = m_fileName;
    QString text;
    switch (why) {
    case Leaving::Closing:
        text = QCoreApplication::translate(
            "UnsavedEdits", "Save the changes to “%1” before closing?")
                   .arg(name);
        break;
    case Leaving::OpeningAnother:
        text = QCoreApplication::translate(
            "UnsavedEdits", "Save the changes to “%1” before opening another saved state?")
                   .arg(name);
        break;
    case Leaving::Reloading:
        text = QCoreApplication::translate(
            "UnsavedEdits", "Save the changes to “%1” before reading it again?")
                   .arg(name);
        break;
    }
    switch (MessageBox::askToSave(m_window, questionTitle(), text)) {
    case MessageBox::SaveChoice::Save:
        return BeforeLeaving::SaveFirst;
    case MessageBox::SaveChoice::Discard:
        return BeforeLeaving::GoOn;
    case MessageBox::SaveChoice::Cancel:
        break;
    }
    return BeforeLeaving::Stay;
}

} // namespace Common
