#pragma once

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/core/state_save.h"
#include "common/core/state_source.h"
#include "common/widgets/background_work.h"
#include "common/widgets/busy_cursor.h"
#include "common/widgets/host_files.h"
#include "common/widgets/unsaved_edits.h"

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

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
// Open:  openChosenFile → loadFile → sourceOf → StateSource::read, then
//        form.showState (state_source.h: a file, an archive's state, or a
//        running game, chosen once by what the user named)
// Save:  saveTo → form.valuesToSave, then StateSource::save (for a file the
//        one Save of state_save.h: the lock, the read, the values written
//        in, the backup, the write), then form.showState of what it holds
//
// Every read and save takes one road (workOn, then finishWork): a file is
// read or written at once; a source that waits on another program (a
// running game) through BackgroundWork, without stopping the window: until it has
// answered, the window's commands are disabled, the pointer is busy and the
// status bar says what it waits for; a command asked for meanwhile is
// refused in words.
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
        Started,  // a running game is being written; the outcome is shown when it answers
        Waiting,  // another read or save is still waiting: nothing was started
    };

    explicit EditorWindow(const FileRules &rules, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // The file (or running game's address) the last Open that succeeded
    // chose, the one Save writes to.
    [[nodiscard]] QString currentFile() const
    {
        return m_source ? m_source->location() : QString();
    }
    // The state chosen in it when it is a bsnes archive, or empty.
    [[nodiscard]] QString currentEntry() const { return m_source ? m_source->entry() : QString(); }
    // Whether a read or save is waiting on another program just now.
    [[nodiscard]] bool isWaiting() const;
    // Whether values typed or chosen since the last Open or Save are not yet
    // written.
    [[nodiscard]] bool hasUnsavedEdits() const;
    [[nodiscard]] UnsavedEdits &edits() { return *m_edits; }

    // File/Open: asks for a file and opens it.
    void chooseAndOpen();
    // File/Connect to a Running Game: asks where the game runs (RetroArch's
    // port or a usb2snes bridge) and opens it ("retroarch://HOST:PORT",
    // "usb2snes://HOST:PORT[/DEVICE]") as Open opens a file.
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
    // becomes current. Returns whether it did (for a running game: whether
    // its read began).
    bool openChosenFile(const QString &path);
    // What a drop comes to once it is over (and, on a page, a file chosen in
    // the browser's picker): the file opened as through openChosenFile, or
    // the refusal (several files, no local file) shown.
    void openDropped(const QString &file, const QString &refusal);
    // Files the browser handed over (its picker, a drop onto the page): as a drop.
    void takeArrivedFiles(const QMimeData &files);
    // A write over the picked file the browser refused after a Save: the
    // state went to the downloads instead, and the user is told.
    void sayWriteRefused(const QString &name, const QString &reason);
    // Reads the file (or game) and shows it, without asking about edits; on
    // success it is current and gets a backup again at its first save. A
    // bsnes archive of several states asks which one. Returns whether it
    // loaded (began to, for a running game); a failure is shown to the user.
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
    // What the window goes on with once a save that the question before
    // leaving asked for has written a running game.
    enum class Then { Nothing, Open, Reload, Revert, Close };
    // Before edits would be lost: true when the window may go on; when the
    // user chose to save a running game first, `then` runs once it is saved.
    bool mayLoseEdits(UnsavedEdits::Leaving why, Then then, const QString &argument = {});
    // Reads the current file or game again, after the question for `why`.
    bool readAgain(UnsavedEdits::Leaving why);
    // Reads the source and shows it.
    bool loadSource(std::unique_ptr<StateSource> fresh, StateSource &source);
    // What a read came to: shown and made current, or a warning.
    bool showRead(std::unique_ptr<StateSource> fresh, const StateImage &state);
    // What a save came to, in words or on the form.
    WindowSaveOutcome showSaved(std::unique_ptr<StateSource> fresh, StateSource &source,
        const SaveResult &result, bool backupMade);
    // Hands a saved file on to where the user's copy lives (a page's copy,
    // back to the browser) and says where it went; false when it went
    // nowhere, and the next Save hands it on again.
    bool handOn(const StateSource &source, bool backupMade);
    void sayWhereItWent(const HostFiles::Handed &handed);
    // The title and the question's name, for the state just shown (read, or
    // just saved).
    enum class Shown { Read, Saved };
    void setCurrentState(const StateSource &source, Shown shown);
    // A read or a save, and what it came to: whether a read was shown (or,
    // waiting on another program, began), and a save's outcome.
    struct Work;
    struct WorkOutcome {
        bool loaded = false;
        WindowSaveOutcome saved = WindowSaveOutcome::Failed;
    };
    // Runs the work where its source wants it, and hands it to finishWork:
    // at once for a file, once answered for another program.
    WorkOutcome workOn(std::unique_ptr<Work> work);
    WorkOutcome finishWork();
    void finishWaitedWork();
    // After a save the question before leaving asked for.
    void goOnAfterSave(Then then, const QString &argument);
    void setWaiting(bool waiting);
    // True (and why, in the status bar) while another read or save waits.
    bool refuseWhileWaiting();
    // Brings up the tab that holds the control and gives it the focus.
    void showControl(QWidget *control);
    // The Edit menu's items follow the undo stack.
    void updateEditMenu();
    // Asks which of the states the source may mean (an archive's states, a
    // bridge's devices) and reads the one chosen; false on Cancel.
    bool loadChosen(const StateSource &source, const QStringList &entries);

    FileRules m_rules;
    StateForm *m_form = nullptr;
    std::unique_ptr<StateSource> m_source; // the current state's
    QString m_caption;                     // the window's own title, before a source's name
    FirstSaveBackup m_backups;
    // A saved copy the browser took neither way: the edits stay unsaved, and
    // the next Save hands it on (with its backup) though nothing changed.
    bool m_handOnOwed = false;
    bool m_backupOwed = false;
    std::unique_ptr<Work> m_work;     // the read or save under way
    BackgroundWork *m_background;     // its run, when it waits on another program
    std::optional<BusyCursor> m_busy; // the pointer while it runs
    QList<QAction *> m_disabled;      // the commands disabled while it waits
    Then m_then = Then::Nothing;      // after a save the question asked for
    QString m_thenArgument;
    UnsavedEdits *m_edits;
    QList<PanelStrip> m_strips;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};

} // namespace Common
