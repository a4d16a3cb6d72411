/*
 * Wraps the open-file dialog and message boxes so that tests can answer them ahead of time without
 * showing anything. setNextFileName stores one answer, which the next getOpenFileName hands back
 * and clears. In test mode, information and warning only count the box and keep its last icon,
 * title and text. forgetShown clears that record.
 */
#include "dialogs.h"

#include <QFileDialog>

#include <optional>

namespace FileDialog {

namespace {
std::optional<QString> &nextFileName()
{
    // A function-local static, built on first use; empty means no answer is waiting, so the real
    // dialog opens.
    static std::optional<QString> next;
    return next;
}
} // namespace

QString getOpenFileName(QWidget *parent, const QString &selection, const QString &filter)
{
    if (auto &next = nextFileName(); next.has_value()) {
        const QString answer = *next;
        // Cleared before returning, so each preset answer serves one call only. A null string
        // comes back empty, as Cancel would.
        next.reset();
        return answer;
    }
    return QFileDialog::getOpenFileName(parent, QString(), selection, filter);
}

void setNextFileName(const QString &fileName)
{
    nextFileName() = fileName;
}

} // namespace FileDialog

namespace MessageBox {

namespace {
struct Record {
    bool testMode = false;
    int count = 0;
    Shown last;
};

Record &record()
{
    static Record r;
    return r;
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    Record &r = record();
    if (r.testMode) {
        ++r.count;
        // Only the latest box is kept; the count tells how many were suppressed since the last
        // forgetShown.
        r.last = Shown {icon, title, text};
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // The text is shown as typed, never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

void information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Information, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text);
}

void setTestMode(bool on)
{
    record().testMode = on;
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
    record().count = 0;
    record().last = Shown {};
}

} // namespace MessageBox
