// The item editor's window: every control in its place, the two-tab switch by mouse,
// About, the boxes from the keyboard, and a Save with nothing to change. What both
// windows share (menus, Ctrl+Tab, the File commands) is tested in
// common/tests/each_program.

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "item_editor/core/item_lists.h"
#include "tests/support/item_window_support.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>

#include <optional>

namespace Inventory = Ombrith::Inventory;

using namespace TestSupport;
using Ombrith::ItemWindow;

namespace {

// Layout values of the window are given in twips; the window is drawn at 15 twips a pixel.
QRect twips(int left, int top, int width, int height)
{
    // Each value must be a multiple of 15 so that the division is exact. For example, twips(120,
    // 120, 5895, 3975) gives the pixel rectangle (8, 8, 393, 265).
    Q_ASSERT(left % 15 == 0 && top % 15 == 0 && width % 15 == 0 && height % 15 == 0);
    return {left / 15, top / 15, width / 15, height / 15};
}

// A control whose designed size does not hold its text keeps its place and
// takes the size its text needs.
QRect grown(const QRect &designed, const QSize &size)
{
    // Only the size is replaced. The top-left corner stays where it was designed. For lblEditor_3,
    // twips(1920, 1680, 855, 255) is designed as (128, 112, 57, 17). It is then expected as (128,
    // 112, 57, 16). The rule works both ways: Label1 is designed 401 pixels wide and is expected
    // at 391.
    return {designed.topLeft(), size};
}

// Shown, at the panels' place of the client area (240, 480 twips).
bool shownInPlace(const QWidget *panel)
{
    // The panel's own origin is mapped into frmEditorClient. (16, 32) is 240 and 480 twips divided
    // by 15. A hidden panel fails here even when it sits at the right place.
    return panel->isVisible()
        && panel->mapTo(panel->window()->findChild<QWidget *>(QStringLiteral("frmEditorClient")),
               QPoint(0, 0))
        == QPoint(16, 32);
}

// Used inside the expected captions wherever their words take an apostrophe, so the comparisons
// match the window's text character for character.
const QString kAcute = QStringLiteral("\u00B4");

// The checks run in order and stop at the first kind the widget is. Radio and push buttons both
// land in the QAbstractButton branch. Any other kind, such as a tab bar, stack, combo box, plain
// text edit or bare QWidget, gives an empty string. The rows for those controls therefore expect
// an empty caption. For the line edit, its current text stands as its caption, which is empty in a
// fresh window.
QString captionOf(const QWidget *widget)
{
    if (const auto *l = qobject_cast<const QLabel *>(widget))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(widget))
        return b->text();
    if (const auto *g = qobject_cast<const QGroupBox *>(widget))
        return g->title();
    if (const auto *e = qobject_cast<const QLineEdit *>(widget))
        return e->text();
    return {};
}

} // namespace

// Data-driven checks of every control's class, parent, caption and pixel geometry. After them come
// behaviour tests for the tab switch, About, boxes picked from the keyboard, and a Save that finds
// nothing to change.
class TestItemWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void itemBoxes_data();
    void itemBoxes();
    void options_data();
    void options();
    void hiddenListTexts_data();
    void hiddenListTexts();

    void startsOnTheFirstTab();
    void tabClickSwitchesPanels();
    void keyPressSetsUseFirst16AgainFromThePanel();
    void boxesKeepTheirEntriesAcrossTabs();

    void about();

    void sixteenBoxesFromTheKeyboard();
    void saveWithNothingToChangeMakesNoBackup();

private:
    TestSupport::WindowFixture<ItemWindow> m_fixture;
};

