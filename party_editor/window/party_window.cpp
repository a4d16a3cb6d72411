/*
 * Builds the party editor's window: a client area of fixed size holding three tab strips, the
 * menus, and panels that get their boxes, captions and buttons only when they are first needed.
 * Each strip keeps one built flag per tab. Selecting a tab, or calling buildAllPanels, runs the
 * strip's builder member function once for that panel, and the Tab order across every strip is
 * then rebuilt. The boxes come from m_boxes, which is also the state form. Captions are laid out
 * from the codec's field table.
 */
#include "party_editor/window/party_window.h"

#include "party_editor/state_codec/field_codec.h"
#include "party_editor/window/about_dialog.h"
#include "party_editor/window/image_list.h"

#include "common/core/control_names.h"
#include "common/core/twips.h"
#include "common/widgets/application_setup.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/fonts.h"
#include "common/widgets/menus.h"
#include "common/widgets/unsaved_edits.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <utility>

namespace Vessivar {
namespace {

namespace Twips = Common::Twips;

// The layout of the window, in twips.
constexpr int kClientWidth = 6840;
constexpr int kClientHeight = 5640;
// Every field caption has this height; its width comes from its text's size hint in addCaptions.
constexpr int kCaptionHeight = 210;

// The strips in the order of the window's layout, which is also its Tab order.
constexpr std::size_t kPartyStrip = 0;

QFont arial(qreal pointSize, bool bold = false)
{
    return Common::fontOf(QStringLiteral("Arial"), pointSize, bold);
}

// A control array member's objectName, made from the array's name and the member's index.
QString memberName(const QString &name, int member)
{
    return Common::indexedName(name, member);
}

// One tab per party member, in the order of Codec::partyMemberNames, so a tab's index is the
// member index its builder gets.
QStringList partyTabs()
{
    QStringList tabs;
    for (const QString &name : Codec::partyMemberNames())
        tabs << name;
    return tabs;
}

// Tab 0 is the active capsule monster and tab 1 the general fields; buildCapsuleOrGeneralPanel
// relies on this order.
QStringList capsuleGeneralTabs()
{
    return {QCoreApplication::translate("PartyWindow", "Capsule M."),
        QCoreApplication::translate("PartyWindow", "General")};
}

QStringList capsuleMonsterTabs()
{
    QStringList tabs;
    for (int i = 0; i < Codec::kCapsuleMonsters; ++i)
        tabs << QStringLiteral("#%1").arg(i + 1);
    return tabs;
}

// Tab 5 shows ImageList1 picture 8, the 16 x 18 one. A tab outside 0 to 6 gets picture 0, which is
// a null pixmap.
QPixmap partyTabPicture(int tab)
{
    return Pictures::imageList1(Pictures::partyTabPicture(tab));
}

} // namespace

QString PartyWindow::caption()
{
    return QCoreApplication::translate("PartyWindow", "Tarnveil Saved State Editor v1.0");
}

void PartyWindow::setUpApplication()
{
    Common::setUpApplication(
        {QStringLiteral("Vessivar"), QStringLiteral("org.example.tarnveil_tools.Vessivar")},
        Pictures::windowIcon());
}

QString PartyWindow::summary()
{
    return QCoreApplication::translate("PartyWindow",
        "Edits the party in a saved state of Tarnveil (ZSNES's or another "
        "emulator's), or in the game running in RetroArch or behind a usb2snes bridge.");
}

PartyWindow::PartyWindow(QWidget *parent)
    : Common::EditorWindow({Common::FileDialog::stateFilter(QCoreApplication::translate(
                                "PartyWindow", "Zsnes Saved States (*.zs*)")),
                               Codec::stateSize()},
        parent)
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(caption());
    setWindowIcon(Pictures::windowIcon());
    setFont(arial(8.25));
    // m_boxes is the state form, and the same object's makeBoxes gives each panel its boxes.
    setStateForm(&m_boxes);

