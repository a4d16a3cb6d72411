#include "common/widgets/editor_window.h"
#include "common/words/failure_words.h"

#include "common/core/control_names.h"
#include "common/core/source_choice.h"
#include "common/core/twips.h"
#include "common/widgets/busy_cursor.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/file_drop.h"
#include "common/widgets/game_dialog.h"
#include "common/widgets/host_files.h"
#include "common/widgets/menus.h"
#include "common/widgets/state_form.h"
#include "common/widgets/tab_strip.h"
#include "common/widgets/window_words.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

#include <utility>

namespace Common {

// A read or a save: what it reads or writes, run by run(), where the source
// wants it (workOn); what it came to is taken by finishWork.
struct EditorWindow::Work : BackgroundWork::Job {
    std::unique_ptr<StateSource> fresh;  // a source not yet current, or null
    StateSource *source = nullptr;       // what is read or saved
    std::unique_ptr<ImagePatch> values;  // a save's values, or null for a read
    std::unique_ptr<ImagePatch> asShown; // and the values as last shown, or null
    SaveOptions options;
    StateSize size;
    ReadFor purpose = ReadFor::Open;
    StateImage read;
    SaveResult saved;

    void run() override
    {
        if (values)
            saved = source->save(*values, options);
        else
            read = source->read(size, purpose);
    }
};

EditorWindow::EditorWindow(const FileRules &rules, QWidget *parent)
    : QMainWindow(parent)
    , m_rules(rules)
    , m_background(new BackgroundWork(this))
    , m_edits(new UnsavedEdits(this))
{
    // A read or save that waited on another program is taken back here.
    connect(m_background, &BackgroundWork::finished, this, &EditorWindow::finishWaitedWork);
    // Dropped files come to the window; its boxes take no drops of their own.
    setAcceptDrops(true);
    // What a read or save of a running game waits for is said here.
    statusBar()->setSizeGripEnabled(false);
    // A page's files and its refused writes come later, from the browser.
    connect(&HostFiles::arrivals(), &HostFiles::Arrivals::filesArrived, this,
        &EditorWindow::takeArrivedFiles);
    connect(&HostFiles::arrivals(), &HostFiles::Arrivals::writeRefused, this,
        &EditorWindow::sayWriteRefused);
}

EditorWindow::~EditorWindow()
{
    // A read or save under way ends within its bound; the window waits for it.
    if (isWaiting())
        m_background->stopWaiting();
    // A box losing the focus as the window's children go ends a step, which
    // would update this window's Edit menu after this destructor, and ask the
    // program's form, already gone, for its hidden value.
    disconnect(m_edits, nullptr, this, nullptr);
    m_edits->setForm(nullptr);
}

QString EditorWindow::noBackupTitle()
{
    return QCoreApplication::translate("EditorWindow", "Save without a backup?");
}

bool EditorWindow::isWaiting() const
{
    return m_work != nullptr && m_work->source->waitsOnAnotherProgram();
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
    // A page asks the browser to question the user before it is left.
    HostFiles::setUnsavedEdits(m_edits->hasEdits());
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
    if (refuseWhileWaiting())
        return;
    const QString chosen = FileDialog::getOpenFileName(this,
        m_source && m_source->isFile() ? m_source->location() : QString(), m_rules.openFilter);
    if (!chosen.isEmpty())
        openChosenFile(chosen);
}

void EditorWindow::connectToGame()
{
    if (refuseWhileWaiting())
        return;
    const QString address = GameDialog::ask(this);
    if (!address.isEmpty())
        openChosenFile(address);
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
    if (!m_source || refuseWhileWaiting())
        return false;
    const Then then = why == UnsavedEdits::Leaving::Reverting ? Then::Revert : Then::Reload;
    if (!mayLoseEdits(why, then))
        return false;
    // The state chosen in an archive is read again, not asked for again.
    return loadSource(nullptr, *m_source);
}

bool EditorWindow::openChosenFile(const QString &path)
{
    if (refuseWhileWaiting())
        return false;
    if (!mayLoseEdits(UnsavedEdits::Leaving::OpeningAnother, Then::Open, path))
        return false;
    return loadFile(path);
}

bool EditorWindow::loadFile(const QString &path)
{
    if (path.isEmpty() || refuseWhileWaiting())
        return false;
    std::unique_ptr<StateSource> fresh = sourceOf(path);
    StateSource &source = *fresh;
    return loadSource(std::move(fresh), source);
}

bool EditorWindow::loadSource(std::unique_ptr<StateSource> fresh, StateSource &source)
{
    auto work = std::make_unique<Work>();
    work->fresh = std::move(fresh);
    work->source = &source;
    work->size = m_rules.size;
    work->purpose = m_rules.openReadsFor;
    return workOn(std::move(work)).loaded;
}

bool EditorWindow::loadChosen(const StateSource &source, const QStringList &entries)
{
    // Read again once chosen: the newest file, should the emulator have
    // saved while the user chose.
    const QString choice = MessageBox::chooseOne(this, wordsOf(source.chooseTitle()),
        wordsOf(source.chooseQuestion(static_cast<int>(entries.size()))), entries);
    if (choice.isEmpty())
        return false;
    std::unique_ptr<StateSource> chosen = source.narrowedTo(choice);
    if (!chosen)
        return false;
    StateSource &narrowed = *chosen;
    return loadSource(std::move(chosen), narrowed);
}

bool EditorWindow::showRead(std::unique_ptr<StateSource> fresh, const StateImage &state)
{
    if (state.failed()) {
        MessageBox::fileWarning(
            this, MessageBox::FileCommand::Open, windowSentenceOf(state.failure));
        return false;
    }
    m_form->showState(state.bytes);
    if (fresh) {
        m_source = std::move(fresh);
        m_backups.startOver();
        m_handOnOwed = false;
        m_backupOwed = false;
    }
    setCurrentState(*m_source, Shown::Read);
    return true;
}

void EditorWindow::setCurrentState(const StateSource &source, Shown shown)
{
    if (m_caption.isNull())
        m_caption = windowTitle();
    if (shown == Shown::Saved)
        m_edits->markSaved(wordsOf(source.name()));
    else
        m_edits->setCurrentFile(wordsOf(source.name()));
    setWindowTitle(wordsOf(source.title(m_caption)));
}

// Save ---------------------------------------------------------------------

bool EditorWindow::save()
{
    return saveTo(currentFile()) == WindowSaveOutcome::Saved;
}

EditorWindow::WindowSaveOutcome EditorWindow::saveTo(const QString &path)
{
    // Before any Open there is no file, and nothing is written.
    if (path.isEmpty())
        return WindowSaveOutcome::NoFile;
    if (refuseWhileWaiting())
        return WindowSaveOutcome::Waiting;
    auto work = std::make_unique<Work>();
    // The current source, or the file named, as a Save As would write it.
    if (path != currentFile() || !m_source)
        work->fresh = sourceOf(path);
    work->source = work->fresh ? work->fresh.get() : m_source.get();
    // The window's values, taken before the save begins.
    work->values = m_form->valuesToSave();
    work->options.size = m_rules.size;
    if (work->source->isFile()) {
        work->options.file.backup = work->source->keepsBackup() && m_backups.beginSave();
        work->options.file.writeUnchanged = m_rules.writesUnchanged;
    } else {
        work->asShown = m_form->valuesAsShown();
        work->options.game.asShown = work->asShown.get();
    }
    return workOn(std::move(work)).saved;
}

EditorWindow::WindowSaveOutcome EditorWindow::showSaved(std::unique_ptr<StateSource> fresh,
    StateSource &source, const SaveResult &result, bool backupMade)
{
    switch (result.outcome) {
    case Common::SaveStateOutcome::Saved:
        m_backups.afterSave();
        if (source.isFile() && !handOn(source, backupMade || m_backupOwed))
            return WindowSaveOutcome::Failed;
        break;
    case Common::SaveStateOutcome::Unchanged:
        if (m_handOnOwed && source.isFile() && !handOn(source, m_backupOwed))
            return WindowSaveOutcome::Failed;
        break;
    case Common::SaveStateOutcome::WouldSave:
        break;
    case Common::SaveStateOutcome::ValueRefused:
        MessageBox::fileWarning(
            this, MessageBox::FileCommand::Save, windowSentenceOf(result.failure));
        return WindowSaveOutcome::Refused;
    case Common::SaveStateOutcome::Refused:
    case Common::SaveStateOutcome::BackupFailed:
    case Common::SaveStateOutcome::WriteFailed:
    case Common::SaveStateOutcome::Locked:
        MessageBox::fileWarning(
            this, MessageBox::FileCommand::Save, windowSentenceOf(result.failure));
        return WindowSaveOutcome::Failed;
    }
    // The image is now exactly what the file holds: shown without reading again.
    m_form->showState(result.after);
    // A file saved under another name than the current one is shown as saved
    // there, and is not made current.
    setCurrentState(source, fresh ? Shown::Read : Shown::Saved);
    return WindowSaveOutcome::Saved;
}

bool EditorWindow::handOn(const StateSource &source, bool backupMade)
{
    const HostFiles::Handed handed = HostFiles::handBack(source.location(), backupMade);
    m_handOnOwed = handed.delivery == HostFiles::Handed::Delivery::Failed;
    m_backupOwed = m_handOnOwed && backupMade;
    sayWhereItWent(handed);
    return !m_handOnOwed;
}

void EditorWindow::sayWhereItWent(const HostFiles::Handed &handed)
{
    using Delivery = HostFiles::Handed::Delivery;
    switch (handed.delivery) {
    case Delivery::Kept:
        return;
    case Delivery::InPlace:
        statusBar()->showMessage(handed.backupName.isEmpty()
                ? QCoreApplication::translate("EditorWindow", "Saved over %1.").arg(handed.name)
                : QCoreApplication::translate(
                    "EditorWindow", "Saved over %1; its first version was downloaded as %2.")
                      .arg(handed.name, handed.backupName));
        return;
    case Delivery::Downloaded:
        statusBar()->showMessage(QCoreApplication::translate(
            "EditorWindow", "Saved: your browser downloaded it as %1, into its downloads folder.")
                                     .arg(handed.name));
        return;
    case Delivery::Failed:
        MessageBox::warning(this, MessageBox::titleOf(MessageBox::FileCommand::Save),
            QCoreApplication::translate("EditorWindow",
                "The browser took neither a write of %1 nor its download (%2). Save again to "
                "try once more: your edits are still here.")
                .arg(handed.name, handed.reason));
        return;
    }
}

// The one road of every read and save ---------------------------------------

EditorWindow::WorkOutcome EditorWindow::workOn(std::unique_ptr<Work> work)
{
    m_work = std::move(work);
    if (!m_work->source->waitsOnAnotherProgram()) {
        // A file: read or written at once, busy until it is shown.
        m_busy.emplace(BusyCursor::Kind::Working);
        m_work->run();
        return finishWork();
    }
    // Another program: asked off the window's thread, which repaints meanwhile.
    setWaiting(true);
    m_background->start(*m_work);
    return {true, WindowSaveOutcome::Started};
}

EditorWindow::WorkOutcome EditorWindow::finishWork()
{
    std::unique_ptr<Work> work = std::move(m_work);
    if (work->source->waitsOnAnotherProgram())
        setWaiting(false);
    const Then then = std::exchange(m_then, Then::Nothing);
    const QString argument = std::exchange(m_thenArgument, {});
    if (!work->values) {
        // A file's read stays busy until its values are shown; not while a
        // question asks which state.
        if (!work->read.entries.isEmpty()) {
            m_busy.reset();
            return {loadChosen(*work->source, work->read.entries), WindowSaveOutcome::Failed};
        }
        // A connection that succeeded is the one the dialog offers next time.
        const bool connecting = work->fresh != nullptr && !work->source->isFile();
        const bool shown = showRead(std::move(work->fresh), work->read);
        m_busy.reset();
        if (shown && connecting)
            GameDialog::remember(m_source->location());
        return {shown, WindowSaveOutcome::Failed};
    }
    m_busy.reset();
    if (work->saved.outcome == SaveStateOutcome::BackupFailed) {
        // Only a file keeps a backup: asked, and saved again without one.
        if (!MessageBox::question(this, noBackupTitle(), noBackupQuestion(work->saved.failure)))
            return {false, WindowSaveOutcome::Declined};
        work->options.file.backup = false;
        work->saved = {};
        return workOn(std::move(work));
    }
    const WindowSaveOutcome saved
        = showSaved(std::move(work->fresh), *work->source, work->saved, work->options.file.backup);
    if (saved == WindowSaveOutcome::Saved)
        goOnAfterSave(then, argument);
    return {false, saved};
}

void EditorWindow::finishWaitedWork()
{
    (void)finishWork();
}

void EditorWindow::goOnAfterSave(Then then, const QString &argument)
{
    // The question before leaving asked for this save of a running game:
    // what it was asked for goes on now.
    switch (then) {
    case Then::Nothing:
        break;
    case Then::Open:
        openChosenFile(argument);
        break;
    case Then::Reload:
        reload();
        break;
    case Then::Revert:
        revert();
        break;
    case Then::Close:
        close();
        break;
    }
}

void EditorWindow::setWaiting(bool waiting)
{
    if (centralWidget() != nullptr)
        centralWidget()->setEnabled(!waiting);
    if (waiting) {
        for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (action->isEnabled()) {
                    action->setEnabled(false);
                    m_disabled << action;
                }
            }
        }
        m_busy.emplace(BusyCursor::Kind::WaitingOnAnotherProgram);
        statusBar()->showMessage(wordsOf(m_work->source->waitingFor()));
    } else {
        for (QAction *action : std::as_const(m_disabled))
            action->setEnabled(true);
        m_disabled.clear();
        m_busy.reset();
        statusBar()->clearMessage();
        updateEditMenu();
    }
}

