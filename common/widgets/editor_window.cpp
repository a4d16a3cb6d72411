#include "common/widgets/editor_window.h"

#include "common/core/control_names.h"
#include "common/core/twips.h"
#include "common/live/running_game.h"
#include "common/widgets/busy_cursor.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/file_drop.h"
#include "common/widgets/game_dialog.h"
#include "common/widgets/menus.h"
#include "common/widgets/state_form.h"
#include "common/widgets/tab_strip.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>

namespace Common {

EditorWindow::EditorWindow(const FileRules &rules, QWidget *parent)
    : QMainWindow(parent)
    , m_rules(rules)
    , m_edits(new UnsavedEdits(this))
{
    // Dropped files come to the window; its boxes take no drops of their own.
    setAcceptDrops(true);
}

EditorWindow::~EditorWindow()
{
    // A box losing the focus as the window's children go ends a step, which
    // would update this window's Edit menu after this destructor.
    disconnect(m_edits, nullptr, this, nullptr);
}

QString EditorWindow::noBackupTitle()
{
    return QCoreApplication::translate("EditorWindow", "Save without a backup?");
}

bool EditorWindow::hasUnsavedEdits() const
{
    return m_edits->hasEdits();
}

void EditorWindow::addFileAndEditMenus()
{
    const FileMenu items = Common::addFileMenu(menuBar());
    connect(items.open, &QAction::triggered, this, &EditorWindow::chooseAndOpen);
    connect(items.connect, &QAction::triggered, this, &EditorWindow::connectToGame);
    connect(items.reload, &QAction::triggered, this, &EditorWindow::reload);
    connect(items.revert, &QAction::triggered, this, &EditorWindow::revert);
    connect(items.save, &QAction::triggered, this, &EditorWindow::save);
    connect(items.exit, &QAction::triggered, this, &EditorWindow::exit);

    const EditMenu edit = Common::addEditMenu(menuBar());
    m_undo = edit.undo;
    m_redo = edit.redo;
    connect(m_undo, &QAction::triggered, this, &EditorWindow::undo);
    connect(m_redo, &QAction::triggered, this, &EditorWindow::redo);
    connect(edit.changes, &QAction::triggered, this, &EditorWindow::showChanges);
    connect(m_edits, &UnsavedEdits::historyChanged, this, &EditorWindow::updateEditMenu);
    updateEditMenu();
}

// Edit ---------------------------------------------------------------------

void EditorWindow::updateEditMenu()
{
    if (m_undo == nullptr)
        return;
    m_undo->setEnabled(m_edits->canUndo());
    m_undo->setText(undoCaption(m_edits->undoName()));
    m_redo->setEnabled(m_edits->canRedo());
    m_redo->setText(redoCaption(m_edits->redoName()));
}

void EditorWindow::undo()
{
    showControl(m_edits->undo());
}

void EditorWindow::redo()
{
    showControl(m_edits->redo());
}

void EditorWindow::showControl(QWidget *control)
{
    if (control == nullptr)
        return;
    for (const PanelStrip &strip : std::as_const(m_strips)) {
        for (int tab = 0; tab < strip.panels->count(); ++tab) {
            if (strip.panels->widget(tab)->isAncestorOf(control)) {
                strip.bar->setCurrentIndex(tab);
                strip.panels->setCurrentIndex(tab);
            }
        }
    }
    control->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::showChanges()
{
    const QStringList changes = m_edits->changes();
    MessageBox::information(this, QCoreApplication::translate("EditorWindow", "Changes"),
        changes.isEmpty() ? QCoreApplication::translate(
            "EditorWindow", "No value differs from the one last opened or saved.")
                          : changes.join(QLatin1Char('\n')));
}

// Open ---------------------------------------------------------------------

void EditorWindow::chooseAndOpen()
{
    const QString chosen = FileDialog::getOpenFileName(
        this, isGameAddress(m_currentFile) ? QString() : m_currentFile, m_rules.openFilter);
    if (!chosen.isEmpty())
        openChosenFile(chosen);
}

void EditorWindow::connectToGame()
{
    const QString address = GameDialog::ask(this);
    if (!address.isEmpty() && openChosenFile(address))
        GameDialog::remember(address);
}

bool EditorWindow::reload()
{
    return readAgain(UnsavedEdits::Leaving::Reloading);
}

bool EditorWindow::revert()
{
    return readAgain(UnsavedEdits::Leaving::Reverting);
}

bool EditorWindow::readAgain(UnsavedEdits::Leaving why)
{
    if (m_currentFile.isEmpty())
        return false;
    if (!mayLoseEdits(why))
        return false;
    // The state chosen in an archive is read again, not asked for again.
    {
        const BusyCursor busy;
        const StateImage state
            = readStateFile(m_currentFile, m_rules.size, m_rules.openReadsFor, m_currentEntry);
        if (!state.error.isEmpty()) {
            MessageBox::fileWarning(this, MessageBox::FileCommand::Open, state.error);
            return false;
        }
        m_form->showState(state.bytes);
        setCurrentState(m_currentFile, state, Shown::Read);
    }
    return true;
}

bool EditorWindow::openChosenFile(const QString &path)
{
    if (!mayLoseEdits(UnsavedEdits::Leaving::OpeningAnother))
        return false;
    if (!loadFile(path))
        return false;
    m_currentFile = path;
    m_currentEntry = m_loadedEntry;
    return true;
}

bool EditorWindow::loadFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    {
        const BusyCursor busy;
        StateImage state = readStateFile(path, m_rules.size, m_rules.openReadsFor);
        QString entry;
        if (!state.entries.isEmpty()) {
            // Read again once chosen: the newest file, should the emulator
            // have saved while the user chose.
            entry = chooseEntry(path, state.entries);
            if (entry.isEmpty())
                return false;
            state = readStateFile(path, m_rules.size, m_rules.openReadsFor, entry);
        }
        if (!state.error.isEmpty()) {
            MessageBox::fileWarning(this, MessageBox::FileCommand::Open, state.error);
            return false;
        }
        m_form->showState(state.bytes);
        m_loadedEntry = entry;
        m_backups.startOver();
        setCurrentState(path, state, Shown::Read);
    }
    return true;
}

void EditorWindow::setCurrentState(const QString &path, const StateImage &state, Shown shown)
{
    if (m_caption.isNull())
        m_caption = windowTitle();
    const QString &gameName = state.gameName;
    const QByteArray &image = state.bytes;
    m_loadedGame = gameName;
    m_loadedCrc = state.gameCrc;
    const bool game = isGameAddress(path);
    const QString name = game ? QCoreApplication::translate(
                             "EditorWindow", "%1 in RetroArch", "a running game, by its name")
                                    .arg(gameName)
                              : QFileInfo(path).fileName();
    if (shown == Shown::Saved && path == m_currentFile)
        m_edits->markSaved(name);
    else
        m_edits->setCurrentFile(name);
    setWindowTitle(game ? QCoreApplication::translate("EditorWindow", "%1 - %2 in RetroArch",
                       "the window's title, the running game's name")
                              .arg(m_caption, gameName)
                        : m_caption);
    // A running game is written only where the window's values differ from
    // what they were when it was shown: a value the user left alone (shown
    // clamped, or changed by the game since) stays as the game holds it.
    m_editedOn.clear();
    if (game) {
        const EncodedImage asShown = m_form->valuesToSave()->applyTo(image);
        m_editedOn = asShown.ok() ? asShown.image : image;
    }
}

// Save ---------------------------------------------------------------------

bool EditorWindow::save()
{
    return saveTo(m_currentFile) == WindowSaveOutcome::Saved;
}

EditorWindow::WindowSaveOutcome EditorWindow::saveTo(const QString &path)
{
    // Before any Open there is no file, and nothing is written.
    if (path.isEmpty())
        return WindowSaveOutcome::NoFile;
    // The window's values, taken before the save begins.
    const std::unique_ptr<ImagePatch> values = m_form->valuesToSave();
    SaveOptions options;
    options.entry = path == m_currentFile ? m_currentEntry : QString();
    options.size = m_rules.size;
    const bool game = isGameAddress(path);
    // A running game has no file to back up.
    options.backup = !game && m_backups.beginSave();
    options.writeUnchanged = m_rules.writesUnchanged;
    if (game && path == m_currentFile) {
        options.edited = m_editedOn;
        options.gameCrc = m_loadedCrc;
    }
    SaveResult result;
    {
        const BusyCursor busy;
        result = Common::saveState(path, *values, options);
    }
    if (result.outcome == Common::SaveStateOutcome::BackupFailed) {
        if (!MessageBox::question(this, noBackupTitle(), noBackupQuestion(path, result.message)))
            return WindowSaveOutcome::Declined;
        options.backup = false;
        const BusyCursor busy;
        result = Common::saveState(path, *values, options);
    }
    switch (result.outcome) {
    case Common::SaveStateOutcome::Saved:
        m_backups.afterSave();
        break;
    case Common::SaveStateOutcome::Unchanged:
    case Common::SaveStateOutcome::WouldSave:
        break;
    case Common::SaveStateOutcome::ValueRefused:
        MessageBox::fileWarning(this, MessageBox::FileCommand::Save, result.message);
        return WindowSaveOutcome::Refused;
    case Common::SaveStateOutcome::Refused:
    case Common::SaveStateOutcome::BackupFailed:
    case Common::SaveStateOutcome::WriteFailed:
    case Common::SaveStateOutcome::Locked:
        MessageBox::fileWarning(this, MessageBox::FileCommand::Save, result.message);
        return WindowSaveOutcome::Failed;
    }
    // The image is now exactly what the file holds: shown without reading again.
    m_form->showState(result.after);
    StateImage saved;
    saved.bytes = result.after;
    if (path == m_currentFile) {
        saved.gameName = m_loadedGame;
        saved.gameCrc = m_loadedCrc;
    }
    setCurrentState(path, saved, Shown::Saved);
    return WindowSaveOutcome::Saved;
}

QString EditorWindow::chooseEntry(const QString &path, const QStringList &entries)
{
    return MessageBox::chooseOne(this,
        QCoreApplication::translate("EditorWindow", "Choose a saved state"),
        QCoreApplication::translate("EditorWindow",
            "%1 holds %2 saved states of bsnes, the newest first. Which one do you "
            "want to open?")
            .arg(quotedPath(path))
            .arg(entries.size()),
        entries);
}

// Leaving ------------------------------------------------------------------

bool EditorWindow::mayLoseEdits(UnsavedEdits::Leaving why)
{
    switch (m_edits->askBeforeLeaving(why)) {
    case UnsavedEdits::BeforeLeaving::GoOn:
        return true;
    case UnsavedEdits::BeforeLeaving::SaveFirst:
        return save();
    case UnsavedEdits::BeforeLeaving::Stay:
        break;
    }
    return false;
}

void EditorWindow::exit()
{
    if (close())
        QCoreApplication::quit();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (mayLoseEdits(UnsavedEdits::Leaving::Closing))
        event->accept();
    else
        event->ignore();
}

// Drops --------------------------------------------------------------------

void EditorWindow::dragEnterEvent(QDragEnterEvent *event)
{
    FileDrop::takeAsCopy(event);
}

void EditorWindow::dragMoveEvent(QDragMoveEvent *event)
{
    FileDrop::takeAsCopy(event);
}

void EditorWindow::dropEvent(QDropEvent *event)
{
    if (!FileDrop::takeAsCopy(event))
        return;
    // Opened once the drop is over: the drag's source waits until it returns.
    const FileDrop::Choice choice = FileDrop::choiceOf(event->mimeData());
    QTimer::singleShot(0, this, [this, choice] { openDropped(choice.file, choice.refusal); });
}

void EditorWindow::openDropped(const QString &file, const QString &refusal)
{
    if (refusal.isEmpty())
        openChosenFile(file);
    else
        MessageBox::warning(this, FileDrop::title(), refusal);
}

// Tab strips ---------------------------------------------------------------

EditorWindow::PanelStrip EditorWindow::addPanelStrip(QWidget *client, const StripLayout &layout)
{
    const QString name = QString::fromLatin1(layout.name);
    QTabBar *bar = layout.framed ? new TabStrip(client) : new QTabBar(client);
    bar->setObjectName(name);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setExpanding(false);
    bar->installEventFilter(this);
    bar->setGeometry(Twips::rect(
        layout.strip.x(), layout.strip.y(), layout.strip.width(), layout.strip.height()));
    for (const QString &tab : layout.tabs)
        bar->addTab(tab);
    bar->setAccessibleName(name);

    // In front of the strip, over its frame: only the selected tab's panel shows.
    auto *panels = new QStackedWidget(client);
    panels->setGeometry(Twips::rect(
        layout.panels.x(), layout.panels.y(), layout.panels.width(), layout.panels.height()));
    for (int tab = 0; tab < bar->count(); ++tab) {
        auto *panel = new QWidget;
        panel->setObjectName(indexedName(QString::fromLatin1(layout.panelName), tab));
        panel->setAutoFillBackground(true);
        panels->addWidget(panel);
        // The stack sizes only the page it shows; every page gets its place at once.
        panel->setGeometry(panels->rect());
    }

    connect(bar, &QTabBar::currentChanged, panels, &QStackedWidget::setCurrentIndex);
    // A click on the tab that is already selected changes nothing in the
    // strip, but shows that tab's panel all the same.
    connect(bar, &QTabBar::tabBarClicked, panels, [bar, panels](int tab) {
        if (tab >= 0 && tab == bar->currentIndex())
            panels->setCurrentIndex(tab);
    });
    m_strips.append({bar, panels});
    return {bar, panels};
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *bar = qobject_cast<QTabBar *>(watched);
    if (bar != nullptr && event->type() == QEvent::KeyPress && bar->count() > 0) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isCtrlTab(key->key(), key->modifiers())) {
            bar->setCurrentIndex(
                bar->currentIndex() + 1 >= bar->count() ? 0 : bar->currentIndex() + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace Common