void TestItemWindow::initTestCase()
{
    // Runs once, before the first test function, for the whole run.
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

void TestItemWindow::init()
{
    // Each test function gets a freshly set-up window. A failed set-up fails that function before
    // any check runs.
    QVERIFY(m_fixture.setUp());
}

void TestItemWindow::cleanup()
{
    // The window goes away before the next test builds its own.
    m_fixture.tearDown();
    // An empty wrapper is passed so that whatever write wrapper a test put in place does not carry
    // over into the following tests.
    Common::setWriteWrapper({});
    // A busy cursor pushed during a test and never popped would show here.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestItemWindow::window()
{
    ItemWindow &w = *m_fixture.window;
    QCOMPARE(w.objectName(), QStringLiteral("frmEditor"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tarnveil Item Editor v1.0"));
    QVERIFY(!w.windowIcon().pixmap(16, 16).isNull());
    QCOMPARE(w.font().family(), QStringLiteral("Arial"));
    // Compared as a float because 8.25 is not a whole point size.
    QCOMPARE(w.font().pointSizeF(), 8.25);
    // Three pixels taller than designed, to hold the whole of the notes at the bottom.
    QCOMPARE(w.centralWidget()->size(), QSize(407, 389));
    // The window keeps its size.
    QCOMPARE(w.minimumSize(), w.maximumSize());
}

// One row per named control. The geometry column is in pixels, converted from the designed twips
// by twips(), or replaced in size by grown() where the text needs it.
void TestItemWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    const QString client = QStringLiteral("frmEditorClient");
    const QString panel0 = QStringLiteral("picOptions_0");
    const QString panel1 = QStringLiteral("picOptions_1");
    // Each row is named after its control, so a failing row tells which control it is.
    const auto row = [](const QString &name, const char *className, const QString &container,
                         const QString &caption, const QRect &geometry) {
        QTest::newRow(qPrintable(name))
            << name << QString::fromLatin1(className) << container << caption << geometry;
    };

    // Pixel rectangle (8, 8, 393, 265).
    row(QStringLiteral("tbsOptions"), "QTabBar", client, {}, twips(120, 120, 5895, 3975));
    // The panels are the pages of one stack: only the selected tab's shows.
    const QString stack = QStringLiteral("panels");
    // The stack's origin (16, 32) is the same point shownInPlace checks for a panel, since each
    // panel sits at (0, 0) inside it.
    row(stack, "QStackedWidget", client, {}, twips(240, 480, 5655, 3495));
    row(panel0, "QWidget", stack, {}, twips(0, 0, 5655, 3495));
    row(panel1, "QWidget", stack, {}, twips(0, 0, 5655, 3495));
    row(QStringLiteral("lblEditor_0"), "QLabel", panel0, QStringLiteral("Item List #1"),
        twips(120, 120, 855, 255));
    row(QStringLiteral("lblEditor_1"), "QLabel", panel0, QStringLiteral("Item List #2"),
        twips(3840, 120, 855, 255));
    // Designed as 121 by 73 pixels, the label grows five pixels in height to 121 by 78 to hold its
    // text.
    row(QStringLiteral("lblEditor_2"), "QLabel", panel0,
        QStringLiteral("If you can") + kAcute
            + QStringLiteral("t find an item, type in the name of it and the box will return "
                             "the list # of it. You can also type part of the name."),
        grown(twips(1920, 480, 1815, 1095), QSize(121, 78)));
    // Gives back the row it would share with the search box below.
    row(QStringLiteral("lblEditor_3"), "QLabel", panel0, QStringLiteral("Search for:"),
        grown(twips(1920, 1680, 855, 255), QSize(57, 16)));
    row(QStringLiteral("txtFind"), "QLineEdit", panel0, {}, twips(1920, 1920, 1815, 315));
    row(QStringLiteral("cmdFind"), "QPushButton", panel0, QStringLiteral("&Find it"),
        twips(1920, 2280, 975, 255));
    row(QStringLiteral("cmdNext"), "QPushButton", panel0, QStringLiteral("&Next"),
        twips(3000, 2280, 735, 255));
    row(QStringLiteral("lblItem"), "QLabel", panel0, {}, twips(1920, 2640, 1815, 255));
    // Designed as 101 by 19, it takes 102 by 19.
    row(QStringLiteral("Label2_1"), "QLabel", panel1, QStringLiteral("Item Combos"),
        grown(twips(120, 120, 1515, 285), QSize(102, 19)));
    row(QStringLiteral("Frame1"), "QGroupBox", panel1, QStringLiteral("List #1"),
        twips(120, 480, 1575, 3015));
    row(QStringLiteral("Frame3"), "QGroupBox", panel1, QStringLiteral("List #2"),
        twips(2040, 480, 1575, 3015));
    row(QStringLiteral("Label2_0"), "QLabel", panel1, QStringLiteral("Random List"),
        grown(twips(3960, 120, 1455, 285), QSize(98, 19)));
    // The frame has no title. It is designed as 97 by 57 and takes 99 by 57.
    row(QStringLiteral("Frame2"), "QGroupBox", panel1, {},
        grown(twips(3960, 480, 1455, 855), QSize(99, 57)));
    row(QStringLiteral("lblSel"), "QLabel", panel1, QStringLiteral("Selected:"),
        twips(3720, 1440, 1935, 255));
    row(QStringLiteral("Label3"), "QLabel", client,
        QStringLiteral("IMPORTANT: This Item editor WON") + kAcute
            + QStringLiteral("T read any value from your file, it will just write, but be sure "
                             "to load a file. The items will be saved according to your "
                             "selection. What you see is what is saved."),
        twips(120, 4200, 5895, 615));
    // The label stays 57 pixels high but narrows from the designed 401 to 391 pixels.
    row(QStringLiteral("Label1"), "QLabel", client,
        QStringLiteral("According to Mirrat") + kAcute + QStringLiteral("s Item List, I") + kAcute
            + QStringLiteral("m gonna split the Item List into two sets of 200+ items. Since "
                             "the game has more than 400 items and only 96 slots for it, it")
            + kAcute
            + QStringLiteral("s hard to develop a smart item editor. If you find this editor "
                             "hard to use, mail me to see what can be done.  "),
        grown(twips(120, 4920, 6015, 855), QSize(391, 57)));
    // Both list texts share one rectangle whose left edge, 6120 twips or 408 pixels, lies right of
    // the client area's 407 pixel width. hiddenListTexts relies on this.
    row(QStringLiteral("txtList1"), "QPlainTextEdit", client, {}, twips(6120, 5040, 1575, 3255));
    row(QStringLiteral("txtList2"), "QPlainTextEdit", client, {}, twips(6120, 5040, 1575, 3255));
}

void TestItemWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    // findChild searches the whole window, so the parent is checked separately below.
    const auto *widget = m_fixture.window->findChild<QWidget *>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    // The exact class name is compared, so a subclass of the expected class fails the row.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(captionOf(widget), caption);
#ifdef Q_OS_WIN
    // A control grown to its text takes its size from the font's rasterizer:
    // Qt's own FreeType on Windows measures a pixel or a few apart from
    // Debian's. Where it stands is exact.
    QCOMPARE(widget->pos(), geometry.topLeft());
    // Off Windows the rectangle must match exactly. Here only the position is exact, and each
    // dimension may be off by up to five pixels.
    QVERIFY2(qAbs(widget->width() - geometry.width()) <= 5
            && qAbs(widget->height() - geometry.height()) <= 5,
        qPrintable(QStringLiteral("%1x%2").arg(widget->width()).arg(widget->height())));
#else
    QCOMPARE(widget->geometry(), geometry);
#endif
    // The second tab's panel and what stands on it show only once it is selected.
    const bool onSecondTab
        = name == QLatin1String("picOptions_1") || container == QLatin1String("picOptions_1");
    // The fresh window starts on the first tab. So exactly the second panel and its direct
    // children are hidden, and every other listed control is visible.
    QCOMPARE(widget->isVisible(), !onSecondTab);
}

void TestItemWindow::itemBoxes_data()
{
    // The rows cover 16 boxes. Boxes 0 to 7 form the left column at 8 pixels, and boxes 8 to 15
    // form the right column at 256 pixels. Rows are 24 pixels apart from y = 32. For example, box
    // 10 is k % 8 = 2, which gives 480 + 720 = 1200 twips, or y = 80. List #1 offers 255 entries
    // (codes 1 to 255) and List #2 offers 211 (codes 0 to 210). Tool tips count slots from 1.
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("toolTip");
    for (int k = 0; k < 16; ++k) {
        const bool second = k >= 8;
        QTest::addRow("cboItems_%d", k)
            << k << twips(second ? 3840 : 120, 480 + 360 * (k % 8), 1695, 315)
            << (second ? 211 : 255)
            << (second ? QStringLiteral("Slot %1, Item List #2: codes 0 to 210").arg(k + 1)
                       : QStringLiteral("Slot %1, Item List #1: codes 1 to 255").arg(k + 1));
    }
}

// A drop-down list of one item list, nothing chosen, no typing.
void TestItemWindow::itemBoxes()
{
    QFETCH(int, index);
    QFETCH(QRect, geometry);
    QFETCH(int, entries);
    QFETCH(QString, toolTip);

    auto *box = child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_%1").arg(index));
    // All 16 boxes stand on the first panel, whichever list they offer.
    QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("picOptions_0"));
    // Only the position and width are pinned. The height is left to the combo box's style.
    QCOMPARE(box->geometry().topLeft(), geometry.topLeft());
    QCOMPARE(box->width(), geometry.width());
    QVERIFY(!box->isEditable());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->count(), entries);
    const QStringList &lines
        = Inventory::itemLines(index < 8 ? Inventory::ItemList::List1 : Inventory::ItemList::List2);
    // The entries follow itemLines in order. Entry i is therefore code i + 1 in List #1 and code i
    // in List #2.
    for (int i = 0; i < box->count(); ++i)
        QCOMPARE(box->itemText(i), lines.at(i));
    QVERIFY(!box->accessibleName().isEmpty());
    QVERIFY(box->accessibleName().contains(QString::number(index + 1)));
    // The tool tip adds the codes the box offers to its accessible name.
    QCOMPARE(box->toolTip(), toolTip);
    // The accessible name is the tool tip cut before its colon. "Slot 3, Item List #1: codes 1 to
    // 255" gives "Slot 3, Item List #1".
    QCOMPARE(box->accessibleName(), toolTip.left(toolTip.indexOf(QLatin1Char(':'))));
}

