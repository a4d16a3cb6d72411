#include "frm_editor.h"

#include "clamp_text.h"
#include "field_table.h"
#include "frm_about.h"
#include "image_list.h"
#include "message_box.h"
#include "state_process.h"
#include "tab_strip.h"
#include "twips.h"
#include "typed_length.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

// The layout of the window, in twips.
constexpr int kClientWidth = 6840;
constexpr int kClientHeight = 5640;
constexpr int kBoxHeight = 315;
constexpr int kLowBoxHeight = 255;
constexpr int kCaptionHeight = 210;

struct StripLayout {
    int left, top, width, height;
    int panelLeft, panelTop, panelWidth, panelHeight;
};
constexpr StripLayout kPartyStrip {120, 120, 6615, 2895, 240, 600, 6375, 2295};
constexpr StripLayout kCapsuleGeneralStrip {120, 3120, 3135, 2415, 240, 3600, 2895, 1815};
constexpr StripLayout kCapsuleMonsterStrip {3600, 3120, 3135, 2415, 3720, 3600, 2895, 1815};

// Where the captions of each kind of panel start in the label array lblEditor:
// the party member panels in tab order, fourteen captions each, then the
// capsule monster panels, four each, then "Capsule M." and "General".
constexpr int kPartyCaptions = 14;
constexpr int kCapsuleMonsterCaptions = 4;
constexpr int kFirstCapsuleMonsterCaption = FrmEditor::kPartyMembers * kPartyCaptions;
constexpr int kFirstActiveCapsuleCaption
    = kFirstCapsuleMonsterCaption + FrmEditor::kCapsuleMonsters * kCapsuleMonsterCaptions;
constexpr int kFirstGeneralCaption = kFirstActiveCapsuleCaption + 11;

// The class lists' items. The first two characters of each are the class
// value it stands for, which is how a save reads them back.
const QStringList &classItems()
{
    static const QStringList items = {QStringLiteral("0-   No M."), QStringLiteral("1-   Lvl 1"),
        QStringLiteral("2-   Lvl 2"), QStringLiteral("3-   Lvl 3"), QStringLiteral("4-   Lvl 4"),
        QStringLiteral("5-   All"), QStringLiteral("12- Lvl 5!")};
    return items;
}

QFont arial(qreal pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QString memberName(const QString &name, int member)
{
    return member < 0 ? name : QStringLiteral("%1_%2").arg(name).arg(member);
}

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget *addPanel(QWidget *parent, const QString &name, const StripLayout &strip)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    panel->setGeometry(
        Twips::rect(strip.panelLeft, strip.panelTop, strip.panelWidth, strip.panelHeight));
    return panel;
}

TabStrip *addStrip(
    QWidget *parent, const QString &name, const StripLayout &layout, const QStringList &tabs)
{
    auto *strip = new TabStrip(parent);
    strip->setObjectName(name);
    strip->setGeometry(Twips::rect(layout.left, layout.top, layout.width, layout.height));
    for (const QString &tab : tabs)
        strip->addTab(tab);
    strip->setAccessibleName(name);
    return strip;
}

// The busy pointer while a file is read or written, restored on every path.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

const QString &FrmEditor::caption()
{
    static const QString text = QStringLiteral("Tarnveil Saved State Editor v1.0");
    return text;
}

FrmEditor::FrmEditor(QWidget *parent)
    : QMainWindow(parent)
    , m_stateView(this)
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(caption());
    setWindowIcon(Pictures::windowIcon());
    setFont(arial(8.25));

    for (const Process::Field &field : Process::stateFields())
        m_accessibleNames.insert(field.objectName(), field.displayName());

    buildMenus();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(Twips::toPixels(kClientWidth), Twips::toPixels(kClientHeight));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildStrips(client);

    // Centred on the screen.
    adjustSize();
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - rect().center());
}

