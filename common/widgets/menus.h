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

// The File menu of both editors: "&Open" (Ctrl+O), "&Connect to RetroArch…",
// "&Reload" (F5), "&Save" (Ctrl+S), a separator and "&Exit", named mnuFile,
// mnuFileOpen, mnuFileConnect, mnuFileReload, mnuFileSave, mnuFileSep and
// mnuFileExit.
struct FileMenu {
    QAction *open = nullptr;
    QAction *connect = nullptr;
    QAction *reload = nullptr;
    QAction *save = nullptr;
    QAction *exit = nullptr;
};
FileMenu addFileMenu(QMenuBar *bar);

} // namespace Common