void TestItemWindow::options_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");

    // In these captions "&&" is how a literal ampersand is written, so "Balls && Misc." shows as
    // "Balls & Misc.".
    const QStringList combo1 {"Consumables", "Balls && Misc.", "Swords", "Axes", "Rods", "Whips",
        "Spears", "Tools", "Bows", "Armor", "Shielding"};
    const QStringList combo2 {
        "Shielding", "Helmets", "Rings", "Rocks", "Misc. Items", "Keys", "Scenario"};
    // This gives eleven options in Frame1, then seven in Frame3 and two in Frame2, each indexed
    // from 0 within its own frame.
    for (int i = 0; i < combo1.size(); ++i) {
        const QString name = QStringLiteral("optCombo_%1").arg(i);
        QTest::newRow(qPrintable(name)) << name << QStringLiteral("Frame1") << i << combo1.at(i);
    }
    for (int i = 0; i < combo2.size(); ++i) {
        const QString name = QStringLiteral("optCombo2_%1").arg(i);
        QTest::newRow(qPrintable(name)) << name << QStringLiteral("Frame3") << i << combo2.at(i);
    }
    QTest::newRow("optRandom_0") << QStringLiteral("optRandom_0") << QStringLiteral("Frame2") << 0
                                 << QStringLiteral("From List #1");
    QTest::newRow("optRandom_1") << QStringLiteral("optRandom_1") << QStringLiteral("Frame2") << 1
                                 << QStringLiteral("From List #2");
}