    buildMenus();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    // The client has a fixed size and the layout is held to its size hint, so the window cannot be
    // resized and takes the client's size plus the menu bar.
    client->setFixedSize(Twips::toPixels(kClientWidth), Twips::toPixels(kClientHeight));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // One strip per Strip, in its order.
    m_strips.reserve(3);
    // Each strip gets its objectName, its panels' control array name, its own place and size, its
    // panels' place and size (all in twips), and its tab captions.
    addStrip(client,
        {"tbsOptions", "picOptions", {120, 120, 6615, 2895}, {240, 600, 6375, 2295}, partyTabs()},
        &PartyWindow::buildPartyPanel);
    addStrip(client,
        {"tabOptions3", "picOptions3", {120, 3120, 3135, 2415}, {240, 3600, 2895, 1815},
            capsuleGeneralTabs()},
        &PartyWindow::buildCapsuleOrGeneralPanel);
    addStrip(client,
        {"tabOptions2", "picOptions2", {3600, 3120, 3135, 2415}, {3720, 3600, 2895, 1815},
            capsuleMonsterTabs()},
        &PartyWindow::buildCapsuleMonsterPanel);
    QTabBar *party = m_strips[kPartyStrip].strip.bar;
    // This is tall enough for picture 8, the only picture that is 16 x 18; the others are 16 x 16.
    party->setIconSize(QSize(16, 18));
    for (int tab = 0; tab < party->count(); ++tab)
        party->setTabIcon(tab, QIcon(partyTabPicture(tab)));
    // Only the panels in front are seen as the window opens; building the
    // ones behind them (nearly 300 controls) is left until they are needed,
    // which keeps the window's start quick.
    for (LazyStrip &strip : m_strips)
        buildPanel(strip, 0);
    restoreTabOrder();

    // Centred on the screen.
    adjustSize();
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - rect().center());
}

PartyWindow::~PartyWindow() = default;

void PartyWindow::showEvent(QShowEvent *event)
{
    EditorWindow::showEvent(event);
    // The frame the system draws (Windows's title bar and borders) is known
    // only once the window is shown: the window is centred again with it.
    if (!std::exchange(m_centredWithFrame, true)) {
        // Only the first show moves the window, because std::exchange sets the flag and returns
        // its old value. The move shifts the framed window so that its centre meets the screen's
        // centre.
        if (const QScreen *where = screen())
            move(pos() + where->availableGeometry().center() - frameGeometry().center());
    }
}

void PartyWindow::buildMenus()
{
    addFileAndEditMenus();

    QMenu *help = Common::addNamedMenu(
        menuBar(), "mnuHelp", QCoreApplication::translate("PartyWindow", "&Help"));
    // The two items under Help keep the File prefix in their names; Help
    // itself has no command.
    Common::addNamedAction(
        help, "mnuFileHelp", QCoreApplication::translate("PartyWindow", "&Help"));
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep"));
    QAction *about = Common::addNamedAction(
        help, "mnuFileAbout", QCoreApplication::translate("PartyWindow", "&About"));
    connect(about, &QAction::triggered, this, &PartyWindow::showAbout);
}

// Tab strips ---------------------------------------------------------------

void PartyWindow::addStrip(QWidget *client, const StripLayout &layout, PanelBuilder build)
{
    const PanelStrip strip = addPanelStrip(client, layout);
    // One built flag per tab, all false at first; even panel 0 is built later, by the constructor.
    m_strips.push_back({strip, build, std::vector<bool>(std::size_t(strip.bar->count()), false)});
    // Connected after the strip's own: the panel shown is built at once.
    const std::size_t index = m_strips.size() - 1;
    // The lambda keeps the strip's index rather than a reference, and the index stays right even
    // if m_strips reallocates.
    connect(
        strip.bar, &QTabBar::currentChanged, this, [this, index] { buildSelectedPanel(index); });
}

