/*
 * Builds the fixed-size main window of the item editor and turns its choices into an inventory
 * request, which Process writes into an opened save state. The constructor places every control at
 * twip coordinates, then Form_Load sets the starting slot flag. A tab strip swaps two panels by
 * moving the unchosen one far off-screen and disabling it. The first panel has one combo box per
 * slot and a text search over two hidden list boxes; on the second, clicks on option groups or
 * their frames set the fill mode. Open stores m_currentFile for Save to rewrite, with a backup
 * check, and m_edits guards unsaved choices on Open and close.
 */
#include "frm_editor.h"

#include "application_setup.h"
#include "busy_cursor.h"
#include "dialogs.h"
#include "file_drop.h"
#include "item_lists.h"
#include "item_search.h"
#include "menus.h"
#include "twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabBar>

namespace Ombrith {

using Process::FillMode;
namespace Twips = Common::Twips;
using Common::MessageBox::FileCommand;

namespace {

// The window icon, XPM text compiled in: a pixmap made from the data skips
// QImageReader and its loading of every image format plugin at start-up.
#include "images/ombrith.xpm"

// Panel x positions in twips: PanelLeft is the shown place, and PanelAway puts a panel far left of
// the client area, out of sight.
constexpr int PanelLeft = 240;
constexpr int PanelAway = -20000;

// The dialog filter is built by stateFilter around this ZSNES pattern.
const QString OpenFilter
    = Common::FileDialog::stateFilter(QStringLiteral("Zsnes Save State Files (*.zs*)"));

QFont fontOf(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// For example indexed("cboItems", 3) gives "cboItems_3", the object name of a control in a
// numbered set.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The widget is created with a parent, so Qt deletes it with the parent.
template<typename Widget> Widget *place(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
    bool wrap = false)
{
    auto *l = place<QLabel>(parent, name, geometry);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(wrap);
    l->setText(text);
    return l;
}

// A hidden list box holds its list as plain text; the text document keeps line ends as
// LF, so the CR LF of the list's text form is put back when the search reads it.
QString listText(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Returns the position of the first checked button, or -1 when none is checked; that -1 goes into
// the request as is.
template<std::size_t N> int checkedIndex(const std::array<QRadioButton *, N> &options)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void FrmEditor::setUpApplication()
{
    Common::setUpApplication(
        {QStringLiteral("Ombrith"), QStringLiteral("org.example.tarnveil_tools.Ombrith")},
        QIcon(QPixmap(ombrith)));
}

QString FrmEditor::summary()
{
    return QStringLiteral("Writes the item inventory of a saved state of Tarnveil (ZSNES, "
                          "Snes9x or RetroArch).");
}

FrmEditor::FrmEditor(QWidget *parent)
    : QMainWindow(parent)
{
    // Where the designed fonts are missing, fonts of the same widths stand in, so that the
    // captions fit their controls.
    static const bool substituted = [] {
        // Held in a function-local static, so the substitution table is filled once however many
        // windows are built.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(substituted)
    setObjectName(QStringLiteral("frmEditor"));
    m_edits = new Common::UnsavedEdits(this);
    // A dropped file takes the same path as one chosen with File/Open, including the unsaved-edits
    // question.
    Common::FileDrop::openDroppedFiles(this, [this](const QString &file) { openChosenFile(file); });
    setWindowTitle(QStringLiteral("Tarnveil Item Editor v1.0"));
    setWindowIcon(QIcon(QPixmap(ombrith)));
    setFont(fontOf(QStringLiteral("Arial"), 8.25));

    // The client area has the designed size; the window is not resizable, so the two list
    // boxes beyond its right edge stay out of sight.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmEditorClient"));
    client->setFixedSize(Twips::toPixels(6105), Twips::toPixels(5790));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    createMenus();

    m_tbsOptions
        = place<QTabBar>(client, QStringLiteral("tbsOptions"), Twips::rect(120, 120, 5895, 3975));
    m_tbsOptions->addTab(QStringLiteral("First 16 Slots"));
    m_tbsOptions->addTab(QStringLiteral("Misc. Features"));
    m_tbsOptions->setExpanding(false);
    m_tbsOptions->setFocusPolicy(Qt::StrongFocus);
    m_tbsOptions->setAccessibleName(QStringLiteral("Options"));
    // The filter catches key presses on the strip, so that Ctrl+Tab is handled by
    // tbsOptions_KeyDown.
    m_tbsOptions->installEventFilter(this);

    for (int i = 0; i < 2; ++i) {
        auto *panel = place<QWidget>(
            client, indexed("picOptions", i), Twips::rect(PanelLeft, 480, 5655, 3495));
        panel->setAutoFillBackground(true);
        m_picOptions[static_cast<std::size_t>(i)] = panel;
    }
    // This is the font given substitutes above.
    m_picOptions[0]->setFont(fontOf(QStringLiteral("MS Sans Serif"), 8.25));
    createFirstPanel(m_picOptions[0]);
    createSecondPanel(m_picOptions[1]);
    // Both panels stand at their designed place; panel 0 lies in front. Panel 1 is
    // disabled while it is covered, so that the keyboard cannot reach its options unseen.
    m_picOptions[0]->raise();
    m_picOptions[1]->setEnabled(false);

    label(client, QStringLiteral("Label3"),
        QStringLiteral("IMPORTANT: This Item editor WON\u00B4T read any value from your file, it "
                       "will just write, but be sure to load a file. The items will be saved "
                       "according to your selection. What you see is what is saved."),
        Twips::rect(120, 4200, 5895, 615), true);
    label(client, QStringLiteral("Label1"),
        QStringLiteral("According to Mirrat\u00B4s Item List, I\u00B4m gonna split the Item "
                       "List into two sets of 200+ items. Since the game has more than 400 "
                       "items and only 96 slots for it, it\u00B4s hard to develop a smart item "
                       "editor. If you find this editor hard to use, mail me to see what can "
                       "be done.  "),
        Twips::rect(120, 4920, 6015, 855), true);

    // Each hidden box holds the same lines as the combo models of its list, as text for the
    // search.
    const auto listBox = [client](const char *name, Process::ItemList list) {
        auto *box = place<QPlainTextEdit>(
            client, QLatin1String(name), Twips::rect(6120, 5040, 1575, 3255));
        box->setPlainText(Process::itemListText(Process::itemLines(list)));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAcceptDrops(false);
        return box;
    };
    m_txtList1 = listBox("txtList1", Process::ItemList::List1);
    m_txtList2 = listBox("txtList2", Process::ItemList::List2);

    // Every tab change moves the panels and sets m_useFirst16 again.
    connect(m_tbsOptions, &QTabBar::currentChanged, this, [this] { tbsOptions_Click(); });
    // A click on the tab already selected is a click as well.
    connect(m_tbsOptions, &QTabBar::tabBarClicked, this, [this](int index) {
        // currentChanged does not fire for the tab already shown, so this click runs the handler
        // itself.
        if (index == m_tbsOptions->currentIndex())
            tbsOptions_Click();
    });

    // Runs last, after every control exists.
    Form_Load();
}

void FrmEditor::createMenus()
{
    Common::addFileMenu(menuBar(), this, &FrmEditor::mnuFileOpen_Click,
        &FrmEditor::mnuFileSave_Click, &FrmEditor::mnuFileExit_Click);

    QMenu *help = Common::addNamedMenu(menuBar(), "mnuHelp", QStringLiteral("&Help"));
    QAction *about = Common::addNamedAction(help, "mnuFileAbout", QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, &FrmEditor::mnuFileAbout_Click);
}

void FrmEditor::createFirstPanel(QWidget *panel)
{
    label(panel, indexed("lblEditor", 0), QStringLiteral("Item List #1"),
        Twips::rect(120, 120, 855, 255));
    label(panel, indexed("lblEditor", 1), QStringLiteral("Item List #2"),
        Twips::rect(3840, 120, 855, 255));

    // The boxes of a list share one model of its lines: they take no typing,
    // so nothing ever changes the model, and each box keeps its own choice.
    // One model instead of a copy per box spares thousands of items at start.
    auto *list1 = new QStringListModel(Process::itemLines(Process::ItemList::List1), this);
    auto *list2 = new QStringListModel(Process::itemLines(Process::ItemList::List2), this);
    // Boxes below FirstList2Box go in the left column with list 1; the rest go in the right column
    // with list 2.
    for (int k = 0; k < Process::BoxCount; ++k) {
        const bool second = k >= Process::FirstList2Box;
        // For the first list-2 box, row is 0, so it sits at top 480 twips and left 3840, level
        // with box 0.
        const int row = second ? k - Process::FirstList2Box : k;
        auto *box = place<QComboBox>(panel, indexed("cboItems", k),
            Twips::rect(second ? 3840 : 120, 480 + 360 * row, 1695, 315));
        box->setEditable(false);
        box->setModel(second ? list2 : list1);
        // Each box starts with no item chosen, so until the user picks one the request carries
        // index -1 and empty text for it.
        box->setCurrentIndex(-1);
        const QString name
            = QStringLiteral("Slot %1, Item List #%2").arg(k + 1).arg(second ? 2 : 1);
        box->setAccessibleName(name);
        const Process::CodeRange codes
            = Process::codeRange(second ? Process::ItemList::List2 : Process::ItemList::List1);
        box->setToolTip(
            QStringLiteral("%1: codes %2 to %3").arg(name).arg(codes.first).arg(codes.last));
        m_cboItems[static_cast<std::size_t>(k)] = box;
        // A change in any slot box counts as an unsaved edit.
        m_edits->watch(box);
    }

    label(panel, indexed("lblEditor", 2),
        QStringLiteral("If you can\u00B4t find an item, type in the name of it and the box "
                       "will return the list # of it. You can also type part of the name."),
        Twips::rect(1920, 480, 1815, 1095), true);
    label(panel, indexed("lblEditor", 3), QStringLiteral("Search for:"),
        Twips::rect(1920, 1680, 855, 255));

    m_txtFind
        = place<QLineEdit>(panel, QStringLiteral("txtFind"), Twips::rect(1920, 1920, 1815, 315));
    m_txtFind->setAccessibleName(QStringLiteral("Search for"));
    // A file dropped on the box goes on to the window, which opens it.
    m_txtFind->setAcceptDrops(false);

    auto *find
        = place<QPushButton>(panel, QStringLiteral("cmdFind"), Twips::rect(1920, 2280, 975, 255));
    find->setText(QStringLiteral("&Find it"));
    connect(find, &QPushButton::clicked, this, &FrmEditor::cmdFind_Click);

    auto *next
        = place<QPushButton>(panel, QStringLiteral("cmdNext"), Twips::rect(3000, 2280, 735, 255));
    next->setText(QStringLiteral("&Next"));
    connect(next, &QPushButton::clicked, this, &FrmEditor::cmdNext_Click);

    m_lblItem
        = label(panel, QStringLiteral("lblItem"), QString(), Twips::rect(1920, 2640, 1815, 255));
    m_lblItem->setAccessibleName(QStringLiteral("Search result"));
}

void FrmEditor::createSecondPanel(QWidget *panel)
{
    const QFont heading = fontOf(QStringLiteral("Arial"), 12, true);
    label(panel, indexed("Label2", 1), QStringLiteral("Item Combos"),
        Twips::rect(120, 120, 1515, 285))
        ->setFont(heading);
    label(panel, indexed("Label2", 0), QStringLiteral("Random List"),
        Twips::rect(3960, 120, 1455, 285))
        ->setFont(heading);

    // The option buttons of a frame stand one below the other from its top, 240 twips apart.
    const auto options
        = [this](QGroupBox *frame, const char *name, int index, const QString &caption,
              const QString &accessible, void (FrmEditor::*handler)(int)) {
              // The frame width is turned from pixels to twips. The option starts 120 twips in, so
              // taking 240 off leaves the same margin on the right; option 2, for example, has its
              // top at 720 twips.
              const int width = frame->width() * Twips::perPixel - 240;
              auto *option = place<QRadioButton>(
                  frame, indexed(name, index), Twips::rect(120, 240 + 240 * index, width, 240));
              option->setText(caption);
              option->setAccessibleName(accessible);
              connect(option, &QRadioButton::clicked, this,
                  [this, handler, index] { (this->*handler)(index); });
              m_edits->watch(option);
              return option;
          };

    m_frame1 = place<QGroupBox>(panel, QStringLiteral("Frame1"), Twips::rect(120, 480, 1575, 3015));
    m_frame1->setTitle(QStringLiteral("List #1"));
    for (std::size_t i = 0; i < m_optCombo.size(); ++i) {
        const auto &category = Process::List1Categories[i];
        const QString caption = QString::fromUtf16(category.caption);
        // The caption doubles & to show a literal ampersand; the accessible name puts the single &
        // back.
        m_optCombo[i] = options(m_frame1, "optCombo", static_cast<int>(i), caption,
            QStringLiteral("Combo List #1: %1")
                .arg(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"))),
            &FrmEditor::optCombo_Click);
    }

    m_frame3
        = place<QGroupBox>(panel, QStringLiteral("Frame3"), Twips::rect(2040, 480, 1575, 3015));
    m_frame3->setTitle(QStringLiteral("List #2"));
    for (std::size_t i = 0; i < m_optCombo2.size(); ++i) {
        const QString caption = QString::fromUtf16(Process::List2Categories[i].caption);
        m_optCombo2[i] = options(m_frame3, "optCombo2", static_cast<int>(i), caption,
            QStringLiteral("Combo List #2: %1").arg(caption), &FrmEditor::optCombo2_Click);
    }

    m_frame2 = place<QGroupBox>(panel, QStringLiteral("Frame2"), Twips::rect(3960, 480, 1455, 855));
    m_frame2->setAccessibleName(QStringLiteral("Random List"));
    for (int i = 0; i < 2; ++i) {
        const QString caption = QStringLiteral("From List #%1").arg(i + 1);
        m_optRandom[static_cast<std::size_t>(i)] = options(m_frame2, "optRandom", i, caption,
            QStringLiteral("Random: %1").arg(caption), &FrmEditor::optRandom_Click);
    }

    // Frames report no clicks of their own, so the window filters their mouse presses.
    for (QGroupBox *frame : {m_frame1, m_frame2, m_frame3})
        frame->installEventFilter(this);

    m_lblSel = label(panel, QStringLiteral("lblSel"), QStringLiteral("Selected:"),
        Twips::rect(3720, 1440, 1935, 255));
}

bool FrmEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tbsOptions && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true stops the key here, so a Ctrl+Tab handled by the window never reaches the
        // strip.
        return tbsOptions_KeyDown(key->key(), key->modifiers());
    }
    // A frame reports no click of its own; a left press on the frame itself (not on one of
    // its options) is its click.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_frame1)
            Frame1_Click();
        else if (watched == m_frame2)
            Frame2_Click();
        else if (watched == m_frame3)
            Frame3_Click();
        // A frame click changes the fill mode, which Save writes, so it counts as an edit.
        if (watched == m_frame1 || watched == m_frame2 || watched == m_frame3)
            m_edits->markEdited();
    }
    // The event still reaches the frame after the handler runs.
    return QMainWindow::eventFilter(watched, event);
}

void FrmEditor::Form_Load()
{
    // Matches the start-up view, in which tab 0 is chosen and panel 0 is in front.
    m_useFirst16 = true;
}

void FrmEditor::tbsOptions_Click()
{
    // With tab 1 chosen, selected is 2: panel 1 moves to PanelLeft and is enabled, panel 0 goes to
    // PanelAway and is disabled, and m_useFirst16 becomes false.
    const int selected = m_tbsOptions->currentIndex() + 1;
    for (int i = 0; i < m_tbsOptions->count(); ++i) {
        QWidget *panel = m_picOptions[static_cast<std::size_t>(i)];
        const bool chosen = selected == i + 1;
        panel->move(Twips::toPixels(chosen ? PanelLeft : PanelAway), panel->y());
        panel->setEnabled(chosen);
        // If no tab is current, no panel is chosen and m_panelInPlace keeps its old value.
        if (chosen)
            m_panelInPlace = i;
    }
    m_useFirst16 = m_panelInPlace == 0;
}

bool FrmEditor::tbsOptions_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers state
        = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    bool handled = false;
    // Only Ctrl with no other modifier counts, since the mask above drops keypad and similar
    // flags. From the last tab it wraps to tab 0, and the setCurrentIndex call fires
    // currentChanged, which moves the panels.
    if (keyCode == Qt::Key_Tab && state == Qt::KeyboardModifiers(Qt::ControlModifier)) {
        const int current = m_tbsOptions->currentIndex();
        m_tbsOptions->setCurrentIndex(current == m_tbsOptions->count() - 1 ? 0 : current + 1);
        handled = true;
    }
    // Any key on the strip sets the flag again from the panel in place.
    m_useFirst16 = m_panelInPlace == 0;
    return handled;
}

void FrmEditor::mnuFileOpen_Click()
{
    // The dialog opens at the last opened file; an empty answer means Cancel and changes nothing.
    const QString chosen = Common::FileDialog::getOpenFileName(this, m_currentFile, OpenFilter);
    if (chosen.isEmpty())
        return;
    openChosenFile(chosen);
}

// What File/Open does once a file is chosen, by its dialog or by a drop.
void FrmEditor::openChosenFile(const QString &fileName)
{
    // The tracker may offer to save first through saveInventory. A false answer abandons the open
    // and keeps the current file.
    if (!m_edits->mayLoseEdits(
            Common::UnsavedEdits::Leaving::OpeningAnother, [this] { return saveInventory(); })) {
        return;
    }
    // The lambda is called at once, so the busy cursor lasts only while the file is read.
    const Process::Outcome outcome = [&fileName] {
        const Common::BusyCursor busy;
        return Process::OpenState(fileName);
    }();
    // On failure the previous file stays current and its backup state is kept.
    if (!outcome.ok) {
        Common::MessageBox::fileWarning(this, FileCommand::Open, outcome.problem);
        return;
    }
    m_currentFile = fileName;
    // Backup state starts over for the newly opened file.
    m_backups.startOver();
    m_edits->setCurrentFile(fileName);
}

void FrmEditor::mnuFileSave_Click()
{
    saveInventory();
}

// Returns true only when the file now holds the window's choices; the unsaved-edits checks rely on
// this to decide whether leaving may go on.
bool FrmEditor::saveInventory()
{
    // Set once Save is about to replace the file and the backup let it go on.
    bool replacing = false;
    bool asked = false;
    // When Process calls it with the file's original bytes, the backup step decides whether the
    // write may go on, asking the user if a backup cannot be made; its answer is returned to
    // Process.
    const Process::BeforeWrite backUp = [this, &replacing, &asked](const QByteArray &original) {
        asked = true;
        replacing = m_backups.beforeSave(m_currentFile, original, [this](const QString &question) {
            return Common::MessageBox::question(
                this, QStringLiteral("Save without a backup?"), question);
        });
        return replacing;
    };
    // The busy cursor covers only the write.
    const Process::Outcome outcome = [this, &backUp] {
        const Common::BusyCursor busy;
        return Process::WriteInventory(m_currentFile, inventoryRequest(), backUp);
    }();
    if (!outcome.ok) {
        Common::MessageBox::fileWarning(this, FileCommand::Save, outcome.problem);
        return false;
    }
    // Only a save that replaced the file settles its backup; one that found nothing to
    // change, or was stopped at the question, leaves the next save to make it.
    if (replacing)
        m_backups.afterSave();
    // Stopped at the question, the file does not hold the choices.
    if (asked && !replacing)
        return false;
    // Before any Open there is no file, and nothing was written.
    if (m_currentFile.isEmpty())
        return false;
    // Marks the current choices as saved for this file.
    m_edits->setCurrentFile(m_currentFile);
    return true;
}

void FrmEditor::mnuFileExit_Click()
{
    // close() runs closeEvent and returns true only if it accepted, so a refused close leaves the
    // application running.
    if (close())
        QCoreApplication::quit();
}

void FrmEditor::closeEvent(QCloseEvent *event)
{
    // Closing goes on only if the tracker allows it, which may mean a successful save first.
    if (m_edits->mayLoseEdits(
            Common::UnsavedEdits::Leaving::Closing, [this] { return saveInventory(); })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FrmEditor::mnuFileAbout_Click()
{
    // The About lines are joined with CR LF for the message box.
    const QStringList lines {
        QStringLiteral("Item List: Mirrat"),
        QStringLiteral("Programming: Quenlow"),
        QStringLiteral("Bugtesting: Corwyn"),
        QString(),
        QStringLiteral("https://tarnveil-tools.example.org/"),
    };
    Common::MessageBox::information(
        this, QStringLiteral("About"), lines.join(QStringLiteral("\r\n")));
}

void FrmEditor::cmdFind_Click()
{
    searchFrom(1);
}

void FrmEditor::cmdNext_Click()
{
    // Starts just after the last hit, so Next moves past it; the search decides where a run with
    // no earlier hit begins.
    searchFrom(m_foundPos + 1);
}

void FrmEditor::searchFrom(int start)
{
    const SearchHit hit
        = searchLists(listText(m_txtList1), listText(m_txtList2), m_txtFind->text(), start);
    // The new position is stored even when nothing is found, and the next Next starts from it.
    m_foundPos = hit.position;
    switch (hit.list) {
    case FoundIn::List1:
        m_lblItem->setText(QStringLiteral("Found in List #1"));
        break;
    case FoundIn::List2:
        m_lblItem->setText(QStringLiteral("Found in List #2"));
        break;
    case FoundIn::Nowhere:
        m_lblItem->setText(QStringLiteral("Not Found!"));
        break;
    }
}

void FrmEditor::Frame1_Click()
{
    m_lblSel->setText(QStringLiteral("Selected: Combo List #1"));
    // Only the mode is stored here. Which option is checked is read from the buttons when the
    // request is built.
    m_fillMode = FillMode::Combo1;
}

void FrmEditor::Frame3_Click()
{
    m_lblSel->setText(QStringLiteral("Selected: Combo List #2"));
    m_fillMode = FillMode::Combo2;
}

void FrmEditor::Frame2_Click()
{
    m_lblSel->setText(QStringLiteral("Selected: Random"));
    m_fillMode = FillMode::Random;
}

// Which option is chosen stays with the option group; a click on any option chooses its
// frame's mode.
void FrmEditor::optCombo_Click(int /*index*/)
{
    Frame1_Click();
}

void FrmEditor::optCombo2_Click(int /*index*/)
{
    Frame3_Click();
}

void FrmEditor::optRandom_Click(int /*index*/)
{
    Frame2_Click();
}

// Gathers the current choices for WriteInventory; the window's state is only read here.
Process::InventoryRequest FrmEditor::inventoryRequest() const
{
    Process::InventoryRequest request;
    request.useFirst16 = m_useFirst16;
    for (std::size_t k = 0; k < m_cboItems.size(); ++k)
        request.boxes[k] = {m_cboItems[k]->currentText(), m_cboItems[k]->currentIndex()};
    request.mode = m_fillMode;
    request.combo1Option = checkedIndex(m_optCombo);
    request.combo2Option = checkedIndex(m_optCombo2);
    request.randomOption = checkedIndex(m_optRandom);
    return request;
}

} // namespace Ombrith