void FrmEditor::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *open = file->addAction(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    open->setShortcut(QKeySequence::Open);
    QAction *save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("mnuFileSave"));
    save->setShortcut(QKeySequence::Save);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep"));
    QAction *exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // The two items under Help keep the File prefix in their names.
    help->addAction(QStringLiteral("&Help"))->setObjectName(QStringLiteral("mnuFileHelp"));
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep"));
    QAction *about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuFileAbout"));

    connect(open, &QAction::triggered, this, &FrmEditor::mnuFileOpen_Click);
    connect(save, &QAction::triggered, this, &FrmEditor::mnuFileSave_Click);
    connect(exit, &QAction::triggered, this, &FrmEditor::mnuFileExit_Click);
    connect(about, &QAction::triggered, this, &FrmEditor::mnuFileAbout_Click);
}

void FrmEditor::buildStrips(QWidget *client)
{
    QStringList partyTabs;
    for (const QString &name : Process::partyMemberNames())
        partyTabs << name;
    m_tbsOptions = addStrip(client, QStringLiteral("tbsOptions"), kPartyStrip, partyTabs);
    m_tbsOptions->setIconSize(QSize(16, 18));
    for (int tab = 0; tab < m_tbsOptions->count(); ++tab)
        m_tbsOptions->setTabIcon(tab, QIcon(Pictures::imageList1(Pictures::partyTabPicture(tab))));
    for (int i = 0; i < kPartyMembers; ++i) {
        QWidget *panel = addPanel(client, memberName(QStringLiteral("picOptions"), i), kPartyStrip);
        m_picOptions[std::size_t(i)] = panel;
        m_unbuiltPanels.insert(panel, [this, i](QWidget *p) { buildPartyPanel(p, i); });
    }

    m_tabOptions3 = addStrip(client, QStringLiteral("tabOptions3"), kCapsuleGeneralStrip,
        {QStringLiteral("Capsule M."), QStringLiteral("General")});
    for (int i = 0; i < 2; ++i) {
        m_picOptions3[std::size_t(i)]
            = addPanel(client, memberName(QStringLiteral("picOptions3"), i), kCapsuleGeneralStrip);
    }
    m_unbuiltPanels.insert(m_picOptions3[0], [this](QWidget *p) { buildActiveCapsulePanel(p); });
    m_unbuiltPanels.insert(m_picOptions3[1], [this](QWidget *p) { buildGeneralPanel(p); });

    QStringList monsterTabs;
    for (int i = 0; i < kCapsuleMonsters; ++i)
        monsterTabs << QStringLiteral("#%1").arg(i + 1);
    m_tabOptions2
        = addStrip(client, QStringLiteral("tabOptions2"), kCapsuleMonsterStrip, monsterTabs);
    for (int i = 0; i < kCapsuleMonsters; ++i) {
        QWidget *panel
            = addPanel(client, memberName(QStringLiteral("picOptions2"), i), kCapsuleMonsterStrip);
        m_picOptions2[std::size_t(i)] = panel;
        m_unbuiltPanels.insert(panel, [this, i](QWidget *p) { buildCapsuleMonsterPanel(p, i); });
    }

    // Only the panels in front are seen as the window opens; building the
    // thirteen behind them (nearly 300 controls) is left until they are
    // needed, which keeps the window's start quick.
    buildPanelControls(m_picOptions[0]);
    buildPanelControls(m_picOptions3[0]);
    buildPanelControls(m_picOptions2[0]);
    restoreTabOrder();

    // As the window opens, every panel stands at its home place, enabled,
    // and panel 0 of each strip in front of the others.
    m_picOptions[0]->raise();
    m_picOptions3[0]->raise();
    m_picOptions2[0]->raise();

    connect(m_tbsOptions, &QTabBar::currentChanged, this, &FrmEditor::tbsOptions_Click);
    connect(m_tabOptions3, &QTabBar::currentChanged, this, &FrmEditor::tabOptions3_Click);
    connect(m_tabOptions2, &QTabBar::currentChanged, this, &FrmEditor::tabOptions2_Click);
    // A click on the tab that is already selected changes nothing in the
    // strip, but shows that tab's panel all the same.
    connect(m_tbsOptions, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0 && tab == m_tbsOptions->currentIndex())
            tbsOptions_Click();
    });
    connect(m_tabOptions3, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0 && tab == m_tabOptions3->currentIndex())
            tabOptions3_Click();
    });
    connect(m_tabOptions2, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0 && tab == m_tabOptions2->currentIndex())
            tabOptions2_Click();
    });
    connect(m_tbsOptions, &TabStrip::keyDown, this, &FrmEditor::tbsOptions_KeyDown);
    connect(m_tabOptions3, &TabStrip::keyDown, this, &FrmEditor::tabOptions3_KeyDown);
    connect(m_tabOptions2, &TabStrip::keyDown, this, &FrmEditor::tabOptions2_KeyDown);
}

