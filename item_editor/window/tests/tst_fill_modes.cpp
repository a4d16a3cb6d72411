// The fill modes of the "Misc. Features" tab, chosen with the mouse and carried out by
// File/Save: combination fills, the random fill, and which of them runs on which tab.

#include "tests/support/item_window_support.h"
#include "common/test_support/window_fixture.h"
#include "item_editor/core/inventory.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace Inventory = Ombrith::Inventory;

using namespace TestSupport;
using Inventory::FillMode;
using Ombrith::ItemWindow;

class TestFillModes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choosingAMode_data();
    void choosingAMode();
    void rightClickOnAFrameChoosesNothing();
    void choicesOfEachFrameStand();
    void noModeChangesNothing();
    void combinationFill_data();
    void combinationFill();
    void combinationNeedsItsTab();
    void randomAfterTheFirstTabIsBack_data();
    void randomAfterTheFirstTabIsBack();
    void randomCodesOverManySaves_data();
    void randomCodesOverManySaves();
    void modesOutlastSaveOpenAndTabs();

private:
    void clickAll(const QStringList &targets);

    // The window under test and its scratch folder; init builds them anew for each test and
    // cleanup tears them down.
    TestSupport::WindowFixture<ItemWindow> m_fixture;
    // Path of the file opened in init; every Save in a test writes back to it.
    QString m_path;
    // The file's bytes before any save, the baseline that each check of untouched bytes compares
    // against.
    QByteArray m_before;
};

void TestFillModes::initTestCase()
{
    // Class-wide setup for the fixture, run once before the first test.
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

// A window with a saved state open and three boxes of the first tab chosen.
void TestFillModes::init()
{
    // If setUp fails, the test stops here, before any file is created or opened.
    QVERIFY(m_fixture.setUp());
    m_before = patternImage();
    m_path = m_fixture.folder->create(QStringLiteral("game.zs1"), m_before);
    open(*m_fixture.window, m_path);
    QCOMPARE(m_fixture.window->currentFile(), m_path);
    // These three boxes give the first tab something to write, so a save of the boxes can be told
    // apart from a fill; combinationNeedsItsTab looks for them in slots 0, 9 and 15.
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_0"))->setCurrentIndex(20);
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_9"))->setCurrentIndex(30);
    child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_15"))->setCurrentIndex(210);
}

void TestFillModes::cleanup()
{
    m_fixture.tearDown();
    // Drops any draw a test installed, so it can't reach the next test.
    Inventory::setUniformDraw({});
    // A message box shown during the test, such as a save error, fails it here.
    QCOMPARE(Common::MessageBox::shownCount(), 0);
}

// Clicks each target in turn: "tab 1" and "tab 2", a frame (on its empty area) or an option.
void TestFillModes::clickAll(const QStringList &targets)
{
    // "tab 2" becomes clickTab with index 1; a name starting with "Frame" is clicked on the
    // frame's empty area; anything else is taken as an option's object name.
    for (const QString &target : targets) {
        if (target.startsWith(QLatin1String("tab ")))
            clickTab(*m_fixture.window, target.mid(4).toInt() - 1);
        else if (target.startsWith(QLatin1String("Frame")))
            clickFrame(*m_fixture.window, target);
        else
            click(*m_fixture.window, target);
    }
}

void TestFillModes::choosingAMode_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<FillMode>("mode");

    const QString combo1 = QStringLiteral("Selected: Combo List #1");
    const QString combo2 = QStringLiteral("Selected: Combo List #2");
    const QString random = QStringLiteral("Selected: Random");
    // Clicking a frame's empty area picks that frame's mode even when none of its options is
    // checked.
    QTest::newRow("frame List #1") << QStringList {"tab 2", "Frame1"} << combo1 << FillMode::Combo1;
    QTest::newRow("frame List #2") << QStringList {"tab 2", "Frame3"} << combo2 << FillMode::Combo2;
    QTest::newRow("random frame") << QStringList {"tab 2", "Frame2"} << random << FillMode::Random;
    QTest::newRow("option Swords")
        << QStringList {"tab 2", "optCombo_2"} << combo1 << FillMode::Combo1;
    QTest::newRow("option Balls && Misc.")
        << QStringList {"tab 2", "optCombo_1"} << combo1 << FillMode::Combo1;
    QTest::newRow("option Keys") << QStringList {"tab 2", "optCombo2_5"} << combo2
                                 << FillMode::Combo2;
    QTest::newRow("option From List #2")
        << QStringList {"tab 2", "optRandom_1"} << random << FillMode::Random;
    // Each click replaces the mode, whatever frame it lands in: Frame3 comes last, so the mode is
    // Combo2 although optCombo_4 stays checked.
    QTest::newRow("the last choice counts") << QStringList {"tab 2", "optRandom_0", "optCombo_4",
        "Frame3"} << combo2 << FillMode::Combo2;
    // Clicking an option that is already checked picks its mode again, taking over from the random
    // frame chosen in between.
    QTest::newRow("an option clicked again") << QStringList {"tab 2", "optCombo_3", "Frame2",
        "optCombo_3"} << combo1 << FillMode::Combo1;
}

