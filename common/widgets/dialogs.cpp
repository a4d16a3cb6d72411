/*
 * Wraps the open dialog and the message boxes so that tests can script them. A name set by
 * setNextFileName answers the next getOpenFileName instead of a dialog. Every box goes through
 * note, which counts it, keeps it as lastShown and passes it to HostFiles. In test mode a box then
 * returns its preset answer (nextAnswer, nextSaveChoice or nextChoice), or a refusing default,
 * without showing anything. All this state lives in function-local statics, shared by the whole
 * program until forgetShown clears it.
 */
#include "common/widgets/dialogs.h"
#include "common/words/phrase_words.h"

#include "common/core/file_source.h"
#include "common/widgets/host_files.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScopeGuard>

#include <optional>

namespace Common::FileDialog {
namespace {

// Holds at most one pending name; setting another before it is used replaces it.
std::optional<QString> &nextFileName()
{
    static std::optional<QString> next;
    return next;
}

} // namespace

QString getOpenFileName(QWidget *parent, const QString &selection, const QString &filter)
{
    // The preset name answers one call only and is then reset; an empty name set there is still
    // returned as given.
    if (auto &next = nextFileName(); next.has_value()) {
        const QString answer = *next;
        next.reset();
        return answer;
    }
    return HostFiles::chooseToOpen(parent, selection, filter);
}

// The ZSNES entry stays first in the list; entries are joined with ";;", the separator Qt's file
// dialogs use between filters.
QString stateFilter(const QString &zsnesEntry)
{
    QStringList filters {zsnesEntry};
    for (const Phrase &filter : stateFileFilters())
        filters << wordsOf(filter);
    return filters.join(QStringLiteral(";;"));
}

void setNextFileName(const QString &fileName)
{
    nextFileName() = fileName;
}

} // namespace Common::FileDialog

namespace Common::MessageBox {
namespace {

// Each next* answer is used by one box and then reset; testMode is left as it is by forgetShown.
struct Record {
    bool testMode = false;
    int count = 0;
    Shown last;
    std::optional<bool> nextAnswer;
    std::optional<SaveChoice> nextSaveChoice;
    std::optional<QString> nextChoice;
    QStringList lastItems;
};

Record &record()
{
    static Record r;
    return r;
}

// Records the box; true when it is to be shown for real.
bool note(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    Record &r = record();
    ++r.count;
    // lastShown keeps the text after inUsersTerms, not the words as the caller passed them.
    r.last = Shown {icon, title, text};
    HostFiles::noteShown(title, text);
    return !r.testMode;
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &words)
{
    const QString text = HostFiles::inUsersTerms(words);
    if (!note(icon, title, text))
        return;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Plain text, so characters in a file name or error message are never read as rich text
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

QString titleOf(FileCommand command)
{
    return command == FileCommand::Open
        ? QCoreApplication::translate("Dialogs", "Could not open the saved state")
        : QCoreApplication::translate("Dialogs", "Could not save the saved state");
}

void information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Information, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text);
}

void fileWarning(QWidget *parent, FileCommand command, const QString &text)
{
    warning(parent, titleOf(command), text);
}

bool question(QWidget *parent, const QString &title, const QString &words)
{
    const QString text = HostFiles::inUsersTerms(words);
    // The normal pointer while the question waits, even inside a command that
    // shows the busy one: the user is the one to act now.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    if (!note(QMessageBox::Question, title, text)) {
        // An unset answer counts as No, the same as the real box's default button.
        const bool yes = record().nextAnswer.value_or(false);
        record().nextAnswer.reset();
        return yes;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // No is both the default and the Escape button, so Enter or Escape never answers Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

SaveChoice askToSave(QWidget *parent, const QString &title, const QString &words)
{
    const QString text = HostFiles::inUsersTerms(words);
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    if (!note(QMessageBox::Question, title, text)) {
        // An unset choice cancels, the same as the real box's default.
        const SaveChoice choice = record().nextSaveChoice.value_or(SaveChoice::Cancel);
        record().nextSaveChoice.reset();
        return choice;
    }
    QMessageBox box(QMessageBox::Question, title, text,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Closing the box any other way counts as Cancel.
    default:
        return SaveChoice::Cancel;
    }
}

QString chooseOne(
    QWidget *parent, const QString &title, const QString &words, const QStringList &items)
{
    const QString text = HostFiles::inUsersTerms(words);
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // The items are kept before the test-mode check, so a test can read what would have been
    // offered.
    record().lastItems = items;
    if (!note(QMessageBox::Question, title, text)) {
        // An unset choice gives an empty string, which is also what cancelling the real dialog
        // returns.
        const QString choice = record().nextChoice.value_or(QString());
        record().nextChoice.reset();
        return choice;
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // Preselects the first item so that accepting at once picks it; an empty list leaves nothing
    // selected.
    if (!items.isEmpty())
        dialog.setTextValue(items.first());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

void setNextChoice(const QString &item)
{
    record().nextChoice = item;
}

QStringList lastItems()
{
    return record().lastItems;
}

void setNextSaveChoice(SaveChoice choice)
{
    record().nextSaveChoice = choice;
}

void setTestMode(bool on)
{
    record().testMode = on;
}

void setNextAnswer(bool yes)
{
    record().nextAnswer = yes;
}

int shownCount()
{
    return record().count;
}

Shown lastShown()
{
    return record().last;
}

void forgetShown()
{
    // Resets everything the boxes recorded but not testMode, so a test stays in test mode from
    // case to case.
    record().count = 0;
    record().last = Shown {};
    record().nextAnswer.reset();
    record().nextSaveChoice.reset();
    record().nextChoice.reset();
    record().lastItems.clear();
}

} // namespace Common::MessageBox