bool FrmEditor::isPanelBuilt(const QWidget *panel) const
{
    return !m_unbuiltPanels.contains(panel);
}

void FrmEditor::buildPanel(QWidget *panel)
{
    if (buildPanelControls(panel))
        restoreTabOrder();
}

void FrmEditor::buildAllPanels()
{
    if (m_unbuiltPanels.isEmpty())
        return;
    for (QWidget *panel : m_picOptions)
        buildPanelControls(panel);
    for (QWidget *panel : m_picOptions3)
        buildPanelControls(panel);
    for (QWidget *panel : m_picOptions2)
        buildPanelControls(panel);
    restoreTabOrder();
}

bool FrmEditor::buildPanelControls(QWidget *panel)
{
    const std::function<void(QWidget *)> build = m_unbuiltPanels.take(panel);
    if (!build)
        return false;
    build(panel);
    connectChangeHandlers(*panel);
    // Controls made on a panel that is already on screen stay hidden until
    // they are shown.
    if (panel->isVisible()) {
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->show();
    }
    return true;
}

void FrmEditor::restoreTabOrder()
{
    // Tab walks each strip and then its panels' controls in the order of the
    // window's layout, whatever order the panels were built in.
    QWidget *previous = nullptr;
    const auto append = [&previous](QWidget *widget) {
        if (widget->focusPolicy() == Qt::NoFocus)
            return;
        if (previous != nullptr)
            setTabOrder(previous, widget);
        previous = widget;
    };
    const auto appendStrip = [&append](QWidget *strip, std::span<QWidget *const> panels) {
        append(strip);
        for (QWidget *panel : panels) {
            for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                append(control);
        }
    };
    appendStrip(m_tbsOptions, m_picOptions);
    appendStrip(m_tabOptions3, m_picOptions3);
    appendStrip(m_tabOptions2, m_picOptions2);
}

void FrmEditor::addRow(QWidget *panel, int labelIndex, int member, int top, const QString &caption,
    int labelLeft, std::initializer_list<BoxLayout> boxes, int boxHeight)
{
    QLabel *label = addLabel(panel, memberName(QStringLiteral("lblEditor"), labelIndex), caption);
    // Sized to its text.
    label->setGeometry(Twips::toPixels(labelLeft), Twips::toPixels(top), label->sizeHint().width(),
        Twips::toPixels(kCaptionHeight));
    for (const BoxLayout &layout : boxes) {
        QLineEdit *box = addTextBox(panel, QString::fromLatin1(layout.name), member,
            Twips::rect(layout.left, top, layout.width, boxHeight), layout.maxLength);
        if (label->buddy() == nullptr)
            label->setBuddy(box);
    }
}

QLineEdit *FrmEditor::addTextBox(
    QWidget *panel, const QString &name, int member, const QRect &geometry, int maxLength)
{
    auto *box = new QLineEdit(panel);
    const QString objectName = memberName(name, member);
    box->setObjectName(objectName);
    box->setGeometry(geometry);
    box->setAccessibleName(m_accessibleNames.value(objectName, objectName));
    setTypedLengthLimit(*box, maxLength);
    m_textBoxes.insert(objectName, box);
    return box;
}