// One below the other from the frame's top, unchosen; the accessible name tells the
// frame, since "Shielding" stands in two of them.
void TestItemWindow::options()
{
    QFETCH(QString, name);
    QFETCH(QString, frame);
    QFETCH(int, index);
    QFETCH(QString, caption);

    auto *option = child<QRadioButton>(*m_fixture.window, name);
    QCOMPARE(option->parentWidget()->objectName(), frame);
    QCOMPARE(option->text(), caption);
    // Only the top-left corner of the twips rectangle is used. The 15 by 15 size merely satisfies
    // the multiple-of-15 assertion. Options sit 8 pixels in and 16 pixels apart from y = 16. Index
    // 3 gives 240 + 720 = 960 twips, or 64 pixels.
    QCOMPARE(option->pos(), twips(120, 240 + 240 * index, 15, 15).topLeft());
    // The option's right edge must stay inside its frame, so no caption is clipped.
    QVERIFY(option->geometry().right() < option->parentWidget()->width());
    QVERIFY(!option->isChecked());
    // Options within one frame exclude each other, without a separate button group.
    QVERIFY(option->autoExclusive());
    // The accessible name holds the caption as displayed, with the doubled ampersand turned back
    // into one.
    const QString shown = QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    QVERIFY2(option->accessibleName().contains(shown), qPrintable(option->accessibleName()));
    // The name must add something to the caption. Otherwise the two "Shielding" options could not
    // be told apart.
    QVERIFY(option->accessibleName() != shown);
}

void TestItemWindow::hiddenListTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Inventory::ItemList>("list");
    QTest::newRow("txtList1") << QStringLiteral("txtList1") << Inventory::ItemList::List1;
    QTest::newRow("txtList2") << QStringLiteral("txtList2") << Inventory::ItemList::List2;
}