void TestFillModes::choosingAMode()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, selected);
    QFETCH(FillMode, mode);
    clickAll(clicks);
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblSel"))->text(), selected);
    QCOMPARE(m_fixture.window->fillMode(), mode);
}

void TestFillModes::rightClickOnAFrameChoosesNothing()
{
    clickTab(*m_fixture.window, 1);
    auto *frame = child<QGroupBox>(*m_fixture.window, QStringLiteral("Frame1"));
    // A right click four pixels in from the frame's bottom-right corner, on its empty area, must
    // pick no mode and leave the label bare.
    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(frame->width() - 4, frame->height() - 4));
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblSel"))->text(),
        QStringLiteral("Selected:"));
    QCOMPARE(m_fixture.window->fillMode(), FillMode::None);
}

// One choice per frame; a choice in one frame leaves the others standing.
void TestFillModes::choicesOfEachFrameStand()
{
    // optCombo_2 and optCombo_7 share List #1's frame, so the second unchecks the first;
    // optCombo2_3 and optRandom_1 sit in the other two frames and stay checked.
    clickAll({"tab 2", "optCombo_2", "optCombo2_3", "optRandom_1", "optCombo_7"});
    QVERIFY(!child<QRadioButton>(*m_fixture.window, QStringLiteral("optCombo_2"))->isChecked());
    QVERIFY(child<QRadioButton>(*m_fixture.window, QStringLiteral("optCombo_7"))->isChecked());
    QVERIFY(child<QRadioButton>(*m_fixture.window, QStringLiteral("optCombo2_3"))->isChecked());
    QVERIFY(child<QRadioButton>(*m_fixture.window, QStringLiteral("optRandom_1"))->isChecked());
}

// "Misc. Features" in place and no mode ever chosen: the file keeps every byte.
void TestFillModes::noModeChangesNothing()
{
    clickTab(*m_fixture.window, 1);
    // With the second tab shown and the mode still None, Save writes neither the boxes set in init
    // nor any fill.
    save(*m_fixture.window);
    QCOMPARE(readFile(m_path), m_before);
}

void TestFillModes::combinationFill_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("listByte");

    // Each row expects slots 0 to items-1 to hold codes counting up from firstCode with listByte,
    // and every later slot (0, 0): here slots 0 to 58 get codes 54 to 112, each with 196.
    QTest::newRow("Swords of List #1") << QStringList {"tab 2", "optCombo_2"} << 54 << 59 << 196;
    QTest::newRow("Shielding of List #2") << QStringList {"tab 2", "optCombo2_0"} << 0 << 15 << 197;
    QTest::newRow("Shielding of List #1")
        << QStringList {"tab 2", "optCombo_10"} << 227 << 29 << 196;
    QTest::newRow("Armor of List #1, the largest")
        << QStringList {"tab 2", "optCombo_9"} << 164 << 63 << 196;
    // A mode whose frame has no option checked empties the whole table.
    QTest::newRow("frame List #1 with no option") << QStringList {"tab 2", "Frame1"} << 0 << 0 << 0;
    QTest::newRow("frame List #2 with no option") << QStringList {"tab 2", "Frame3"} << 0 << 0 << 0;
    // The mode follows the last click, so List #2's frame with none of its options checked empties
    // the table even though optCombo_2 is still checked.
    QTest::newRow("option of List #1, then frame List #2")
        << QStringList {"tab 2", "optCombo_2", "Frame3"} << 0 << 0 << 0;
    QTest::newRow("option of List #2, then frame List #1")
        << QStringList {"tab 2", "optCombo2_1", "Frame1"} << 0 << 0 << 0;
    // Leaving the tab and returning makes the fill run again on Save: 19 codes from 192, each with
    // 197.
    QTest::newRow("chosen on the tab, switched away and back")
        << QStringList {"tab 2", "optCombo2_6", "tab 1", "tab 2"} << 192 << 19 << 197;
}

// Off the first tab a combination fills the table from slot 0 and empties the rest.
void TestFillModes::combinationFill()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, firstCode);
    QFETCH(int, items);
    QFETCH(int, listByte);

    clickAll(clicks);
    save(*m_fixture.window);
    const QByteArray after = readFile(m_path);
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
        const auto expected
            = slot < items ? qMakePair(firstCode + slot, listByte) : qMakePair(0, 0);
        QCOMPARE(slotOf(after, slot), expected);
    }
    // Nothing outside the slot table may change, whichever fill ran.
    QCOMPARE(outsideTable(after), outsideTable(m_before));
}