void FrmEditor::buildPartyPanel(QWidget *panel, int i)
{
    int caption = i * kPartyCaptions;
    addRow(panel, caption++, i, 120, QStringLiteral("Name:"), 0, {{"txtName", 600, 1215, 5}});
    addRow(panel, caption++, i, 120, QStringLiteral("Level:"), 2280, {{"txtLevel", 2880, 975, 2}});
    addRow(panel, caption++, i, 120, QStringLiteral("Exp:"), 4320, {{"txtExp", 4800, 1455, -1}});
    addRow(panel, caption++, i, 600, QStringLiteral("H. Points:"), 0,
        {{"txtHPL", 720, 495, 3}, {"txtHPR", 1320, 495, 3}});
    addRow(panel, caption++, i, 600, QStringLiteral("M. Points:"), 2160,
        {{"txtMPL", 3000, 495, 3}, {"txtMPR", 3600, 495, 3}});
    addRow(
        panel, caption++, i, 600, QStringLiteral("Next Lvl:"), 4440, {{"txtNext", 5160, 1095, 9}});
    addRow(panel, caption++, i, 1200, QStringLiteral("ATP:"), 0,
        {{"txtATPL", 480, 615, 3}, {"txtATPR", 1200, 615, 3}});
    addRow(panel, caption++, i, 1200, QStringLiteral("AGL:"), 2160,
        {{"txtAGLL", 2640, 615, 3}, {"txtAGLR", 3360, 615, 3}});
    addRow(panel, caption++, i, 1200, QStringLiteral("MGR:"), 4320,
        {{"txtMGRL", 4920, 615, 3}, {"txtMGRR", 5640, 615, 3}});
    addRow(panel, caption++, i, 1560, QStringLiteral("DFP:"), 0,
        {{"txtDFPL", 480, 615, 3}, {"txtDFPR", 1200, 615, 3}});
    addRow(panel, caption++, i, 1560, QStringLiteral("INT:"), 2160,
        {{"txtINTL", 2640, 615, 3}, {"txtINTR", 3360, 615, 3}});
    addRow(panel, caption++, i, 1920, QStringLiteral("STR:"), 0,
        {{"txtSTRL", 480, 615, 3}, {"txtSTRR", 1200, 615, 3}});
    addRow(panel, caption++, i, 1920, QStringLiteral("GUT:"), 2160,
        {{"txtGUTL", 2640, 615, 3}, {"txtGUTR", 3360, 615, 3}});

    // A check box in the look of a push button that stays down while checked.
    auto *spells = new QPushButton(panel);
    spells->setObjectName(memberName(QStringLiteral("chkSpells"), i));
    spells->setCheckable(true);
    spells->setAutoDefault(false);
    spells->setIcon(QIcon(Pictures::spellFace()));
    spells->setIconSize(QSize(56, 9));
    spells->setGeometry(Twips::rect(4320, 1920, 975, 210));
    spells->setAccessibleName(
        QStringLiteral("Spells, %1").arg(Process::partyMemberNames()[std::size_t(i)]));

    addRow(panel, caption++, i, 1920, QStringLiteral("IP:"), 5520, {{"txtIP", 5760, 495, 3}});
}