// The list texts stand beyond the client area's right edge: never seen, never focused.
void TestItemWindow::hiddenListTexts()
{
    QFETCH(QString, name);
    QFETCH(Inventory::ItemList, list);
    auto *box = child<QPlainTextEdit>(*m_fixture.window, name);
    QCOMPARE(
        box->toPlainText(), Inventory::itemLines(list).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // No part of the box overlaps the central widget's rectangle.
    QVERIFY(!m_fixture.window->centralWidget()->rect().intersects(box->geometry()));
    // With no focus the box is also left out of the Tab order.
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
}

void TestItemWindow::startsOnTheFirstTab()
{
    auto *strip = child<QTabBar>(*m_fixture.window, QStringLiteral("tbsOptions"));
    QCOMPARE(strip->count(), 2);
    QCOMPARE(strip->tabText(0), QStringLiteral("First 16 Slots"));
    QCOMPARE(strip->tabText(1), QStringLiteral("Misc. Features"));
    QCOMPARE(strip->currentIndex(), 0);
    QVERIFY(m_fixture.window->useFirst16());
    auto *panel0 = child<QWidget>(*m_fixture.window, QStringLiteral("picOptions_0"));
    auto *panel1 = child<QWidget>(*m_fixture.window, QStringLiteral("picOptions_1"));
    // Panel 0 shows at its place; panel 1 is hidden, so the keyboard cannot reach it.
    QVERIFY(shownInPlace(panel0));
    QVERIFY(!panel1->isVisible());
    const QWidget *client = m_fixture.window->centralWidget();
    // childAt returns the deepest visible widget at that point. Getting panel0 itself means
    // nothing else shows over its centre, neither the hidden panel nor a control of its own.
    QCOMPARE(client->childAt(panel0->mapTo(client, panel0->rect().center())), panel0);
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"))->text(), QString());
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblSel"))->text(),
        QStringLiteral("Selected:"));
}

void TestItemWindow::tabClickSwitchesPanels()
{
    auto *panel0 = child<QWidget>(*m_fixture.window, QStringLiteral("picOptions_0"));
    auto *panel1 = child<QWidget>(*m_fixture.window, QStringLiteral("picOptions_1"));
    // Two rounds show that switching keeps working in both directions, not just the first time.
    for (int round = 0; round < 2; ++round) {
        clickTab(*m_fixture.window, 1);
        QVERIFY(shownInPlace(panel1));
        // Both panels fill the same stack page, so each shows at the same place and size.
        QCOMPARE(panel0->size(), panel1->size());
        QVERIFY(!panel0->isVisible());
        QVERIFY(!m_fixture.window->useFirst16());

        clickTab(*m_fixture.window, 0);
        QVERIFY(shownInPlace(panel0));
        QVERIFY(!panel1->isVisible());
        QVERIFY(m_fixture.window->useFirst16());
    }
}

// Every key pressed on the strip sets UseFirst16 again from the panel in place, not from
// the tab the strip shows: a tab change that ran no click handler moves no panel.
void TestItemWindow::keyPressSetsUseFirst16AgainFromThePanel()
{
    auto *strip = child<QTabBar>(*m_fixture.window, QStringLiteral("tbsOptions"));
    auto *panel0 = child<QWidget>(*m_fixture.window, QStringLiteral("picOptions_0"));
    QVERIFY(m_fixture.window->useFirst16());

    {
        // With the strip's signals blocked, the strip shows tab 1 while no handler has moved a
        // panel.
        const QSignalBlocker quiet(strip);
        strip->setCurrentIndex(1);
    }
    // Any key on the strip re-reads the state from the panel in place, which is still panel0.
    QTest::keyClick(strip, Qt::Key_A);
    QVERIFY(shownInPlace(panel0));
    QVERIFY(m_fixture.window->useFirst16());

    clickTab(*m_fixture.window, 1);
    QVERIFY(!m_fixture.window->useFirst16());
    {
        const QSignalBlocker quiet(strip);
        strip->setCurrentIndex(0);
    }
    // A modifier alone is enough. The strip stays on tab 0, and the state still follows the second
    // panel in place.
    QTest::keyClick(strip, Qt::Key_Shift);
    QVERIFY(!panel0->isVisible());
    QVERIFY(!m_fixture.window->useFirst16());
    QCOMPARE(strip->currentIndex(), 0);

    // A real click brings strip and panel back into step before the last check.
    clickTab(*m_fixture.window, 0);
    QTest::keyClick(strip, Qt::Key_A);
    QVERIFY(shownInPlace(panel0));
    QVERIFY(m_fixture.window->useFirst16());
}