// Runs the strip's builder member function on one tab's panel at most once, and returns whether it
// ran. tab must lie within the strip's built flags.
bool PartyWindow::buildPanel(LazyStrip &strip, int tab)
{
    const auto at = static_cast<std::size_t>(tab);
    if (strip.built[at])
        return false;
    // Marked first: the panel counts as built while it is built.
    strip.built[at] = true;
    QWidget *panel = strip.strip.panels->widget(tab);
    (this->*strip.build)(panel, tab);
    edits().takeInNewControls();
    // Controls made on a panel that is already on screen stay hidden until
    // they are shown.
    if (panel->isVisible()) {
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->show();
    }
    return true;
}

// Runs on every currentChanged of the strip. Selecting party tab 3 for the first time builds that
// member's panel and rebuilds the Tab order; selecting it again builds nothing.
void PartyWindow::buildSelectedPanel(std::size_t index)
{
    LazyStrip &strip = m_strips[index];
    const int selected = strip.strip.bar->currentIndex();
    if (selected >= 0 && selected < strip.strip.panels->count() && buildPanel(strip, selected))
        restoreTabOrder();
}

// buildPanel is called before the ||, so no panel is skipped once one has been built. The Tab
// order is rebuilt only once, and only if some panel was built.
void PartyWindow::buildAllPanels()
{
    bool built = false;
    for (LazyStrip &strip : m_strips) {
        for (int tab = 0; tab < strip.strip.panels->count(); ++tab)
            built = buildPanel(strip, tab) || built;
    }
    if (built)
        restoreTabOrder();
}

// A widget that is not a panel of any strip (indexOf gives -1 in every strip) counts as built.
bool PartyWindow::isPanelBuilt(const QWidget *panel) const
{
    for (const LazyStrip &strip : m_strips) {
        const int tab = strip.strip.panels->indexOf(panel);
        if (tab >= 0)
            return strip.built[static_cast<std::size_t>(tab)];
    }
    return true;
}

void PartyWindow::restoreTabOrder() const
{
    // Tab walks each strip and then its panels' controls in reading order,
    // top to bottom and left to right, whatever order they were made in.
    QWidget *previous = nullptr;
    const auto append = [&previous](QWidget *widget) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (const LazyStrip &lazy : m_strips) {
        const PanelStrip &strip = lazy.strip;
        // Each strip's bar comes first, then the controls of all its panels, hidden panels
        // included.
        append(strip.bar);
        for (int tab = 0; tab < strip.panels->count(); ++tab) {
            QList<QWidget *> controls
                = strip.panels->widget(tab)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            // Widgets that take no focus, such as labels, are kept out of the chain.
            controls.removeIf([](const QWidget *w) { return w->focusPolicy() == Qt::NoFocus; });
            // Positions are in pixels relative to the panel, compared by row and then by column. A
            // box at y 40, x 10 comes before one at y 40, x 90, and both come before any box at y
            // 60.
            std::stable_sort(
                controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
                    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
                });
            for (QWidget *control : controls)
                append(control);
        }
    }
}

// Panels -------------------------------------------------------------------

QLabel *PartyWindow::addLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Makes one panel's captions from the fields of this panel kind and index that have a label index,
// each caption placed where the table says.
void PartyWindow::addCaptions(QWidget *panel, Codec::Panel kind, int index)
{
    // In the order of the label array, which is the panel's reading order.
    std::vector<const Codec::Field *> labelled;
    for (const Codec::Field &field : Codec::stateFields()) {
        if (field.panel == kind && field.index == index && field.labelIndex >= 0)
            labelled.push_back(&field);
    }
    std::sort(labelled.begin(), labelled.end(),
        [](const Codec::Field *a, const Codec::Field *b) { return a->labelIndex < b->labelIndex; });
    for (const Codec::Field *field : labelled) {
        // Each caption is a member of the lblEditor array at its field's label index, with its
        // text translated in the PartyFields context.
        QLabel *label = addLabel(panel, memberName(QStringLiteral("lblEditor"), field->labelIndex),
            QCoreApplication::translate("PartyFields", field->label.text));
        // Sized to its text.
        label->setGeometry(Twips::toPixels(field->label.left), Twips::toPixels(field->label.top),
            label->sizeHint().width(), Twips::toPixels(kCaptionHeight));
        // The buddy is the panel's box named by the field, so the boxes must exist first; every
        // builder here calls addCaptions after makeBoxes. If there is no such child, findChild
        // gives nullptr and the caption gets no buddy.
        label->setBuddy(panel->findChild<QWidget *>(field->objectName()));
    }
}