void FrmEditor::buildCapsuleMonsterPanel(QWidget *panel, int i)
{
    QLabel *title = addLabel(
        panel, memberName(QStringLiteral("Label1"), i), QStringLiteral("Capsule Monsters"));
    title->setFont(arial(12, true));
    title->setGeometry(Twips::rect(480, 0, 2070, 285));

    int caption = kFirstCapsuleMonsterCaption + i * kCapsuleMonsterCaptions;
    addRow(panel, caption++, i, 480, QStringLiteral("Name:"), 0, {{"txtCName", 600, 2175, 5}});
    addRow(panel, caption++, i, 960, QStringLiteral("Level:"), 0, {{"txtCLevel", 600, 615, 2}});
    addRow(panel, caption++, i, 960, QStringLiteral("Class:"), 1440, {});

    // A drop-down list: pick an item, no typing; no item at the start.
    auto *classList = new QComboBox(panel);
    const QString name = memberName(QStringLiteral("cboClass"), i);
    classList->setObjectName(name);
    classList->setEditable(false);
    classList->addItems(classItems());
    classList->setCurrentIndex(-1);
    classList->setGeometry(Twips::rect(1920, 960, 855, kBoxHeight));
    classList->setAccessibleName(m_accessibleNames.value(name, name));
    panel->findChild<QLabel *>(memberName(QStringLiteral("lblEditor"), caption - 1))
        ->setBuddy(classList);

    addRow(panel, caption++, i, 1440, QStringLiteral("Exp:"), 0, {{"txtCExp", 600, 2175, 6}});
}

void FrmEditor::buildActiveCapsulePanel(QWidget *panel)
{
    int caption = kFirstActiveCapsuleCaption;
    addRow(panel, caption++, -1, 0, QStringLiteral("Name:"), 0, {{"txtCCName", 600, 735, -1}},
        kLowBoxHeight);
    addRow(panel, caption++, -1, 0, QStringLiteral("Exp:"), 1440, {{"txtCCExp", 1800, 1095, -1}},
        kLowBoxHeight);
    addRow(panel, caption++, -1, 360, QStringLiteral("H. Points:"), 0, {{"txtCCHP", 720, 735, -1}},
        kLowBoxHeight);
    addRow(panel, caption++, -1, 360, QStringLiteral("Lvl:"), 1680, {{"txtCCLevel", 2040, 495, -1}},
        kLowBoxHeight);
    addRow(panel, caption++, -1, 720, QStringLiteral("ATP:"), 0, {{"txtATP", 480, 375, 3}});
    addRow(panel, caption++, -1, 720, QStringLiteral("AGL:"), 960, {{"txtAGL", 1440, 375, 3}});
    addRow(panel, caption++, -1, 720, QStringLiteral("MGR:"), 1920, {{"txtMGR", 2400, 375, 3}});
    addRow(panel, caption++, -1, 1080, QStringLiteral("DFP:"), 0, {{"txtDFP", 480, 375, 3}});
    addRow(panel, caption++, -1, 1080, QStringLiteral("INT:"), 960, {{"txtINT", 1440, 375, 3}});
    addRow(panel, caption++, -1, 1440, QStringLiteral("STR:"), 0, {{"txtSTR", 480, 375, 3}});
    addRow(panel, caption++, -1, 1440, QStringLiteral("GUT:"), 960, {{"txtGUT", 1440, 375, 3}});
}

void FrmEditor::buildGeneralPanel(QWidget *panel)
{
    int caption = kFirstGeneralCaption;
    addRow(panel, caption++, -1, 0, QStringLiteral("Gold Pieces:"), 0, {{"txtGP", 1080, 1575, 7}});
    addRow(panel, caption++, -1, 480, QStringLiteral("Casino Coins:"), 0,
        {{"txtCoins", 1080, 1575, -1}});

    const QString warpText = QStringLiteral("Enable all the towns when using the Warp Spell");
    QLabel *warpLabel = addLabel(panel, QStringLiteral("Label2"), warpText);
    warpLabel->setWordWrap(true);
    warpLabel->setGeometry(Twips::rect(0, 1320, 2535, 495));

    // No caption of its own: it stands on the label's second line.
    auto *warp = new QCheckBox(panel);
    warp->setObjectName(QStringLiteral("chkWarp"));
    warp->setGeometry(Twips::rect(1080, 1500, 255, 255));
    warp->setAccessibleName(warpText);
    warpLabel->setBuddy(warp);
}

