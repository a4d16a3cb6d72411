/*
 * Builds a window's File and Edit menus. Each menu, action and separator gets an object name so it
 * can be found by name. The actions come back in FileMenu and EditMenu for the caller to connect.
 * undoCaption and redoCaption give the Edit entries their text: bare when no step is named, with
 * the step's name added otherwise.
 */
#include "common/widgets/menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace Common {

QMenu *addNamedMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    // QLatin1String takes the name as a null-terminated Latin-1 string.
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction *addNamedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

FileMenu addFileMenu(QMenuBar *bar)
{
    QMenu *file = addNamedMenu(bar, "mnuFile", QCoreApplication::translate("FileMenu", "&File"));
    FileMenu items;
    items.open
        = addNamedAction(file, "mnuFileOpen", QCoreApplication::translate("FileMenu", "&Open"));
    // QKeySequence::Open and Save give each platform's standard keys.
    items.open->setShortcut(QKeySequence::Open);
    items.connect = addNamedAction(file, "mnuFileConnect",
        QCoreApplication::translate("FileMenu", "&Connect to a Running Game…"));
    items.reload
        = addNamedAction(file, "mnuFileReload", QCoreApplication::translate("FileMenu", "&Reload"));
    // Reload is bound to a fixed F5 key; Connect and Revert get no shortcut.
    items.reload->setShortcut(QKeySequence(Qt::Key_F5));
    items.revert
        = addNamedAction(file, "mnuFileRevert", QCoreApplication::translate("FileMenu", "Re&vert"));
    items.save
        = addNamedAction(file, "mnuFileSave", QCoreApplication::translate("FileMenu", "&Save"));
    items.save->setShortcut(QKeySequence::Save);
    // The separator sets Exit apart from the actions on the state.
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep"));
    items.exit
        = addNamedAction(file, "mnuFileExit", QCoreApplication::translate("FileMenu", "&Exit"));
    return items;
}

EditMenu addEditMenu(QMenuBar *bar)
{
    QMenu *edit = addNamedMenu(bar, "mnuEdit", QCoreApplication::translate("EditMenu", "&Edit"));
    EditMenu items;
    // An empty step gives the plain captions at the start.
    items.undo = addNamedAction(edit, "mnuEditUndo", undoCaption({}));
    items.undo->setShortcut(QKeySequence::Undo);
    items.redo = addNamedAction(edit, "mnuEditRedo", redoCaption({}));
    // Redo gets two key sequences, and the first one is shown in the menu.
    items.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSep"));
    items.changes = addNamedAction(
        edit, "mnuEditChanges", QCoreApplication::translate("EditMenu", "&Changes…"));
    return items;
}

QString undoCaption(const QString &step)
{
    // With step "Paste", the caption "&Undo %1" becomes "&Undo Paste"; an empty step gives "&Undo"
    // with no trailing space.
    return step.isEmpty()
        ? QCoreApplication::translate("EditMenu", "&Undo")
        : QCoreApplication::translate("EditMenu", "&Undo %1", "the step undone").arg(step);
}

QString redoCaption(const QString &step)
{
    return step.isEmpty()
        ? QCoreApplication::translate("EditMenu", "&Redo")
        : QCoreApplication::translate("EditMenu", "&Redo %1", "the step redone").arg(step);
}

} // namespace Common
