/*
 * Runs a window's Open, Save, Exit and close through the program's own load and save callbacks.
 * Open first settles unsaved edits, then loads under a busy cursor. Only a load that succeeds
 * restarts the first-save backup and becomes the edits' new baseline. Save gives its callback a
 * hook that makes the backup just before the file is replaced.
 */
#include "common/widgets/state_session.h"

#include "common/widgets/busy_cursor.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/menus.h"
#include "common/widgets/unsaved_edits.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <utility>

namespace Common {

StateSession::StateSession(QWidget *window, const QString &openFilter, Load load, Save save)
    : QObject(window)
    , m_window(window)
    , m_openFilter(openFilter)
    , m_load(std::move(load))
    , m_save(std::move(save))
    , m_edits(new UnsavedEdits(window))
{
}

QString StateSession::noBackupTitle()
{
    return QStringLiteral("Save without a backup?");
}

void StateSession::addFileMenu(QMenuBar *bar)
{
    const FileMenu items = Common::addFileMenu(bar);
    connect(items.open, &QAction::triggered, this, &StateSession::chooseAndOpen);
    connect(items.save, &QAction::triggered, this, &StateSession::save);
    connect(items.exit, &QAction::triggered, this, &StateSession::exit);
}

void StateSession::exit()
{
    // QWidget::close returns false when the close event was ignored, so a cancelled close keeps
    // the program running.
    if (m_window->close())
        QCoreApplication::quit();
}

void StateSession::chooseAndOpen()
{
    const QString chosen = FileDialog::getOpenFileName(m_window, m_currentFile, m_openFilter);
    // An empty name means no file was chosen, and nothing changes.
    if (!chosen.isEmpty())
        openFile(chosen);
}

bool StateSession::openFile(const QString &path)
{
    // A save chosen at the question writes to the old file, since m_currentFile changes only after
    // the load.
    if (!m_edits->mayLoseEdits(UnsavedEdits::Leaving::OpeningAnother, [this] { return save(); }))
        return false;
    if (!load(path))
        return false;
    // A failed load leaves Save still writing to the previous file.
    m_currentFile = path;
    return true;
}

bool StateSession::load(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The busy cursor ends with the lambda, before any warning box appears.
    const FileResult result = [this, &path] {
        const BusyCursor busy;
        return m_load(path);
    }();
    if (!result.ok()) {
        MessageBox::fileWarning(m_window, MessageBox::FileCommand::Open, result.error);
        return false;
    }
    // The new file gets its backup again at its first save.
    m_backups.startOver();
    m_edits->setCurrentFile(path);
    return true;
}

bool StateSession::save()
{
    return saveTo(m_currentFile);
}

bool StateSession::saveTo(const QString &path)
{
    // Before any Open there is no file, and nothing is written.
    if (path.isEmpty())
        return false;
    // Every check of the save has passed when this is called.
    bool replacing = false;
    const BeforeWrite backUp = [this, &path, &replacing](const QByteArray &original) {
        // The hook's answer is kept so that, once the save returns, the code knows whether the
        // file was replaced.
        replacing = m_backups.beforeSave(path, original, [this](const QString &question) {
            return MessageBox::question(m_window, noBackupTitle(), question);
        });
        return replacing;
    };
    const FileResult result = [this, &path, &backUp] {
        const BusyCursor busy;
        return m_save(path, backUp);
    }();
    if (!result.ok()) {
        MessageBox::fileWarning(m_window, MessageBox::FileCommand::Save, result.error);
        return false;
    }
    // Only a save that replaced the file settles its backup; one that found
    // nothing to change leaves the next save to make it.
    if (replacing)
        m_backups.afterSave();
    // Stopped at the question, the file does not hold the window's values.
    if (!result.saved)
        return false;
    // Clears the undo history and takes the window's values as the saved ones, so the unsaved mark
    // goes.
    m_edits->setCurrentFile(path);
    return true;
}

void StateSession::close(QCloseEvent *event)
{
    if (m_edits->mayLoseEdits(UnsavedEdits::Leaving::Closing, [this] { return save(); }))
        event->accept();
    else
        event->ignore();
}

} // namespace Common
