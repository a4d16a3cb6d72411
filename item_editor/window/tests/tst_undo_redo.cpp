// Undo and Redo through Ombrith's real window: a slot chosen, a fill with a
// category or with random items, a frame clicked — each one step, with the
// modified mark and the question on Exit after each.

#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "item_editor/window/item_window.h"
#include "tests/support/item_window_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace Ombrith;
using namespace TestSupport;
using Inventory::FillMode;

// Each test opens a fresh copy of the pattern image, so the modified mark and the Exit question
// start from a saved state.
class TestItemsUndoRedo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture<ItemWindow>::setUpTestCase(); }
    void init();
    void cleanup() { m_fixture.tearDown(); }

    void undoAndRedo_data();
    void undoAndRedo();
    void aSlotIsOneStep();

private:
    ItemWindow &window() { return *m_fixture.window; }
    bool exitAsks();

    WindowFixture<ItemWindow> m_fixture;
};

void TestItemsUndoRedo::init()
{
    QVERIFY(m_fixture.setUp());
    const QString path = m_fixture.folder->create(QStringLiteral("game.zs1"), patternImage());
    // An open file gives Save and the question on Exit something to act on.
    open(window(), path);
    QCOMPARE(window().currentFile(), path);
}

bool TestItemsUndoRedo::exitAsks()
{
    const int before = Common::MessageBox::shownCount();
    // Cancel is the answer queued for any save question that Exit raises.
    Common::MessageBox::setNextSaveChoice(Common::MessageBox::SaveChoice::Cancel);
    window().close();
    // The question counts as asked only when closing brings up a new message box.
    const bool asked = Common::MessageBox::shownCount() > before;
    // A window that closed comes back for the steps after.
    if (!window().isVisible())
        window().show();
    return asked;
}

// Each row gives a control clicked on the second tab, the fill mode it must set, and text that the
// Undo item's label must contain.
void TestItemsUndoRedo::undoAndRedo_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<QString>("step");

    QTest::newRow("a fill with a category")
        << "optCombo_2" << FillMode::Combo1 << "Combo List #1: ";
    QTest::newRow("a fill of List #2") << "optCombo2_5" << FillMode::Combo2 << "Combo List #2: ";
    QTest::newRow("a random fill") << "optRandom_1" << FillMode::Random << "Random: From List #2";
    // Clicking the frame itself, not one of its options, still sets the random fill.
    QTest::newRow("the random frame") << "Frame2" << FillMode::Random << "Random List";
}

void TestItemsUndoRedo::undoAndRedo()
{
    QFETCH(QString, target);
    QFETCH(FillMode, mode);
    QFETCH(QString, step);
    auto *selected = child<QLabel>(window(), QStringLiteral("lblSel"));
    const QString before = selected->text();

    // The options and frames stand on the second tab, so it is brought up before the click.
    clickTab(window(), 1);
    if (target.startsWith(QLatin1String("Frame")))
        clickFrame(window(), target);
    else
        click(window(), target);
    QCOMPARE(window().fillMode(), mode);
    const QString after = selected->text();
    QVERIFY(window().isWindowModified());
    auto *undo = child<QAction>(window(), QStringLiteral("mnuEditUndo"));
    QVERIFY2(undo->text().contains(step), qPrintable(undo->text()));

    // Going back to the first tab before Undo lets the check below see that Undo brings lblSel's
    // tab up again.
    clickTab(window(), 0);
    trigger(window(), "mnuEditUndo");
    QCOMPARE(window().fillMode(), FillMode::None);
    QCOMPARE(selected->text(), before);
    QVERIFY(selected->isVisible()); // its tab is brought up
    // Only radio targets are checked. A frame target finds no option of that name and is skipped.
    if (auto *option = window().findChild<QRadioButton *>(target))
        QVERIFY(!option->isChecked());
    QVERIFY(!window().isWindowModified());

    trigger(window(), "mnuEditRedo");
    QCOMPARE(window().fillMode(), mode);
    QCOMPARE(selected->text(), after);
    QVERIFY(window().isWindowModified());
    // After Redo the change is unsaved again, so Exit asks.
    QVERIFY(exitAsks());

    trigger(window(), "mnuEditUndo");
    // Undo returns to the saved state, so Exit closes without a question.
    QVERIFY(!exitAsks());
}

// A slot chosen with the keyboard (Home, then Down nine times) is one step:
// one Undo gives the slot back as it was, and nothing is left unsaved.
void TestItemsUndoRedo::aSlotIsOneStep()
{
    clickTab(window(), 0);
    auto *slot = child<QComboBox>(window(), QStringLiteral("cboItems_3"));
    const int before = slot->currentIndex();
    slot->setFocus();
    // Ten key presses move the box, yet all of them must make a single undo step.
    QTest::keyClick(slot, Qt::Key_Home);
    for (int k = 0; k < 9; ++k)
        QTest::keyClick(slot, Qt::Key_Down);
    const int after = slot->currentIndex();
    // Home gives index 0, and nine Downs give index 9.
    QCOMPARE(after, 9);
    QVERIFY(after != before);
    QVERIFY(window().isWindowModified());
    trigger(window(), "mnuEditUndo");
    QCOMPARE(slot->currentIndex(), before);
    // Undo gives focus back to the box it changed.
    QCOMPARE(QApplication::focusWidget(), slot);
    QVERIFY(!window().isWindowModified());
    QVERIFY(!window().findChild<QAction *>(QStringLiteral("mnuEditUndo"))->isEnabled());
    // Back at the saved state, the edit list holds no changes.
    QVERIFY(window().edits().changes().isEmpty());
    QVERIFY(!exitAsks());
    trigger(window(), "mnuEditRedo");
    QCOMPARE(slot->currentIndex(), after);
    QVERIFY(window().isWindowModified());
    // Redo puts back exactly the one step.
    QCOMPARE(window().edits().changes().size(), 1);
    QVERIFY(exitAsks());
}

QTEST_MAIN(TestItemsUndoRedo)
#include "tst_undo_redo.moc"