void PartyWindow::buildPartyPanel(QWidget *panel, int member)
{
    m_boxes.makeBoxes(panel, Codec::Panel::PartyMember, member, edits());

    // A check box in the look of a push button that stays down while checked.
    auto *spells = new QPushButton(panel);
    spells->setObjectName(memberName(QStringLiteral("chkSpells"), member));
    spells->setCheckable(true);
    spells->setAutoDefault(false);
    spells->setIcon(QIcon(Pictures::spellFace()));
    spells->setIconSize(QSize(56, 9));
    spells->setGeometry(Twips::rect(4320, 1920, 975, 210));
    spells->setAccessibleName(QCoreApplication::translate("PartyWindow", "Spells, %1")
                                  .arg(Codec::partyMemberNames()[std::size_t(member)]));
    edits().watch(spells);
    m_boxes.addRangeButton(spells);

    addCaptions(panel, Codec::Panel::PartyMember, member);
}

void PartyWindow::buildCapsuleMonsterPanel(QWidget *panel, int monster)
{
    // Each monster panel has its own 12 pt bold title, a member of the Label1 array.
    QLabel *title = addLabel(panel, memberName(QStringLiteral("Label1"), monster),
        QCoreApplication::translate("PartyWindow", "Capsule Monsters"));
    title->setFont(arial(12, true));
    title->setGeometry(Twips::rect(480, 0, 2070, 285));

    m_boxes.makeBoxes(panel, Codec::Panel::CapsuleMonster, monster, edits());
    addCaptions(panel, Codec::Panel::CapsuleMonster, monster);
}

void PartyWindow::buildCapsuleOrGeneralPanel(QWidget *panel, int tab)
{
    if (tab == 0)
        buildActiveCapsulePanel(panel);
    else
        buildGeneralPanel(panel);
}

void PartyWindow::buildActiveCapsulePanel(QWidget *panel)
{
    // Index -1 is used here because these panels hold single boxes, not array members.
    m_boxes.makeBoxes(panel, Codec::Panel::ActiveCapsule, -1, edits());
    addCaptions(panel, Codec::Panel::ActiveCapsule, -1);
}

void PartyWindow::buildGeneralPanel(QWidget *panel)
{
    m_boxes.makeBoxes(panel, Codec::Panel::General, -1, edits());
    addCaptions(panel, Codec::Panel::General, -1);

    const QString warpText = QCoreApplication::translate(
        "PartyWindow", "Enable all the towns when using the Warp Spell");
    QLabel *warpLabel = addLabel(panel, QStringLiteral("Label2"), warpText);
    warpLabel->setWordWrap(true);
    warpLabel->setGeometry(Twips::rect(0, 1320, 2535, 495));

    // No caption of its own: it stands on the label's second line.
    auto *warp = new QCheckBox(panel);
    warp->setObjectName(QStringLiteral("chkWarp"));
    warp->setGeometry(Twips::rect(1080, 1500, 255, 255));
    // The check box and its label are separate widgets, so screen readers get the label's text as
    // the check box's name.
    warp->setAccessibleName(warpText);
    warpLabel->setBuddy(warp);
    edits().watch(warp);
    m_boxes.addRangeButton(warp);
}

// Help ---------------------------------------------------------------------

void PartyWindow::showAbout()
{
    AboutDialog::showModalFor(this);
}

} // namespace Vessivar
