#pragma once

#include "common/core/backup.h"
#include "common/core/state_file.h"

#include <QObject>
#include <QString>

#include <functional>

class QCloseEvent;
class QMenuBar;
class QWidget;

namespace Common {

class UnsavedEdits;

// A window's saved state as the user works on it: the current file, the one
// Save writes to; Open through the dialog, a drop or the command line; Save
// with the backup before the first overwrite and its question; the busy
// pointer around both; the warning of a failed Open or Save; and the question
// about unsaved edits before Exit, closing or another Open. Each program
// supplies only how it loads a file into its window and how it writes the
// window into a file.
class StateSession : public QObject {
    Q_OBJECT
public:
    // Reads the file and shows what the window shows of it.
    using Load = std::function<FileResult(const QString &path)>;
    // Writes the window's values into the file, calling beforeWrite just
    // before the file is replaced.
    using Save = std::function<FileResult(const QString &path, const BeforeWrite &beforeWrite)>;

    // `openFilter` is what the Open dialog offers.
    StateSession(QWidget *window, const QString &openFilter, Load load, Save save);

    // The file the last Open that succeeded chose; empty before it.
    [[nodiscard]] QString currentFile() const { return m_currentFile; }
    [[nodiscard]] UnsavedEdits &edits() { return *m_edits; }

    // The File menu of both editors, its Open, Save and Exit doing what this
    // session does.
    void addFileMenu(QMenuBar *bar);

    // File/Open: asks for a file and opens it.
    void chooseAndOpen();
    // What Open does once it has a file name: asks first about unsaved edits;
    // only a file that loaded becomes current. Returns whether it did.
    bool openFile(const QString &path);
    // Loads the file without asking and without making it current; it gets a
    // backup again at its first save. Returns whether it loaded.
    bool load(const QString &path);
    // File/Save to the current file. Returns whether the file now holds the
    // window's values.
    bool save();
    bool saveTo(const QString &path);
    // File/Exit: closes the window (which may ask about unsaved edits), and
    // ends the program only if it closed.
    void exit();
    // Closing the window: asks first about unsaved edits, and accepts or
    // ignores the event as the user chose.
    void close(QCloseEvent *event);

    // The title of the question asked when no backup can be made.
    [[nodiscard]] static QString noBackupTitle();

private:
    QWidget *m_window;
    QString m_openFilter;
    Load m_load;
    Save m_save;
    QString m_currentFile;
    FirstSaveBackup m_backups;
    UnsavedEdits *m_edits;
};

} // namespace Common