void TestItemWindow::boxesKeepTheirEntriesAcrossTabs()
{
    auto *box = child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_5"));
    // Index 41 is code 42 of List #1. It must survive a round trip to the other tab.
    box->setCurrentIndex(41);
    clickTab(*m_fixture.window, 1);
    clickTab(*m_fixture.window, 0);
    QCOMPARE(box->currentIndex(), 41);
    QCOMPARE(box->currentText(), Inventory::itemLines(Inventory::ItemList::List1).at(41));
}

void TestItemWindow::about()
{
    trigger(*m_fixture.window, "mnuFileAbout");
    // Exactly one message box comes up. Common::MessageBox counts and records it for the checks
    // below.
    QCOMPARE(Common::MessageBox::shownCount(), 1);
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(shown.title, QStringLiteral("About"));
    // The lines are separated by CR LF, with an empty line before the last.
    QCOMPARE(shown.text,
        QStringLiteral("Item List: Mirrat\r\nProgramming: Quenlow\r\n"
                       "Bugtesting: Corwyn\r\n\r\n"
                       "https://tarnveil-tools.example.org/"));
}

// Entries picked with the keyboard: End takes the last line (code 255 of List #1), Home the
// first (code 0 of List #2); untouched boxes empty their slots.
void TestItemWindow::sixteenBoxesFromTheKeyboard()
{
    const QByteArray before = patternImage();
    const QString path = m_fixture.folder->create(QStringLiteral("game.zs1"), before);
    open(*m_fixture.window, path);
    QCOMPARE(m_fixture.window->currentFile(), path);

    // End picks the box's last entry, index 254, which is code 255 of List #1.
    QTest::keyClick(child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_0")), Qt::Key_End);
    QTest::keyClick(
        child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_8")), Qt::Key_Home);
    auto *box7 = child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_7"));
    QTest::keyClick(box7, Qt::Key_Home);
    // Home, then one Down, leaves box 7 on index 1, which is code 2 of List #1.
    QTest::keyClick(box7, Qt::Key_Down);
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 0);

    const QByteArray after = readFile(path);
    // Each slot reads back as a pair. The second value is 196 for the List #1 boxes and 197 for
    // the List #2 box.
    QCOMPARE(slotOf(after, 0), qMakePair(255, 196));
    QCOMPARE(slotOf(after, 7), qMakePair(2, 196));
    QCOMPARE(slotOf(after, 8), qMakePair(0, 197));
    // Every other slot reads (0, 0), the slot emptied, because its box has nothing chosen.
    for (int slot : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15})
        QCOMPARE(slotOf(after, slot), qMakePair(0, 0));
    // Only the 32 bytes starting at kSlotTableOffset may change. Everything before and after them
    // must match the original image byte for byte.
    QCOMPARE(after.left(Inventory::kSlotTableOffset), before.left(Inventory::kSlotTableOffset));
    QCOMPARE(
        after.mid(Inventory::kSlotTableOffset + 32), before.mid(Inventory::kSlotTableOffset + 32));
}

// A Save that finds the slots already as the window describes them writes nothing, and
// so backs nothing up; the first Save that changes the file does.
void TestItemWindow::saveWithNothingToChangeMakesNoBackup()
{
    QByteArray changed = patternImage(7000);
    Inventory::InventoryRequest request;
    // Box 0 is set to index 7, the eighth line of List #1, and that choice is written into the
    // image before the window opens the file.
    request.boxes[0] = {Inventory::itemLines(Inventory::ItemList::List1).at(7), 7};
    Inventory::applyInventory(changed, request);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zs4"), changed);

    open(*m_fixture.window, path);
    // The box is set to the same index 7 that the file already holds, so Save finds nothing to
    // change.
    itemBox(*m_fixture.window, 0)->setCurrentIndex(7);
    save(*m_fixture.window);
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QCOMPARE(readFile(path), changed);
    QVERIFY(!QFileInfo::exists(Common::backupPathOf(path)));

    // Index 8 is code 9 of List #1, which Save then writes as (9, 196). The first Save that
    // changes the file backs up the bytes it replaces.
    itemBox(*m_fixture.window, 0)->setCurrentIndex(8);
    save(*m_fixture.window);
    QCOMPARE(readFile(Common::backupPathOf(path)), changed);
    QCOMPARE(slotOf(readFile(path), 0), qMakePair(9, 196));
}

QTEST_MAIN(TestItemWindow)
#include "tst_item_window.moc"