void FrmEditor::connectChangeHandlers(const QWidget &panel)
{
    // The boxes of the panel just built; the others are connected when their
    // panels are. Both kinds of box array, party members' and capsule
    // monsters', have seven members.
    static_assert(kPartyMembers == kCapsuleMonsters);
    const auto onPanel = [this, &panel](const QString &name) {
        QLineEdit *box = m_textBoxes.value(name, nullptr);
        return box != nullptr && box->parentWidget() == &panel ? box : nullptr;
    };
    const auto forMembers = [this, &onPanel](const char *name, void (FrmEditor::*handler)(int)) {
        for (int i = 0; i < kPartyMembers; ++i) {
            if (QLineEdit *box = onPanel(memberName(QString::fromLatin1(name), i))) {
                connect(box, &QLineEdit::textChanged, this,
                    [this, handler, i] { (this->*handler)(i); });
            }
        }
    };
    const auto forSingle = [this, &onPanel](const char *name, void (FrmEditor::*handler)()) {
        if (QLineEdit *box = onPanel(QString::fromLatin1(name)))
            connect(box, &QLineEdit::textChanged, this, handler);
    };

    forMembers("txtExp", &FrmEditor::txtExp_Change);
    forMembers("txtHPL", &FrmEditor::txtHPL_Change);
    forMembers("txtHPR", &FrmEditor::txtHPR_Change);
    forMembers("txtMPL", &FrmEditor::txtMPL_Change);
    forMembers("txtMPR", &FrmEditor::txtMPR_Change);
    forMembers("txtNext", &FrmEditor::txtNext_Change);
    forMembers("txtATPL", &FrmEditor::txtATPL_Change);
    forMembers("txtATPR", &FrmEditor::txtATPR_Change);
    forMembers("txtDFPL", &FrmEditor::txtDFPL_Change);
    forMembers("txtDFPR", &FrmEditor::txtDFPR_Change);
    forMembers("txtSTRL", &FrmEditor::txtSTRL_Change);
    forMembers("txtSTRR", &FrmEditor::txtSTRR_Change);
    forMembers("txtAGLL", &FrmEditor::txtAGLL_Change);
    forMembers("txtAGLR", &FrmEditor::txtAGLR_Change);
    forMembers("txtGUTL", &FrmEditor::txtGUTL_Change);
    forMembers("txtGUTR", &FrmEditor::txtGUTR_Change);
    forMembers("txtIP", &FrmEditor::txtIP_Change);
    forMembers("txtCLevel", &FrmEditor::txtCLevel_Change);
    forMembers("txtCExp", &FrmEditor::txtCExp_Change);
    forSingle("txtCCLevel", &FrmEditor::txtCCLevel_Change);
    forSingle("txtCCHP", &FrmEditor::txtCCHP_Change);
    forSingle("txtCCExp", &FrmEditor::txtCCExp_Change);
    forSingle("txtATP", &FrmEditor::txtATP_Change);
    forSingle("txtDFP", &FrmEditor::txtDFP_Change);
    forSingle("txtSTR", &FrmEditor::txtSTR_Change);
    forSingle("txtAGL", &FrmEditor::txtAGL_Change);
    forSingle("txtGUT", &FrmEditor::txtGUT_Change);
    forSingle("txtGP", &FrmEditor::txtGP_Change);
    forSingle("txtCoins", &FrmEditor::txtCoins_Change);
}

QLineEdit &FrmEditor::member(const QString &name, int index) const
{
    QLineEdit *box = m_textBoxes.value(memberName(name, index), nullptr);
    Q_ASSERT(box != nullptr);
    return *box;
}

QLineEdit &FrmEditor::single(const QString &name) const
{
    QLineEdit *box = m_textBoxes.value(name, nullptr);
    Q_ASSERT(box != nullptr);
    return *box;
}

// File menu ----------------------------------------------------------------

