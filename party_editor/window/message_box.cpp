/*
 * Records the title and text of the last warning and counts every warning, then shows a modal box
 * unless test mode is on. clear() resets the record.
 */
#include "message_box.h"

#include <QMessageBox>

namespace MessageBox {
namespace {
bool g_testMode = false;
QString g_lastTitle;
QString g_lastText;
int g_count = 0;
} // namespace

void warning(QWidget *parent, const QString &title, const QString &text)
{
    g_lastTitle = title;
    g_lastText = text;
    // The count rises whether or not a box is shown.
    ++g_count;
    if (!g_testMode)
        QMessageBox::warning(parent, title, text);
}

void setTestMode(bool on)
{
    g_testMode = on;
}

QString lastTitle()
{
    return g_lastTitle;
}

QString lastText()
{
    return g_lastText;
}

int warningCount()
{
    return g_count;
}

void clear()
{
    g_lastTitle.clear();
    g_lastText.clear();
    g_count = 0;
}

} // namespace MessageBox
