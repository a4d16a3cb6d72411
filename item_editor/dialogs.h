#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The window's modal dialogs go through these two wrappers so that the tests can answer
// them in advance instead of blocking on a dialog nobody sees.

namespace FileDialog {

// The open-file dialog: existing files only, starting at `selection` (the last confirmed
// file, if any). Returns the full path of the chosen file, or an empty string on Cancel.
QString getOpenFileName(QWidget *parent, const QString &selection, const QString &filter);

// The next getOpenFileName() returns `fileName` without showing anything; a null string
// stands for Cancel. Each answer is used once.
void setNextFileName(const QString &fileName);

} // namespace FileDialog

namespace MessageBox {

struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// An information or warning box with a single OK button.
void information(QWidget *parent, const QString &title, const QString &text);
void warning(QWidget *parent, const QString &title, const QString &text);

// In test mode a message box is recorded instead of shown.
void setTestMode(bool on);
int shownCount();
Shown lastShown();
void forgetShown();

} // namespace MessageBox
