#pragma once

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/core/state_save.h"
#include "common/widgets/unsaved_edits.h"

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QStackedWidget;
class QTabBar;

namespace Common {

class StateForm;

// What both editors' windows are: a saved state the user works on (the
// current file, Open through the dialog, a drop or the command line, Save
// with the backup before the first overwrite, the questions before an edit is
// lost), the File menu, and a body of tab strips, each over a stack of
// panels, one per tab. Each program adds its panels and its StateForm, the
// part that shows a state's values and writes them back.
//
// Open:  openChosenFile → loadFile → readStateFile, then form.showState
//        (a running game, "retroarch://HOST:PORT", is opened and saved the
//        same way: readStateFile and saveState reach it, game_state.h)
// Save:  saveTo → form.valuesToSave, then saveState (state_save.h: the
//        lock, the read, the values written in, the backup, the write),
//        then form.showState of what the file now holds
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // How a program's Open and Save take a file.
    struct FileRules {
        QString openFilter; // what the Open dialog offers
        StateSize size;     // the sizes Save accepts, and Open unless it opens to write
        // ReadFor::Open, or ReadFor::OpenToWrite for a program that only
        // writes: its Open refuses a file a save could not replace, and asks
        // no minimum size.
        ReadFor openReadsFor = ReadFor::Open;
        // Whether Save writes a file its values leave as it was (and backs
        // it up first), or leaves it alone, its date included.
        bool writesUnchanged = true;
    };

    // What a Save came to.
    enum class WindowSaveOutcome {
        Saved,    // the file holds the window's values
        NoFile,   // no file is open: nothing was written
        Refused,  // a value does not fit its field: nothing was written
        Declined, // no backup could be made and the user said No
        Failed,   // the file could not be read or written: it kept its bytes
    };

    explicit EditorWindow(const FileRules &rules, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // The file the last Open that succeeded chose, the one Save writes to.
    [[nodiscard]] QString currentFile() const { return m_currentFile; }
    // The state chosen in it when it is a bsnes archive, or empty.
    [[nodiscard]] QString currentEntry() const { return m_currentEntry; }
    // Whether values typed or chosen since the last Open or Save are not yet
    // written.
    [[nodiscard]] bool hasUnsavedEdits() const;
    [[nodiscard]] UnsavedEdits &edits() { return *m_edits; }

    // File/Open: asks for a file and opens it.
    void chooseAndOpen();
    // File/Connect to RetroArch: asks where RetroArch runs and opens the game
    // running there ("retroarch://HOST:PORT") as Open opens a file.
    void connectToGame();
    // File/Reload (F5): reads the current file or game again, after asking
    // about unsaved edits. Returns whether it did.
    bool reload();
    // File/Revert: reads it again and drops every edit, after a question
    // that lists them. Returns whether it did.
    bool revert();
    // Edit/Undo and Edit/Redo: the last step of the window, whatever box or
    // tab it was made in; the box it changes is shown and given the focus.
    void undo();
    void redo();
    // Edit/Changes…: what differs from the last Open or Save, in a dialog.
    void showChanges();
    // What Open does once it has a file name, from the dialog, a drop or the
    // command line: asks first about unsaved edits; only a file that loaded
    // becomes current. Returns whether it did.
    bool openChosenFile(const QString &path);
    // Reads the file and shows it, without asking about edits and without
    // making it current; it gets a backup again at its first save. A bsnes
    // archive of several states asks which one. Returns whether it loaded; a
    // failure is shown to the user.
    bool loadFile(const QString &path);
    // File/Save to the current file; true when the file now holds the
    // window's values.
    bool save();
    WindowSaveOutcome saveTo(const QString &path);
    // File/Exit: closes the window (which may ask about unsaved edits), and
    // ends the program only if it closed.
    void exit();

    // The title of the question asked when no backup can be made.
    [[nodiscard]] static QString noBackupTitle();

protected:
    // The program's fields; set once, in the window's constructor.
    void setStateForm(StateForm *form)
    {
        m_form = form;
        m_edits->setForm(form);
    }
    // Adds the File menu (Open, Connect, Reload, Revert, Save, Exit) and the
    // Edit menu (Undo, Redo, Changes…) to the menu bar.
    void addFileAndEditMenus();

    // One tab strip over its stack of panels, each panel named
    // `panelName_tab`, with its place in the stack.
    struct StripLayout {
        const char *name;      // the strip's objectName
        const char *panelName; // its panels' control array
        QRect strip;           // in twips, on the client area
        QRect panels;          // in twips, on the client area
        QStringList tabs;
        // The party editor's framed strip (TabStrip), or Qt's own tab bar.
        bool framed = true;
    };
    struct PanelStrip {
        QTabBar *bar = nullptr;
        QStackedWidget *panels = nullptr;
    };
    // Selecting a tab, by click, key or program, shows its panel; a click on
    // the tab already selected shows it as well. A click on a tab gives the
    // strip the focus, and Ctrl+Tab on the strip, and only Ctrl+Tab, selects
    // the next tab, the first one after the last, as a click would.
    PanelStrip addPanelStrip(QWidget *client, const StripLayout &layout);

    // Ctrl+Tab on a strip.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Closing the window asks first about unsaved edits.
    void closeEvent(QCloseEvent *event) override;
    // A drag carrying local files is taken as a copy; its one file opens as
    // through File/Open once the drop is over. A drop never saves.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Before edits would be lost: true when the window may go on.
    bool mayLoseEdits(UnsavedEdits::Leaving why);
    // Reads the current file or game again, after the question for `why`.
    bool readAgain(UnsavedEdits::Leaving why);
    // The title, the question's name and the image edits are measured
    // against, for the state just shown (read, or just saved).
    enum class Shown { Read, Saved };
    void setCurrentState(const QString &path, const StateImage &state, Shown shown);
    // Brings up the tab that holds the control and gives it the focus.
    void showControl(QWidget *control);
    // The Edit menu's items follow the undo stack.
    void updateEditMenu();
    void openDropped(const QString &file, const QString &refusal);
    // The state the user chooses among an archive's, or empty on Cancel.
    QString chooseEntry(const QString &path, const QStringList &entries);

    FileRules m_rules;
    StateForm *m_form = nullptr;
    QString m_currentFile;
    QString m_currentEntry;
    QString m_loadedEntry; // the entry the last loadFile showed
    QString m_loadedGame;  // the running game the last loadFile showed, by name
    QString m_loadedCrc;   // and by its CRC-32
    QString m_caption;     // the window's own title, before a game's name is added
    QByteArray m_editedOn; // a running game's image as the form's values write it
    FirstSaveBackup m_backups;
    UnsavedEdits *m_edits;
    QList<PanelStrip> m_strips;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};

} // namespace Common