// A combination chosen, then the first tab brought back: only the sixteen boxes are written.
void TestFillModes::combinationNeedsItsTab()
{
    clickAll({"tab 2", "optCombo_2", "tab 1"});
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblSel"))->text(),
        QStringLiteral("Selected: Combo List #1"));
    save(*m_fixture.window);
    const QByteArray after = readFile(m_path);
    // The expected pairs come from the box indices set in init, not from the Swords combination,
    // which must not run here.
    QCOMPARE(slotOf(after, 0), qMakePair(21, 196));
    QCOMPARE(slotOf(after, 9), qMakePair(30, 197));
    QCOMPARE(slotOf(after, 15), qMakePair(210, 197));
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14})
        QCOMPARE(slotOf(after, slot), qMakePair(0, 0));
    // From 32 bytes past the table's start on, the file matches the original: the sixteen boxes
    // write nothing beyond that point.
    QCOMPARE(after.mid(Inventory::kSlotTableOffset + 32),
        m_before.mid(Inventory::kSlotTableOffset + 32));
}

void TestFillModes::randomAfterTheFirstTabIsBack_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("lastCode");
    QTest::addColumn<int>("listByte");
    QTest::newRow("From List #1") << QStringLiteral("optRandom_0") << 254 << 196;
    QTest::newRow("From List #2") << QStringLiteral("optRandom_1") << 209 << 197;
}

// The random fill runs on the first tab as well, after the boxes and over them.
void TestFillModes::randomAfterTheFirstTabIsBack()
{
    QFETCH(QString, option);
    QFETCH(int, lastCode);
    QFETCH(int, listByte);

    QList<float> drawn;
    // The draw returns 0.013, 0.383, 0.753, 0.123 and so on, adding 0.37 modulo 1, and logs each
    // value so the expected code of every slot can be computed.
    Inventory::setUniformDraw([&drawn] {
        const float r = std::fmod(0.013f + 0.37f * static_cast<float>(drawn.size()), 1.0f);
        drawn.append(r);
        return r;
    });
    clickAll({"tab 2", option, "tab 1"});
    // The first tab is back, so the boxes are written, yet the random fill runs after them and
    // every slot ends up with a drawn code.
    QVERIFY(m_fixture.window->useFirst16());
    save(*m_fixture.window);

    // One draw per slot, so exactly kSlotCount draws.
    QCOMPARE(drawn.size(), Inventory::kSlotCount);
    const QByteArray after = readFile(m_path);
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
        // Code = 1 + truncate(draw × lastCode): with lastCode 254, a draw of 0.013 gives 1 +
        // int(3.302) = 4 and 0.383 gives 1 + int(97.282) = 98.
        const int code = 1 + static_cast<int>(drawn.at(slot) * static_cast<float>(lastCode));
        QCOMPARE(slotOf(after, slot), qMakePair(code, listByte));
    }
    QCOMPARE(outsideTable(after), outsideTable(m_before));
}

void TestFillModes::randomCodesOverManySaves_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("lastCode");
    QTest::addColumn<int>("listByte");
    QTest::newRow("From List #1") << QStringLiteral("optRandom_0") << 254 << 196;
    QTest::newRow("From List #2") << QStringLiteral("optRandom_1") << 209 << 197;
}

// With the program's own generator: every code within bounds, every list byte right.
void TestFillModes::randomCodesOverManySaves()
{
    QFETCH(QString, option);
    QFETCH(int, lastCode);
    QFETCH(int, listByte);

    clickAll({"tab 2", option});
    // The loop variable shadows the save helper, so the helper is called as TestSupport::save;
    // forty saves draw many codes from the program's own generator.
    for (int save = 0; save < 40; ++save) {
        TestSupport::save(*m_fixture.window);
        const QByteArray after = readFile(m_path);
        for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
            const auto [code, list] = slotOf(after, slot);
            // The message prints the code when it falls outside 1 to lastCode.
            QVERIFY2(code >= 1 && code <= lastCode, qPrintable(QString::number(code)));
            QCOMPARE(list, listByte);
        }
        QCOMPARE(outsideTable(after), outsideTable(m_before));
    }
}

// Neither Save, nor Open, nor a tab switch resets the mode or the options.
void TestFillModes::modesOutlastSaveOpenAndTabs()
{
    // optCombo_5 and optRandom_1 stay checked, while Frame3, clicked last, sets the mode to
    // Combo2.
    clickAll({"tab 2", "optCombo_5", "optRandom_1", "Frame3"});
    save(*m_fixture.window);
    // A second file with the same bytes under another name; opening it must leave the mode and the
    // checked options as they were.
    const QString other = m_fixture.folder->create(QStringLiteral("other.zs2"), m_before);
    open(*m_fixture.window, other);
    clickAll({"tab 1", "tab 2"});
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblSel"))->text(),
        QStringLiteral("Selected: Combo List #2"));
    QCOMPARE(m_fixture.window->fillMode(), FillMode::Combo2);
    QVERIFY(child<QRadioButton>(*m_fixture.window, QStringLiteral("optCombo_5"))->isChecked());
    QVERIFY(child<QRadioButton>(*m_fixture.window, QStringLiteral("optRandom_1"))->isChecked());
}

QTEST_MAIN(TestFillModes)
#include "tst_fill_modes.moc"
