/*
 * Builds the editor's main window and runs its File commands. The constructor sets up the menus, a
 * fixed-size client area and three tab strips, one panel per tab, and hands each panel's build to
 * m_strips. A panel's build makes rows of captions and line boxes, each with a typed-length limit,
 * an optional clamp, refusal marks and watching by m_edits. Open and Save go through OSdlg,
 * m_edits, m_backups and Process; both first build every panel, so none is left unbuilt when
 * Process reads or writes m_stateView.
 */
#include "frm_editor.h"

#include "clamp_text.h"
#include "field_marks.h"
#include "field_table.h"
#include "frm_about.h"
#include "image_list.h"
#include "state_process.h"
#include "tab_strip.h"
#include "typed_length.h"

#include "application_setup.h"
#include "busy_cursor.h"
#include "dialogs.h"
#include "file_drop.h"
#include "menus.h"
#include "twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>

namespace Vessivar {
namespace {

namespace Twips = Common::Twips;

// The layout of the window, in twips.
constexpr int kClientWidth = 6840;
constexpr int kClientHeight = 5640;
// The usual height of a line box; the first four rows of the active capsule panel use
// kLowBoxHeight instead.
constexpr int kBoxHeight = 315;
constexpr int kLowBoxHeight = 255;
// Every caption label gets this height; addRow takes its width from the label's text.
constexpr int kCaptionHeight = 210;

// The strips in the order of the window's layout, which is also its Tab order.
enum Strip : std::size_t { kPartyStrip, kCapsuleGeneralStrip, kCapsuleMonsterStrip };

// Where the captions of each kind of panel start in the label array lblEditor:
// the party member panels in tab order, fourteen captions each, then the
// capsule monster panels, four each, then "Capsule M." and "General".
constexpr int kPartyCaptions = 14;
// Each count equals the number of addRow calls in its builder, e.g. member 2's captions are
// lblEditor_28 to lblEditor_41.
constexpr int kCapsuleMonsterCaptions = 4;
constexpr int kFirstCapsuleMonsterCaption = FrmEditor::kPartyMembers * kPartyCaptions;
constexpr int kFirstActiveCapsuleCaption
    = kFirstCapsuleMonsterCaption + FrmEditor::kCapsuleMonsters * kCapsuleMonsterCaptions;
// The active capsule panel adds eleven rows, Name to GUT, so the General captions come right after
// them.
constexpr int kFirstGeneralCaption = kFirstActiveCapsuleCaption + 11;

// The limits to which the clamped boxes hold their values.
constexpr int kThreeDigits = 999;
constexpr int kSevenDigits = 9999999;
constexpr int kNineDigits = 999999999;
constexpr int kTwoDigits = 99;
// Only the IP box is clamped to this limit.
constexpr int kByte = 255;

// The class lists' items. The first two characters of each are the class
// value it stands for, which is how a save reads them back.
const QStringList &classItems()
{
    // The list index is not the class value: the seventh item, index 6, stands for class 12.
    static const QStringList items = {QStringLiteral("0-   No M."), QStringLiteral("1-   Lvl 1"),
        QStringLiteral("2-   Lvl 2"), QStringLiteral("3-   Lvl 3"), QStringLiteral("4-   Lvl 4"),
        QStringLiteral("5-   All"), QStringLiteral("12- Lvl 5!")};
    return items;
}

// Used at 8.25 points for the whole window and at 12 points bold for the capsule monster title.
QFont arial(qreal pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QString memberName(const QString &name, int member)
{
    // memberName("txtHPL", 2) gives "txtHPL_2"; a member of -1 leaves the name as it is, for the
    // panels that exist once.
    return member < 0 ? name : QStringLiteral("%1_%2").arg(name).arg(member);
}

QStringList partyTabs()
{
    QStringList tabs;
    // One tab per party member, in the order Process::partyMemberNames gives them.
    for (const QString &name : Process::partyMemberNames())
        tabs << name;
    return tabs;
}

QStringList capsuleGeneralTabs()
{
    return {QStringLiteral("Capsule M."), QStringLiteral("General")};
}

QStringList capsuleMonsterTabs()
{
    QStringList tabs;
    for (int i = 0; i < FrmEditor::kCapsuleMonsters; ++i)
        tabs << QStringLiteral("#%1").arg(i + 1);
    return tabs;
}

QPixmap partyTabPicture(int tab)
{
    return Pictures::imageList1(Pictures::partyTabPicture(tab));
}

} // namespace

// One row per Strip, in its order.
std::span<const FrmEditor::StripDefinition> FrmEditor::stripDefinitions()
{
    // The rows must follow the Strip enum: buildStrips pairs m_strips[i] with row i, and the Click
    // and KeyDown handlers index m_strips by Strip. Only the party strip has tab pictures.
    static const std::array<StripDefinition, 3> strips = {{
        {"tbsOptions", "picOptions", {120, 120, 6615, 2895, 240, 600, 6375, 2295}, partyTabs,
            partyTabPicture, &FrmEditor::buildPartyPanel, &FrmEditor::tbsOptions_Click,
            &FrmEditor::tbsOptions_KeyDown},
        {"tabOptions3", "picOptions3", {120, 3120, 3135, 2415, 240, 3600, 2895, 1815},
            capsuleGeneralTabs, nullptr, &FrmEditor::buildCapsuleOrGeneralPanel,
            &FrmEditor::tabOptions3_Click, &FrmEditor::tabOptions3_KeyDown},
        {"tabOptions2", "picOptions2", {3600, 3120, 3135, 2415, 3720, 3600, 2895, 1815},
            capsuleMonsterTabs, nullptr, &FrmEditor::buildCapsuleMonsterPanel,
            &FrmEditor::tabOptions2_Click, &FrmEditor::tabOptions2_KeyDown},
    }};
    return strips;
}

const QString &FrmEditor::caption()
{
    // Also the window title, set in the constructor.
    static const QString text = QStringLiteral("Tarnveil Saved State Editor v1.0");
    return text;
}

void FrmEditor::setUpApplication()
{
    // The application name, its reverse-domain ID and the window icon go to the shared setup.
    Common::setUpApplication(
        {QStringLiteral("Vessivar"), QStringLiteral("org.example.tarnveil_tools.Vessivar")},
        Pictures::windowIcon());
}

QString FrmEditor::summary()
{
    return QStringLiteral("Edits the party in a saved state of Tarnveil (ZSNES, Snes9x or "
                          "RetroArch).");
}

FrmEditor::FrmEditor(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(caption());
    // Parented to the window, so Qt deletes it with the window.
    m_edits = new Common::UnsavedEdits(this);
    setWindowIcon(Pictures::windowIcon());
    setFont(arial(8.25));

    // The map keeps the addresses of the list's elements under each field's object name, so
    // addTextBox and the class list find a box's field by the box's own name, e.g. "txtHPL_2".
    for (const Process::Field &field : Process::stateFields())
        m_fields.insert(field.objectName(), &field);
    // Dropped files come to the window; the boxes take no drops of their own.
    Common::FileDrop::openDroppedFiles(this, [this](const QString &file) { openChosenFile(file); });

    // The menus come before the client area; the strips then fill the client area.
    buildMenus();

    auto *client = m_controls.make<QWidget>(QStringLiteral("clientArea"), this);
    // 6840 by 5640 twips, converted to pixels for the screen's resolution.
    client->setFixedSize(Twips::toPixels(kClientWidth), Twips::toPixels(kClientHeight));
    setCentralWidget(client);
    // With the client area fixed, this makes the window's size fixed too: it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildStrips(client);

    // Centred on the screen.
    adjustSize();
    // screen() can be null; the window then keeps the position Qt gave it.
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - rect().center());
}

void FrmEditor::buildMenus()
{
    Common::addFileMenu(menuBar(), this, &FrmEditor::mnuFileOpen_Click,
        &FrmEditor::mnuFileSave_Click, &FrmEditor::mnuFileExit_Click);

    // Help is a submenu only; its items are added below.
    QMenu *help = Common::addNamedMenu(menuBar(), "mnuHelp", QStringLiteral("&Help"));
    // The two items under Help keep the File prefix in their names; Help
    // itself has no command.
    Common::addNamedAction(help, "mnuFileHelp", QStringLiteral("&Help"));
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep"));
    // Only About gets a handler; the Help item has none connected here.
    QAction *about = Common::addNamedAction(help, "mnuFileAbout", QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, &FrmEditor::mnuFileAbout_Click);
}

// Tab strips ---------------------------------------------------------------

void FrmEditor::buildStrips(QWidget *client)
{
    // Every strip and all its panel slots exist before any panel is built.
    for (const StripDefinition &definition : stripDefinitions())
        addStrip(client, definition);
    // Only the front panels are built here; the rest stay unbuilt until PanelStrips builds them,
    // at the latest when LoadState or SaveState calls buildAllPanels.
    m_strips.buildFrontPanels();
    // Signals are connected only after the front panels exist, so a change of the current tab
    // finds them built.
    for (std::size_t i = 0; i < stripDefinitions().size(); ++i)
        connectStrip(m_strips[i], stripDefinitions()[i]);
}

void FrmEditor::addStrip(QWidget *client, const StripDefinition &definition)
{
    const StripLayout &layout = definition.layout;
    const QString name = QString::fromLatin1(definition.name);
    auto *bar = m_controls.make<TabStrip>(name, client);
    bar->setGeometry(Twips::rect(layout.left, layout.top, layout.width, layout.height));
    for (const QString &tab : definition.tabs())
        bar->addTab(tab);
    bar->setAccessibleName(name);
    if (definition.tabPicture != nullptr) {
        // A fixed 16 by 18 pixels for the party pictures.
        bar->setIconSize(QSize(16, 18));
        for (int tab = 0; tab < bar->count(); ++tab)
            bar->setTabIcon(tab, QIcon(definition.tabPicture(tab)));
    }

    PanelStrip &strip = m_strips.add(layout, bar);
    for (int tab = 0; tab < bar->count(); ++tab) {
        // All panels of a strip take the same rectangle and overlap; the strip decides which one
        // shows.
        auto *panel = m_controls.make<QWidget>(
            memberName(QString::fromLatin1(definition.panelName), tab), client);
        panel->setAutoFillBackground(true);
        panel->setGeometry(
            Twips::rect(layout.panelLeft, layout.panelTop, layout.panelWidth, layout.panelHeight));
        // The lambda keeps the tab index and the builder's member pointer, so the panel can be
        // built later with its own index.
        m_strips.addPanel(strip, panel,
            [this, build = definition.buildPanel, tab](QWidget *p) { (this->*build)(p, tab); });
    }
}

void FrmEditor::connectStrip(PanelStrip &strip, const StripDefinition &definition)
{
    TabStrip *bar = strip.bar;
    connect(bar, &QTabBar::currentChanged, this, definition.click);
    // A click on the tab that is already selected changes nothing in the
    // strip, but shows that tab's panel all the same.
    connect(bar, &QTabBar::tabBarClicked, this, [this, bar, click = definition.click](int tab) {
        // tabBarClicked gives -1 for a click off any tab, which is skipped; a click on another tab
        // already runs click through currentChanged.
        if (tab >= 0 && tab == bar->currentIndex())
            (this->*click)();
    });
    // The key handlers take the key code and shift state by reference, as PanelStrips::keyDown
    // expects.
    connect(bar, &TabStrip::keyDown, this, definition.keyDown);
}

bool FrmEditor::isPanelBuilt(const QWidget *panel) const
{
    return m_strips.isBuilt(panel);
}

void FrmEditor::buildAllPanels()
{
    m_strips.buildAll();
}

void FrmEditor::tbsOptions_Click()
{
    m_strips.showSelected(m_strips[kPartyStrip]);
}

void FrmEditor::tabOptions2_Click()
{
    m_strips.showSelected(m_strips[kCapsuleMonsterStrip]);
}

void FrmEditor::tabOptions3_Click()
{
    m_strips.showSelected(m_strips[kCapsuleGeneralStrip]);
}

void FrmEditor::tbsOptions_KeyDown(qint16 &keyCode, qint16 &shift)
{
    PanelStrips::keyDown(m_strips[kPartyStrip], keyCode, shift);
}

void FrmEditor::tabOptions2_KeyDown(qint16 &keyCode, qint16 &shift)
{
    PanelStrips::keyDown(m_strips[kCapsuleMonsterStrip], keyCode, shift);
}

void FrmEditor::tabOptions3_KeyDown(qint16 &keyCode, qint16 &shift)
{
    PanelStrips::keyDown(m_strips[kCapsuleGeneralStrip], keyCode, shift);
}

bool FrmEditor::focusNextPrevChild(bool next)
{
    // Before the first switch, the panels behind each strip's first panel are
    // still enabled, only covered; Tab and Shift+Tab pass over their controls
    // as over those of panels that a switch has disabled.
    QWidget *start = focusWidget() ? focusWidget() : this;
    // The walk stops when it comes back to where it started, so it ends even if nothing qualifies.
    QWidget *candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // Each test skips what Tab must not reach: another window's widgets, disabled or hidden
        // ones, those without Tab focus, those that pass focus on to a proxy, and those on a panel
        // covered by another.
        if (candidate->window() == this && candidate->isEnabled() && candidate->isVisible()
            && (candidate->focusPolicy() & Qt::TabFocus) && candidate->focusProxy() == nullptr
            && !m_strips.isOnHiddenPanel(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != start);
    // No control qualified; focus stays where it is.
    return false;
}

// Panels -------------------------------------------------------------------

QLabel *FrmEditor::addLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = m_controls.make<QLabel>(name, text, parent);
    // Plain text, so a caption is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void FrmEditor::addRow(QWidget *panel, int labelIndex, int member, int top, const QString &caption,
    int labelLeft, std::initializer_list<BoxLayout> boxes, int boxHeight)
{
    // The caption is named by its place in the label array, e.g. index 28 gives "lblEditor_28".
    QLabel *label = addLabel(panel, memberName(QStringLiteral("lblEditor"), labelIndex), caption);
    // Sized to its text.
    label->setGeometry(Twips::toPixels(labelLeft), Twips::toPixels(top), label->sizeHint().width(),
        Twips::toPixels(kCaptionHeight));
    for (const BoxLayout &layout : boxes) {
        QLineEdit *box = addTextBox(
            panel, layout, member, Twips::rect(layout.left, top, layout.width, boxHeight));
        // The first box of a row becomes the caption's buddy; a row with no boxes, like Class,
        // leaves that to its caller.
        if (label->buddy() == nullptr)
            label->setBuddy(box);
    }
}

QLineEdit *FrmEditor::addTextBox(
    QWidget *panel, const BoxLayout &layout, int member, const QRect &geometry)
{
    // The box's name carries the member suffix, which is how m_fields finds its field.
    const QString objectName = memberName(QString::fromLatin1(layout.name), member);
    auto *box = m_controls.make<QLineEdit>(objectName, panel);
    box->setGeometry(geometry);
    box->setAcceptDrops(false);
    const Process::Field *field = m_fields.value(objectName);
    // A box without a field in the table falls back to its object name and gets no refusal mark.
    box->setAccessibleName(field ? field->displayName() : objectName);
    setTypedLengthLimit(*box, layout.maxLength);
    // A box whose layout gives no clamp limit is not clamped.
    if (layout.clampLimit != kNoClamp)
        clampOnChange(*box, layout.clampLimit);
    // After the clamp: the mark is taken from the text the clamp leaves.
    if (field)
        markRefusalsOnChange(*box, *field, layout.clampLimit);
    // Watched last, once its limit, clamp and mark are set up.
    m_edits->watch(box);
    return box;
}

void FrmEditor::buildPartyPanel(QWidget *panel, int i)
{
    // Member i's captions start at i × 14; each addRow takes the next one.
    int caption = i * kPartyCaptions;
    addRow(panel, caption++, i, 120, QStringLiteral("Name:"), 0, {{"txtName", 600, 1215, 5}});
    addRow(panel, caption++, i, 120, QStringLiteral("Level:"), 2280, {{"txtLevel", 2880, 975, 2}});
    addRow(panel, caption++, i, 120, QStringLiteral("Exp:"), 4320,
        {{"txtExp", 4800, 1455, -1, kSevenDigits}});
    addRow(panel, caption++, i, 600, QStringLiteral("H. Points:"), 0,
        {{"txtHPL", 720, 495, 3, kThreeDigits}, {"txtHPR", 1320, 495, 3, kThreeDigits}});
    addRow(panel, caption++, i, 600, QStringLiteral("M. Points:"), 2160,
        {{"txtMPL", 3000, 495, 3, kThreeDigits}, {"txtMPR", 3600, 495, 3, kThreeDigits}});
    addRow(panel, caption++, i, 600, QStringLiteral("Next Lvl:"), 4440,
        {{"txtNext", 5160, 1095, 9, kNineDigits}});
    addRow(panel, caption++, i, 1200, QStringLiteral("ATP:"), 0,
        {{"txtATPL", 480, 615, 3, kThreeDigits}, {"txtATPR", 1200, 615, 3, kThreeDigits}});
    addRow(panel, caption++, i, 1200, QStringLiteral("AGL:"), 2160,
        {{"txtAGLL", 2640, 615, 3, kThreeDigits}, {"txtAGLR", 3360, 615, 3, kThreeDigits}});
    addRow(panel, caption++, i, 1200, QStringLiteral("MGR:"), 4320,
        {{"txtMGRL", 4920, 615, 3}, {"txtMGRR", 5640, 615, 3}});
    addRow(panel, caption++, i, 1560, QStringLiteral("DFP:"), 0,
        {{"txtDFPL", 480, 615, 3, kThreeDigits}, {"txtDFPR", 1200, 615, 3, kThreeDigits}});
    addRow(panel, caption++, i, 1560, QStringLiteral("INT:"), 2160,
        {{"txtINTL", 2640, 615, 3}, {"txtINTR", 3360, 615, 3}});
    addRow(panel, caption++, i, 1920, QStringLiteral("STR:"), 0,
        {{"txtSTRL", 480, 615, 3, kThreeDigits}, {"txtSTRR", 1200, 615, 3, kThreeDigits}});
    addRow(panel, caption++, i, 1920, QStringLiteral("GUT:"), 2160,
        {{"txtGUTL", 2640, 615, 3, kThreeDigits}, {"txtGUTR", 3360, 615, 3, kThreeDigits}});

    // A check box in the look of a push button that stays down while checked.
    auto *spells = m_controls.make<QPushButton>(memberName(QStringLiteral("chkSpells"), i), panel);
    // Checkable, so it stays down while checked, like the check box it stands for.
    spells->setCheckable(true);
    m_edits->watch(spells);
    // Not an auto-default button.
    spells->setAutoDefault(false);
    spells->setIcon(QIcon(Pictures::spellFace()));
    spells->setIconSize(QSize(56, 9));
    spells->setGeometry(Twips::rect(4320, 1920, 975, 210));
    // The accessible name says whose spells the button holds, e.g. "Spells, " then the member's
    // name.
    spells->setAccessibleName(
        QStringLiteral("Spells, %1").arg(Process::partyMemberNames()[std::size_t(i)]));

    // IP comes after the spells button, which has no caption, so it takes the fourteenth caption,
    // i × 14 + 13.
    addRow(
        panel, caption++, i, 1920, QStringLiteral("IP:"), 5520, {{"txtIP", 5760, 495, 3, kByte}});
}

void FrmEditor::buildCapsuleMonsterPanel(QWidget *panel, int i)
{
    QLabel *title = addLabel(
        panel, memberName(QStringLiteral("Label1"), i), QStringLiteral("Capsule Monsters"));
    title->setFont(arial(12, true));
    title->setGeometry(Twips::rect(480, 0, 2070, 285));

    // Monster i's captions start after all the party captions, four per monster.
    int caption = kFirstCapsuleMonsterCaption + i * kCapsuleMonsterCaptions;
    addRow(panel, caption++, i, 480, QStringLiteral("Name:"), 0, {{"txtCName", 600, 2175, 5}});
    addRow(panel, caption++, i, 960, QStringLiteral("Level:"), 0,
        {{"txtCLevel", 600, 615, 2, kTwoDigits}});
    // The Class row has no boxes; its list is added below and made the caption's buddy by hand.
    addRow(panel, caption++, i, 960, QStringLiteral("Class:"), 1440, {});

    // A drop-down list: pick an item, no typing; no item at the start.
    const QString name = memberName(QStringLiteral("cboClass"), i);
    auto *classList = m_controls.make<QComboBox>(name, panel);
    classList->setEditable(false);
    m_edits->watch(classList);
    classList->addItems(classItems());
    // -1 leaves the list with no item chosen until a state is loaded.
    classList->setCurrentIndex(-1);
    classList->setGeometry(Twips::rect(1920, 960, 855, kBoxHeight));
    // Without a field in the table, the list gets neither accessible name nor tip.
    if (const Process::Field *field = m_fields.value(name)) {
        classList->setAccessibleName(field->displayName());
        classList->setToolTip(rangeTip(*field));
    }
    // caption has already moved past Class, so caption - 1 is the Class caption.
    m_controls.find<QLabel>(memberName(QStringLiteral("lblEditor"), caption - 1))
        ->setBuddy(classList);

    addRow(panel, caption++, i, 1440, QStringLiteral("Exp:"), 0,
        {{"txtCExp", 600, 2175, 6, kSevenDigits}});
}

void FrmEditor::buildCapsuleOrGeneralPanel(QWidget *panel, int tab)
{
    // Tab 0 is "Capsule M." and tab 1 is "General", in the order capsuleGeneralTabs gives them.
    if (tab == 0)
        buildActiveCapsulePanel(panel);
    else
        buildGeneralPanel(panel);
}

void FrmEditor::buildActiveCapsulePanel(QWidget *panel)
{
    int caption = kFirstActiveCapsuleCaption;
    // Member -1: these boxes exist once, so their names have no suffix.
    addRow(panel, caption++, -1, 0, QStringLiteral("Name:"), 0, {{"txtCCName", 600, 735, -1}},
        kLowBoxHeight);
    addRow(panel, caption++, -1, 0, QStringLiteral("Exp:"), 1440,
        {{"txtCCExp", 1800, 1095, -1, kSevenDigits}}, kLowBoxHeight);
    addRow(panel, caption++, -1, 360, QStringLiteral("H. Points:"), 0,
        {{"txtCCHP", 720, 735, -1, kThreeDigits}}, kLowBoxHeight);
    addRow(panel, caption++, -1, 360, QStringLiteral("Lvl:"), 1680,
        {{"txtCCLevel", 2040, 495, -1, kTwoDigits}}, kLowBoxHeight);
    addRow(panel, caption++, -1, 720, QStringLiteral("ATP:"), 0,
        {{"txtATP", 480, 375, 3, kThreeDigits}});
    addRow(panel, caption++, -1, 720, QStringLiteral("AGL:"), 960,
        {{"txtAGL", 1440, 375, 3, kThreeDigits}});
    addRow(panel, caption++, -1, 720, QStringLiteral("MGR:"), 1920, {{"txtMGR", 2400, 375, 3}});
    addRow(panel, caption++, -1, 1080, QStringLiteral("DFP:"), 0,
        {{"txtDFP", 480, 375, 3, kThreeDigits}});
    addRow(panel, caption++, -1, 1080, QStringLiteral("INT:"), 960, {{"txtINT", 1440, 375, 3}});
    addRow(panel, caption++, -1, 1440, QStringLiteral("STR:"), 0,
        {{"txtSTR", 480, 375, 3, kThreeDigits}});
    addRow(panel, caption++, -1, 1440, QStringLiteral("GUT:"), 960,
        {{"txtGUT", 1440, 375, 3, kThreeDigits}});
}

void FrmEditor::buildGeneralPanel(QWidget *panel)
{
    // The General captions start right after the eleven of the active capsule panel.
    int caption = kFirstGeneralCaption;
    addRow(panel, caption++, -1, 0, QStringLiteral("Gold Pieces:"), 0,
        {{"txtGP", 1080, 1575, 7, kSevenDigits}});
    addRow(panel, caption++, -1, 480, QStringLiteral("Casino Coins:"), 0,
        {{"txtCoins", 1080, 1575, -1, kSevenDigits}});

    const QString warpText = QStringLiteral("Enable all the towns when using the Warp Spell");
    QLabel *warpLabel = addLabel(panel, QStringLiteral("Label2"), warpText);
    warpLabel->setWordWrap(true);
    warpLabel->setGeometry(Twips::rect(0, 1320, 2535, 495));

    // No caption of its own: it stands on the label's second line.
    auto *warp = m_controls.make<QCheckBox>(QStringLiteral("chkWarp"), panel);
    // Placed on the warp label's second line, at 1080 twips across.
    warp->setGeometry(Twips::rect(1080, 1500, 255, 255));
    m_edits->watch(warp);
    warp->setAccessibleName(warpText);
    // The label's buddy, since the check box has no text of its own.
    warpLabel->setBuddy(warp);
}

// Clamped boxes called by name -----------------------------------------------

QLineEdit &FrmEditor::box(const QString &objectName) const
{
    auto *found = m_controls.find<QLineEdit>(objectName);
    // A debug build stops here, printing the name that was not found.
    Q_ASSERT_X(found != nullptr, "FrmEditor::box", qPrintable(objectName));
    return *found;
}

void FrmEditor::txtHPL_Change(int index)
{
    // Clamps member index's left HP box by its name, e.g. "txtHPL_0".
    clampNow(box(memberName(QStringLiteral("txtHPL"), index)));
}

void FrmEditor::txtGP_Change()
{
    clampNow(box(QStringLiteral("txtGP")));
}

// File menu ----------------------------------------------------------------

QString FrmEditor::noBackupTitle()
{
    return QStringLiteral("Save without a backup?");
}

void FrmEditor::mnuFileOpen_Click()
{
    // exec gives false on Cancel; the chosen name is only taken as the open file once it has
    // loaded.
    if (OSdlg.exec(this))
        openChosenFile(OSdlg.chosenFileName());
}

void FrmEditor::openChosenFile(const QString &fileName)
{
    // Unsaved edits may be saved first, to the file open now, not the one just chosen; if the user
    // cancels or that save fails, nothing opens.
    if (!m_edits->mayLoseEdits(Common::UnsavedEdits::Leaving::OpeningAnother,
            [this] { return SaveState(OSdlg.fileName()); })) {
        return;
    }
    // A failed load leaves the old name in OSdlg, so Save still writes to the file loaded before.
    if (LoadState(fileName))
        OSdlg.setFileName(fileName);
}

void FrmEditor::mnuFileSave_Click()
{
    // With no file opened yet the name is empty and SaveState returns false at once.
    SaveState(OSdlg.fileName());
}

bool FrmEditor::LoadState(const QString &fileName)
{
    // Nothing to load; no message is shown.
    if (fileName.isEmpty())
        return false;
    QString error;
    {
        // The busy cursor ends with this block, before any warning appears.
        const Common::BusyCursor busy;
        // Process works on the state only once every panel is built.
        buildAllPanels();
        error = Process::LoadState(fileName, m_stateView);
    }
    if (!error.isEmpty()) {
        Common::MessageBox::fileWarning(this, Common::MessageBox::FileCommand::Open, error);
        return false;
    }
    // A new file starts the backup bookkeeping over, and m_edits records it as the current file.
    m_backups.startOver();
    m_edits->setCurrentFile(fileName);
    return true;
}

bool FrmEditor::SaveState(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    QString error;
    // Set by beforeWrite, so a user's No can be told apart from a failed save, which comes back as
    // an error.
    bool declined = false;
    {
        const Common::BusyCursor busy;
        buildAllPanels();
        // Every check of the save has passed when this is called.
        const auto beforeWrite = [this, &fileName, &declined](const QByteArray &original) {
            // m_backups may ask the user, through a message box, whether to write without a
            // backup; false means the user declined.
            declined = !m_backups.beforeSave(fileName, original, [this](const QString &question) {
                return Common::MessageBox::question(this, noBackupTitle(), question);
            });
            // Returning false stops Process::SaveState before it writes.
            return !declined;
        };
        error = Process::SaveState(fileName, m_stateView, beforeWrite);
    }
    // An error is reported before declined is checked, so a failed save shows its warning.
    if (!error.isEmpty()) {
        Common::MessageBox::fileWarning(this, Common::MessageBox::FileCommand::Save, error);
        return false;
    }
    if (declined)
        return false; // the user chose not to save without a backup
    // Only a written save reaches m_backups.afterSave and marks the file current.
    m_backups.afterSave();
    m_edits->setCurrentFile(fileName);
    return true;
}

void FrmEditor::mnuFileExit_Click()
{
    // close() runs closeEvent; the application quits only if the window was allowed to close.
    if (close())
        QCoreApplication::quit();
}

void FrmEditor::closeEvent(QCloseEvent *event)
{
    // Closing asks about unsaved edits the same way as opening another file; saving writes to the
    // file open now.
    if (m_edits->mayLoseEdits(Common::UnsavedEdits::Leaving::Closing,
            [this] { return SaveState(OSdlg.fileName()); })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FrmEditor::mnuFileAbout_Click()
{
    FrmAbout::showModalFor(this);
}

} // namespace Vessivar
