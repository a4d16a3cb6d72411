/*
 * Builds the item editor's window on the shared editor window: a fixed-size client with a tab
 * strip of two panels (item boxes with a name search, and frames of fill options), two read-only
 * list boxes, and caption labels. Nothing is read from an opened state. On Save, valuesToSave
 * turns inventoryRequest into a patch; inventoryRequest gathers each box's text and index, whether
 * the first tab is showing, the fill mode and each frame's checked option. The fill mode is held
 * outside the widgets, in m_fillMode. It is set by option clicks, by frame clicks caught in
 * eventFilter, or by setHiddenValue. Box and option changes reach unsaved-edit tracking through
 * edits().watch, and frame clicks through markEdited.
 */
#include "item_editor/window/item_window.h"

#include "item_editor/core/item_lists.h"
#include "item_editor/core/item_search.h"

#include "common/core/control_names.h"
#include "common/core/twips.h"
#include "common/widgets/application_setup.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/fonts.h"
#include "common/widgets/menus.h"
#include "common/widgets/text_fit.h"
#include "common/widgets/unsaved_edits.h"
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
#include <QStackedWidget>
#include <QStringListModel>
#include <QTabBar>

namespace Ombrith {

using Inventory::FillMode;
namespace Twips = Common::Twips;
using Common::MessageBox::FileCommand;

namespace {

// The window icon, XPM text compiled in: a pixmap made from the data skips
// QImageReader and its loading of every image format plugin at start-up.
#include "item_editor/window/images/ombrith.xpm"

// Builds a control's indexed object name with the shared indexedName rule; tests find controls by
// these names.
QString indexed(const char *name, int index)
{
    return Common::indexedName(QLatin1String(name), index);
}

// The parent takes ownership of the new widget, as usual in Qt; the geometry is in pixels, already
// converted from twips.
template<typename Widget> Widget *place(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Plain text keeps a caption from being read as rich text; captions sit top-left and wrap only
// when asked to.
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

// A list's text form, as the search reads it.
QString listText(Inventory::ItemList list)
{
    return Inventory::itemListText(Inventory::itemLines(list));
}

// Gives the index of the first checked option, or -1 when none is checked; for example, a checked
// second option gives 1.
template<std::size_t N> int checkedIndex(const std::array<QRadioButton *, N> &options)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void ItemWindow::setUpApplication()
{
    Common::setUpApplication(
        {QStringLiteral("Ombrith"), QStringLiteral("org.example.tarnveil_tools.Ombrith")},
        QIcon(QPixmap(ombrith)));
}

QString ItemWindow::summary()
{
    return QCoreApplication::translate("ItemWindow",
        "Writes the item inventory of a saved state of Tarnveil (ZSNES's or "
        "another emulator's), or of the game running in RetroArch or behind a usb2snes bridge.");
}

// The base window gets the file filter for state files, the size from Inventory::stateSize,
// ReadFor::OpenToWrite and a flag, in the order the shared editor window takes them.
ItemWindow::ItemWindow(QWidget *parent)
    : Common::EditorWindow({Common::FileDialog::stateFilter(QCoreApplication::translate(
                                "ItemWindow", "Zsnes Save State Files (*.zs*)")),
                               Inventory::stateSize(), Common::ReadFor::OpenToWrite, false},
        parent)
{
    // Where the designed fonts are missing, fonts of the same widths stand in, so that the
    // captions fit their controls.
    static const bool substituted = [] {
        // The static initializer runs once per process, so a second window (as the tests create
        // for each case) does not add the substitutions again.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(substituted)
    setObjectName(QStringLiteral("frmEditor"));
    setStateForm(this);
    setWindowTitle(QCoreApplication::translate("ItemWindow", "Tarnveil Item Editor v1.0"));
    setWindowIcon(QIcon(QPixmap(ombrith)));
    setFont(Common::fontOf(QStringLiteral("Arial"), 8.25));

    // The client area has the designed size; the window is not resizable, so the two list
    // boxes beyond its right edge stay out of sight.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmEditorClient"));
    // 6105 by 5790 twips gives 407 by 386 pixels: for example, (6105 + 7) / 15 = 407.
    client->setFixedSize(Twips::toPixels(6105), Twips::toPixels(5790));
    setCentralWidget(client);
    // With a fixed size constraint, the window takes its size from the fixed client and cannot be
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    addFileAndEditMenus();
    QMenu *help = Common::addNamedMenu(
        menuBar(), "mnuHelp", QCoreApplication::translate("ItemWindow", "&Help"));
    QAction *about = Common::addNamedAction(
        help, "mnuFileAbout", QCoreApplication::translate("ItemWindow", "&About"));
    connect(about, &QAction::triggered, this, &ItemWindow::showAbout);

    // The strip's two tabs bring up the two panels. Which panel is showing at Save time decides
    // useFirst16.
    const PanelStrip strip = addPanelStrip(client,
        {"tbsOptions", "picOptions", {120, 120, 5895, 3975}, {240, 480, 5655, 3495},
            {QCoreApplication::translate("ItemWindow", "First 16 Slots"),
                QCoreApplication::translate("ItemWindow", "Misc. Features")},
            false});
    strip.bar->setAccessibleName(QStringLiteral("Options"));
    m_panels = strip.panels;
    m_panels->setObjectName(QStringLiteral("panels"));
    m_panels->widget(0)->setFont(Common::fontOf(QStringLiteral("MS Sans Serif"), 8.25));
    buildSlotsPanel(m_panels->widget(0));
    buildFillPanel(m_panels->widget(1));

    label(client, QStringLiteral("Label3"),
        QCoreApplication::translate("ItemWindow",
            "IMPORTANT: This Item editor WON´T read any value from your file, it "
            "will just write, but be sure to load a file. The items will be saved "
            "according to your selection. What you see is what is saved."),
        Twips::rect(120, 4200, 5895, 615), true);
    label(client, QStringLiteral("Label1"),
        QCoreApplication::translate("ItemWindow",
            "According to Mirrat´s Item List, I´m gonna split the Item "
            "List into two sets of 200+ items. Since the game has more than 400 "
            "items and only 96 slots for it, it´s hard to develop a smart item "
            "editor. If you find this editor hard to use, mail me to see what can "
            "be done.  "),
        Twips::rect(120, 4920, 6015, 855), true);

    // The two list boxes, beyond the right edge, hold the item lists as text.
    for (const auto &[name, list] : {std::pair {"txtList1", Inventory::ItemList::List1},
             std::pair {"txtList2", Inventory::ItemList::List2}}) {
        // Each box starts at x = 6120 twips, past the client's 6105-twip width, so it is entirely
        // out of sight. It takes no focus, no typing and no drops.
        auto *box = place<QPlainTextEdit>(
            client, QLatin1String(name), Twips::rect(6120, 5040, 1575, 3255));
        box->setPlainText(listText(list));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAcceptDrops(false);
    }
    // The designed places hold the English texts only just, or not quite.
    Common::fitTexts(client);
}

void ItemWindow::buildSlotsPanel(QWidget *panel)
{
    label(panel, indexed("lblEditor", 0), QCoreApplication::translate("ItemWindow", "Item List #1"),
        Twips::rect(120, 120, 855, 255));
    label(panel, indexed("lblEditor", 1), QCoreApplication::translate("ItemWindow", "Item List #2"),
        Twips::rect(3840, 120, 855, 255));

    // The boxes of a list share one model of its lines: they take no typing,
    // so nothing ever changes the model, and each box keeps its own choice.
    // One model instead of a copy per box spares thousands of items at start.
    auto *list1 = new QStringListModel(Inventory::itemLines(Inventory::ItemList::List1), this);
    auto *list2 = new QStringListModel(Inventory::itemLines(Inventory::ItemList::List2), this);
    // Boxes below kFirstList2Box fill the left column from List1, and the rest fill the right
    // column from List2, with the row count starting again. Row r sits at 480 + 360·r twips, so
    // row 2 is at 1200 twips, or 80 pixels.
    for (int k = 0; k < Inventory::kBoxCount; ++k) {
        const bool second = k >= Inventory::kFirstList2Box;
        const int row = second ? k - Inventory::kFirstList2Box : k;
        auto *box = place<QComboBox>(panel, indexed("cboItems", k),
            Twips::rect(second ? 3840 : 120, 480 + 360 * row, 1695, 315));
        box->setEditable(false);
        box->setModel(second ? list2 : list1);
        // Each box starts with no choice. Until one is made, its part of the request carries index
        // -1 and empty text.
        box->setCurrentIndex(-1);
        const QString name = QCoreApplication::translate("ItemWindow", "Slot %1, Item List #%2")
                                 .arg(k + 1)
                                 .arg(second ? 2 : 1);
        box->setAccessibleName(name);
        const Inventory::CodeRange codes = Inventory::codeRange(
            second ? Inventory::ItemList::List2 : Inventory::ItemList::List1);
        // The tooltip gives the code range of the box's list, as Inventory::codeRange reports it.
        box->setToolTip(QCoreApplication::translate("ItemWindow", "%1: codes %2 to %3")
                            .arg(name)
                            .arg(codes.first)
                            .arg(codes.last));
        // Boxes are kept in slot order; inventoryRequest reads them in that order.
        m_itemBoxes[static_cast<std::size_t>(k)] = box;
        edits().watch(box);
    }

    label(panel, indexed("lblEditor", 2),
        QCoreApplication::translate("ItemWindow",
            "If you can´t find an item, type in the name of it and the box "
            "will return the list # of it. You can also type part of the name."),
        Twips::rect(1920, 480, 1815, 1095), true);
    label(panel, indexed("lblEditor", 3), QCoreApplication::translate("ItemWindow", "Search for:"),
        Twips::rect(1920, 1680, 855, 255));

    m_searchText
        = place<QLineEdit>(panel, QStringLiteral("txtFind"), Twips::rect(1920, 1920, 1815, 315));
    m_searchText->setAccessibleName(QCoreApplication::translate("ItemWindow", "Search for"));
    // A file dropped on the box goes on to the window, which opens it.
    m_searchText->setAcceptDrops(false);

    auto *find
        = place<QPushButton>(panel, QStringLiteral("cmdFind"), Twips::rect(1920, 2280, 975, 255));
    find->setText(QCoreApplication::translate("ItemWindow", "&Find it"));
    // Find it searches from the start; Next continues after the last hit.
    connect(find, &QPushButton::clicked, this, &ItemWindow::findFirst);

    auto *next
        = place<QPushButton>(panel, QStringLiteral("cmdNext"), Twips::rect(3000, 2280, 735, 255));
    next->setText(QCoreApplication::translate("ItemWindow", "&Next"));
    connect(next, &QPushButton::clicked, this, &ItemWindow::findNext);

    m_searchResult
        = label(panel, QStringLiteral("lblItem"), QString(), Twips::rect(1920, 2640, 1815, 255));
    m_searchResult->setAccessibleName(QCoreApplication::translate("ItemWindow", "Search result"));
}

void ItemWindow::buildFillPanel(QWidget *panel)
{
    const QFont heading = Common::fontOf(QStringLiteral("Arial"), 12, true);
    label(panel, indexed("Label2", 1), QCoreApplication::translate("ItemWindow", "Item Combos"),
        Twips::rect(120, 120, 1515, 285))
        ->setFont(heading);
    label(panel, indexed("Label2", 0), QCoreApplication::translate("ItemWindow", "Random List"),
        Twips::rect(3960, 120, 1455, 285))
        ->setFont(heading);

    // The option buttons of a frame stand one below the other from its top, 240 twips apart.
    const auto options
        = [this](QGroupBox *frame, const char *name, int index, const QString &caption,
              const QString &accessible, void (ItemWindow::*choose)()) {
              // The frame's width is turned back into twips, less 120 on each side. A 1575-twip
              // frame is 105 pixels wide, which gives 1575 − 240 = 1335 twips for each option.
              const int width = frame->width() * Twips::kPerPixel - 240;
              auto *option = place<QRadioButton>(
                  frame, indexed(name, index), Twips::rect(120, 240 + 240 * index, width, 240));
              option->setText(caption);
              option->setAccessibleName(accessible);
              // Which option is chosen stays with the option group; a click on any
              // option chooses its frame's mode.
              connect(option, &QRadioButton::clicked, this, choose);
              edits().watch(option);
              return option;
          };

    m_list1Frame
        = place<QGroupBox>(panel, QStringLiteral("Frame1"), Twips::rect(120, 480, 1575, 3015));
    m_list1Frame->setTitle(QCoreApplication::translate("ItemWindow", "List #1"));
    for (std::size_t i = 0; i < m_list1Options.size(); ++i) {
        const auto &category = Inventory::kList1Categories[i];
        const QString caption = QCoreApplication::translate("ItemCategories", category.caption);
        // A caption's "&&" shows as one ampersand on the button, so the accessible name uses a
        // single "&" to read as shown.
        m_list1Options[i] = options(m_list1Frame, "optCombo", static_cast<int>(i), caption,
            QCoreApplication::translate("ItemWindow", "Combo List #1: %1")
                .arg(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"))),
            &ItemWindow::chooseList1Combinations);
    }

    m_list2Frame
        = place<QGroupBox>(panel, QStringLiteral("Frame3"), Twips::rect(2040, 480, 1575, 3015));
    m_list2Frame->setTitle(QCoreApplication::translate("ItemWindow", "List #2"));
    for (std::size_t i = 0; i < m_list2Options.size(); ++i) {
        const QString caption
            = QCoreApplication::translate("ItemCategories", Inventory::kList2Categories[i].caption);
        m_list2Options[i] = options(m_list2Frame, "optCombo2", static_cast<int>(i), caption,
            QCoreApplication::translate("ItemWindow", "Combo List #2: %1").arg(caption),
            &ItemWindow::chooseList2Combinations);
    }

    m_randomFrame
        = place<QGroupBox>(panel, QStringLiteral("Frame2"), Twips::rect(3960, 480, 1455, 855));
    m_randomFrame->setAccessibleName(QCoreApplication::translate("ItemWindow", "Random List"));
    for (int i = 0; i < 2; ++i) {
        const QString caption
            = QCoreApplication::translate("ItemWindow", "From List #%1").arg(i + 1);
        m_randomOptions[static_cast<std::size_t>(i)] = options(m_randomFrame, "optRandom", i,
            caption, QCoreApplication::translate("ItemWindow", "Random: %1").arg(caption),
            &ItemWindow::chooseRandomFill);
    }

    // Clicks on a frame's own area arrive only through this filter; see eventFilter.
    for (QGroupBox *frame : {m_list1Frame, m_randomFrame, m_list2Frame})
        frame->installEventFilter(this);

    // The label is rewritten by each choose function and by setHiddenValue, so it always names the
    // current fill mode.
    m_selectedMode = label(panel, QStringLiteral("lblSel"),
        QCoreApplication::translate("ItemWindow", "Selected:"), Twips::rect(3720, 1440, 1935, 255));
}

// A press on an option is taken by the option itself, so only presses on a frame's bare area reach
// here with the frame as the watched object. The event then goes on to the base filter.
bool ItemWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A frame reports no click of its own; a left press on the frame itself (not on one of
    // its options) is its click.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_list1Frame)
            chooseList1Combinations();
        else if (watched == m_randomFrame)
            chooseRandomFill();
        else if (watched == m_list2Frame)
            chooseList2Combinations();
        // Frames are not watched controls, so a frame click is reported as an edit here.
        if (watched == m_list1Frame || watched == m_randomFrame || watched == m_list2Frame)
            edits().markEdited(static_cast<QWidget *>(watched));
    }
    return EditorWindow::eventFilter(watched, event);
}

// Decided by the tab showing when the request is built, not by any file content.
bool ItemWindow::useFirst16() const
{
    return m_panels->currentIndex() == 0;
}

// An opened state is never shown, because the window only writes; the controls keep their choices
// across an Open.
void ItemWindow::showState(const QByteArray & /*image*/) { }

// A fresh patch is made from the controls as they are at the moment of the call.
std::unique_ptr<Common::ImagePatch> ItemWindow::valuesToSave() const
{
    return std::make_unique<Inventory::InventoryPatch>(inventoryRequest());
}

void ItemWindow::showAbout()
{
    const QStringList lines {
        QCoreApplication::translate("ItemWindow", "Item List: Mirrat"),
        QCoreApplication::translate("ItemWindow", "Programming: Quenlow"),
        QCoreApplication::translate("ItemWindow", "Bugtesting: Corwyn"),
        QString(),
        QStringLiteral("https://tarnveil-tools.example.org/"),
    };
    // The lines are joined with CR LF.
    Common::MessageBox::information(this, QCoreApplication::translate("ItemWindow", "About"),
        lines.join(QStringLiteral("\r\n")));
}

void ItemWindow::findFirst()
{
    // Searching starts again at position 1 of the lists' text.
    searchFrom(1);
}

void ItemWindow::findNext()
{
    // Continues one past the last hit; for example, after a hit at 57, the search starts at 58.
    searchFrom(m_foundPos + 1);
}

void ItemWindow::searchFrom(int start)
{
    // Both lists are searched through their text form, the same text the hidden list boxes hold.
    const SearchHit hit = searchLists(listText(Inventory::ItemList::List1),
        listText(Inventory::ItemList::List2), m_searchText->text(), start);
    // The position is stored whatever the outcome, and the next findNext starts from it.
    m_foundPos = hit.position;
    switch (hit.list) {
    case FoundIn::List1:
        m_searchResult->setText(QCoreApplication::translate("ItemWindow", "Found in List #1"));
        break;
    case FoundIn::List2:
        m_searchResult->setText(QCoreApplication::translate("ItemWindow", "Found in List #2"));
        break;
    case FoundIn::Nowhere:
        m_searchResult->setText(QCoreApplication::translate("ItemWindow", "Not Found!"));
        break;
    }
}

// Only the mode and its label change; which option is checked stays with the option group.
void ItemWindow::chooseList1Combinations()
{
    m_selectedMode->setText(QCoreApplication::translate("ItemWindow", "Selected: Combo List #1"));
    m_fillMode = FillMode::Combo1;
}

void ItemWindow::chooseList2Combinations()
{
    m_selectedMode->setText(QCoreApplication::translate("ItemWindow", "Selected: Combo List #2"));
    m_fillMode = FillMode::Combo2;
}

void ItemWindow::chooseRandomFill()
{
    m_selectedMode->setText(QCoreApplication::translate("ItemWindow", "Selected: Random"));
    m_fillMode = FillMode::Random;
}

QVariant ItemWindow::hiddenValue() const
{
    // The enum is stored as an int, and setHiddenValue reads it back with toInt.
    return int(m_fillMode);
}

void ItemWindow::setHiddenValue(const QVariant &value)
{
    // Known modes go through the same choose functions as clicks, so the label matches the mode.
    switch (Inventory::FillMode(value.toInt())) {
    case FillMode::Combo1:
        chooseList1Combinations();
        break;
    case FillMode::Combo2:
        chooseList2Combinations();
        break;
    case FillMode::Random:
        chooseRandomFill();
        break;
    case FillMode::None:
        // None gives back the label's starting text, as it was before any choice.
        m_selectedMode->setText(QCoreApplication::translate("ItemWindow", "Selected:"));
        m_fillMode = FillMode::None;
        break;
    }
}

QString ItemWindow::hiddenValueChange(const QVariant &before, const QVariant &after) const
{
    const auto modeName = [](const QVariant &mode) {
        switch (FillMode(mode.toInt())) {
        case FillMode::Combo1:
            return QCoreApplication::translate("ItemWindow", "Combo List #1");
        case FillMode::Combo2:
            return QCoreApplication::translate("ItemWindow", "Combo List #2");
        case FillMode::Random:
            return QCoreApplication::translate("ItemWindow", "Random");
        case FillMode::None:
            break;
        }
        // None and any other value are shown as "none".
        return QCoreApplication::translate("ItemWindow", "none", "no fill chosen");
    };
    // Reads, for example, "Fill: Random → Combo List #1".
    return QCoreApplication::translate("ItemWindow", "Fill: %1 → %2")
        .arg(modeName(before), modeName(after));
}

Inventory::InventoryRequest ItemWindow::inventoryRequest() const
{
    Inventory::InventoryRequest request;
    request.useFirst16 = useFirst16();
    for (std::size_t k = 0; k < m_itemBoxes.size(); ++k)
        request.boxes[k] = {m_itemBoxes[k]->currentText(), m_itemBoxes[k]->currentIndex()};
    request.mode = m_fillMode;
    // Each option is -1 when nothing in its frame is checked, whatever the fill mode.
    request.combo1Option = checkedIndex(m_list1Options);
    request.combo2Option = checkedIndex(m_list2Options);
    request.randomOption = checkedIndex(m_randomOptions);
    return request;
}

} // namespace Ombrith
