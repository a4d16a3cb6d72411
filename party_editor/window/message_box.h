#pragma once

#include <QString>

class QWidget;

// Warnings about a file go through here, so tests can read what the user
// would have been told instead of facing a modal box.
namespace MessageBox {

void warning(QWidget *parent, const QString &title, const QString &text);

// In test mode nothing is shown; the last warning is kept instead.
void setTestMode(bool on);
QString lastTitle();
QString lastText();
int warningCount();
void clear();

} // namespace MessageBox