void FrmEditor::mnuFileOpen_Click()
{
    if (!OSdlg.exec(this))
        return;
    // Only a file that loaded becomes the one Save writes to.
    const QString chosen = OSdlg.chosenFileName();
    if (LoadState(chosen))
        OSdlg.setFileName(chosen);
}

void FrmEditor::mnuFileSave_Click()
{
    SaveState(OSdlg.fileName());
}

bool FrmEditor::LoadState(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    QString error;
    {
        const BusyCursor busy;
        buildAllPanels();
        error = Process::LoadState(fileName, m_stateView);
    }
    if (!error.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Could not open the saved state"), error);
        return false;
    }
    return true;
}

bool FrmEditor::SaveState(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    QString error;
    {
        const BusyCursor busy;
        buildAllPanels();
        error = Process::SaveState(fileName, m_stateView);
    }
    if (!error.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Could not save the saved state"), error);
        return false;
    }
    return true;
}

void FrmEditor::mnuFileExit_Click()
{
    // No question about unsaved values: they are dropped.
    close();
    QCoreApplication::quit();
}

void FrmEditor::mnuFileAbout_Click()
{
    FrmAbout::showModalFor(this);
}

// Tab strips ---------------------------------------------------------------

void FrmEditor::tbsOptions_Click()
{
    buildSelectedPanel(*m_tbsOptions, m_picOptions);
    switchPanels(*m_tbsOptions, m_picOptions, kPartyStrip.panelLeft);
}

void FrmEditor::tabOptions2_Click()
{
    buildSelectedPanel(*m_tabOptions2, m_picOptions2);
    switchPanels(*m_tabOptions2, m_picOptions2, kCapsuleMonsterStrip.panelLeft);
}

void FrmEditor::tabOptions3_Click()
{
    buildSelectedPanel(*m_tabOptions3, m_picOptions3);
    switchPanels(*m_tabOptions3, m_picOptions3, kCapsuleGeneralStrip.panelLeft);
}

void FrmEditor::buildSelectedPanel(const QTabBar &strip, std::span<QWidget *const> panels)
{
    const int selected = strip.currentIndex();
    if (selected >= 0 && selected < static_cast<int>(panels.size()))
        buildPanel(panels[static_cast<std::size_t>(selected)]);
}

void FrmEditor::tbsOptions_KeyDown(qint16 &keyCode, qint16 &shift)
{
    selectNextTabOnCtrlTab(*m_tbsOptions, keyCode, shift);
}

void FrmEditor::tabOptions2_KeyDown(qint16 &keyCode, qint16 &shift)
{
    selectNextTabOnCtrlTab(*m_tabOptions2, keyCode, shift);
}

void FrmEditor::tabOptions3_KeyDown(qint16 &keyCode, qint16 &shift)
{
    selectNextTabOnCtrlTab(*m_tabOptions3, keyCode, shift);
}

bool FrmEditor::isOnHiddenPanel(const QWidget *widget) const
{
    const auto hidden = [widget](const QTabBar *strip, auto &panels) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            if (static_cast<int>(i) != strip->currentIndex() && panels[i]->isAncestorOf(widget))
                return true;
        }
        return false;
    };
    return hidden(m_tbsOptions, m_picOptions) || hidden(m_tabOptions3, m_picOptions3)
        || hidden(m_tabOptions2, m_picOptions2);
}

bool FrmEditor::focusNextPrevChild(bool next)
{
    // Before the first switch, the panels behind each strip's first panel are
    // still enabled, only covered; Tab and Shift+Tab pass over their controls
    // as over those of panels that a switch has disabled.
    QWidget *start = focusWidget() ? focusWidget() : this;
    QWidget *candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate->window() == this && candidate->isEnabled() && candidate->isVisible()
            && (candidate->focusPolicy() & Qt::TabFocus) && candidate->focusProxy() == nullptr
            && !isOnHiddenPanel(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != start);
    return false;
}

// Clamped boxes --------------------------------------------------------------

