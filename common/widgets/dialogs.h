#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// The modal dialogs of both programs go through these wrappers, so that tests
// can answer them in advance instead of blocking on a dialog nobody sees.

namespace Common::FileDialog {

// The open-file dialog: existing files only, starting at `selection` (the last
// confirmed file, if any). Returns the full path of the chosen file, or an
// empty string on Cancel.
[[nodiscard]] QString getOpenFileName(
    QWidget *parent, const QString &selection, const QString &filter);

// The Open dialog's filter of a program: its own entry for ZSNES states first,
// then the states of Snes9x and RetroArch, then all files.
[[nodiscard]] QString stateFilter(const QString &zsnesEntry);

// The next getOpenFileName() returns `fileName` without showing anything; a
// null string stands for Cancel. Each answer is used once.
void setNextFileName(const QString &fileName);

} // namespace Common::FileDialog

namespace Common::MessageBox {

// The titles of the warnings about a file, the same in both programs.
enum class FileCommand { Open, Save };
[[nodiscard]] QString titleOf(FileCommand command);

struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// An information or warning box with a single OK button, plain text.
void information(QWidget *parent, const QString &title, const QString &text);
void warning(QWidget *parent, const QString &title, const QString &text);
// The warning about a failed Open or Save; `text` names the file and the reason.
void fileWarning(QWidget *parent, FileCommand command, const QString &text);

// A question with Yes and No, No being the default, under the normal pointer.
// True for Yes.
[[nodiscard]] bool question(QWidget *parent, const QString &title, const QString &text);

// The question before unsaved edits would be lost: Save, Discard or Cancel,
// Cancel being the default and the answer to Escape.
enum class SaveChoice { Save, Discard, Cancel };
[[nodiscard]] SaveChoice askToSave(QWidget *parent, const QString &title, const QString &text);

// A question with a list to choose one item from, the first one chosen at
// the start. Returns the item, or an empty string on Cancel.
[[nodiscard]] QString chooseOne(
    QWidget *parent, const QString &title, const QString &text, const QStringList &items);

// In test mode a box is recorded instead of shown, and a question takes the
// answer set by setNextAnswer(), setNextSaveChoice() or setNextChoice()
// (once), or No, or Cancel.
void setTestMode(bool on);
void setNextAnswer(bool yes);
void setNextSaveChoice(SaveChoice choice);
void setNextChoice(const QString &item);
// The items of the last list shown.
[[nodiscard]] QStringList lastItems();
[[nodiscard]] int shownCount();
[[nodiscard]] Shown lastShown();
void forgetShown();

} // namespace Common::MessageBox
