#include "common/widgets/host_files.h"

#include <QFileDialog>

// The desktop: the user's files are the program's files.
namespace Common::HostFiles {

QString chooseToOpen(QWidget *parent, const QString &selection, const QString &filter)
{
    // No title and no default extension: the platform's own dialog as it comes.
    return QFileDialog::getOpenFileName(parent, QString(), selection, filter);
}

Handed handBack(const QString &, bool)
{
    return {};
}

QString inUsersTerms(const QString &text)
{
    return text;
}

void noteShown(const QString &, const QString &)
{
    // The box itself is the message.
}

void noteFirstPaint(QWidget &)
{
    // Timed from outside (bench/).
}

Arrivals &arrivals()
{
    static Arrivals none;
    return none;
}

void setUnsavedEdits(bool)
{
    // The window asks before it closes; nothing else closes it.
}

} // namespace Common::HostFiles