void FrmEditor::txtExp_Change(int index)
{
    ClampText(member(QStringLiteral("txtExp"), index), 9999999);
}
void FrmEditor::txtHPL_Change(int index)
{
    ClampText(member(QStringLiteral("txtHPL"), index), 999);
}
void FrmEditor::txtHPR_Change(int index)
{
    ClampText(member(QStringLiteral("txtHPR"), index), 999);
}
void FrmEditor::txtMPL_Change(int index)
{
    ClampText(member(QStringLiteral("txtMPL"), index), 999);
}
void FrmEditor::txtMPR_Change(int index)
{
    ClampText(member(QStringLiteral("txtMPR"), index), 999);
}
void FrmEditor::txtNext_Change(int index)
{
    ClampText(member(QStringLiteral("txtNext"), index), 999999999);
}
void FrmEditor::txtATPL_Change(int index)
{
    ClampText(member(QStringLiteral("txtATPL"), index), 999);
}
void FrmEditor::txtATPR_Change(int index)
{
    ClampText(member(QStringLiteral("txtATPR"), index), 999);
}
void FrmEditor::txtDFPL_Change(int index)
{
    ClampText(member(QStringLiteral("txtDFPL"), index), 999);
}
void FrmEditor::txtDFPR_Change(int index)
{
    ClampText(member(QStringLiteral("txtDFPR"), index), 999);
}
void FrmEditor::txtSTRL_Change(int index)
{
    ClampText(member(QStringLiteral("txtSTRL"), index), 999);
}
void FrmEditor::txtSTRR_Change(int index)
{
    ClampText(member(QStringLiteral("txtSTRR"), index), 999);
}
void FrmEditor::txtAGLL_Change(int index)
{
    ClampText(member(QStringLiteral("txtAGLL"), index), 999);
}
void FrmEditor::txtAGLR_Change(int index)
{
    ClampText(member(QStringLiteral("txtAGLR"), index), 999);
}
void FrmEditor::txtGUTL_Change(int index)
{
    ClampText(member(QStringLiteral("txtGUTL"), index), 999);
}
void FrmEditor::txtGUTR_Change(int index)
{
    ClampText(member(QStringLiteral("txtGUTR"), index), 999);
}
void FrmEditor::txtIP_Change(int index)
{
    ClampText(member(QStringLiteral("txtIP"), index), 255);
}
void FrmEditor::txtCLevel_Change(int index)
{
    ClampText(member(QStringLiteral("txtCLevel"), index), 99);
}
void FrmEditor::txtCExp_Change(int index)
{
    ClampText(member(QStringLiteral("txtCExp"), index), 9999999);
}
void FrmEditor::txtCCLevel_Change()
{
    ClampText(single(QStringLiteral("txtCCLevel")), 99);
}
void FrmEditor::txtCCHP_Change()
{
    ClampText(single(QStringLiteral("txtCCHP")), 999);
}
void FrmEditor::txtCCExp_Change()
{
    ClampText(single(QStringLiteral("txtCCExp")), 9999999);
}
void FrmEditor::txtATP_Change()
{
    ClampText(single(QStringLiteral("txtATP")), 999);
}
void FrmEditor::txtDFP_Change()
{
    ClampText(single(QStringLiteral("txtDFP")), 999);
}
void FrmEditor::txtSTR_Change()
{
    ClampText(single(QStringLiteral("txtSTR")), 999);
}
void FrmEditor::txtAGL_Change()
{
    ClampText(single(QStringLiteral("txtAGL")), 999);
}
void FrmEditor::txtGUT_Change()
{
    ClampText(single(QStringLiteral("txtGUT")), 999);
}
void FrmEditor::txtGP_Change()
{
    ClampText(single(QStringLiteral("txtGP")), 9999999);
}
void FrmEditor::txtCoins_Change()
{
    ClampText(single(QStringLiteral("txtCoins")), 9999999);
}
