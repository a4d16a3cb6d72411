#pragma once

#include <QAction>
#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;

namespace Common {

// A menu of the bar, or an item of a menu, carrying its control name.
QMenu *addNamedMenu(QMenuBar *bar, const char *name, const QString &caption);
QAction *addNamedAction(QMenu *menu, const char *name, const QString &caption);

// The File menu of both editors: "&Open" (Ctrl+O), "&Connect to a Running Game…",
// "&Reload" (F5), "Re&vert", "&Save" (Ctrl+S), a separator and "&Exit", named
// mnuFile, mnuFileOpen, mnuFileConnect, mnuFileReload, mnuFileRevert,
// mnuFileSave, mnuFileSep and mnuFileExit.
struct FileMenu {
    QAction *open = nullptr;
    QAction *connect = nullptr;
    QAction *reload = nullptr;
    QAction *revert = nullptr;
    QAction *save = nullptr;
    QAction *exit = nullptr;
};
FileMenu addFileMenu(QMenuBar *bar);

// The Edit menu of both editors: "&Undo" (Ctrl+Z), "&Redo" (Ctrl+Shift+Z and
// Ctrl+Y), a separator and "&Changes…", named mnuEdit, mnuEditUndo,
// mnuEditRedo, mnuEditSep and mnuEditChanges.
struct EditMenu {
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    QAction *changes = nullptr;
};
EditMenu addEditMenu(QMenuBar *bar);

// "&Undo Level of Corwyn", or "&Undo" for no step; the same for Redo.
[[nodiscard]] QString undoCaption(const QString &step);
[[nodiscard]] QString redoCaption(const QString &step);

} // namespace Common