bool EditorWindow::refuseWhileWaiting()
{
    if (!isWaiting())
        return false;
    statusBar()->showMessage(QCoreApplication::translate(
        "EditorWindow", "%1 Nothing else was started; try again once it has answered.")
                                 .arg(wordsOf(m_work->source->waitingFor())));
    return true;
}

// Leaving ------------------------------------------------------------------

bool EditorWindow::mayLoseEdits(UnsavedEdits::Leaving why, Then then, const QString &argument)
{
    switch (m_edits->askBeforeLeaving(why)) {
    case UnsavedEdits::BeforeLeaving::GoOn:
        return true;
    case UnsavedEdits::BeforeLeaving::SaveFirst: {
        const WindowSaveOutcome saved = saveTo(currentFile());
        if (saved == WindowSaveOutcome::Started) {
            m_then = then;
            m_thenArgument = argument;
        }
        return saved == WindowSaveOutcome::Saved;
    }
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
    if (!refuseWhileWaiting() && mayLoseEdits(UnsavedEdits::Leaving::Closing, Then::Close))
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

void EditorWindow::takeArrivedFiles(const QMimeData &files)
{
    // Opened once the browser's event is over, as a drop is.
    const FileDrop::Choice choice = FileDrop::choiceOf(&files);
    QTimer::singleShot(0, this, [this, choice] { openDropped(choice.file, choice.refusal); });
}

void EditorWindow::sayWriteRefused(const QString &name, const QString &reason)
{
    MessageBox::warning(this, MessageBox::titleOf(MessageBox::FileCommand::Save),
        QCoreApplication::translate("EditorWindow",
            "The browser did not let the page write %1 (%2). It downloaded the saved state as "
            "%1 instead, into its downloads folder.")
            .arg(name, reason));
}

void EditorWindow::openDropped(const QString &file, const QString &refusal)
{
    if (refuseWhileWaiting())
        return;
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
