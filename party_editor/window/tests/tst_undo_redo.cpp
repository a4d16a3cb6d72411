// Undo and Redo through the real window: each user action, what Undo and
// Redo give back, the modified mark and the question on Exit after each.

#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "party_editor/window/party_window.h"
#include "tests/support/party_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace Vessivar;
using namespace TestSupport;

namespace {

// What a control holds, as the test compares it.
QString valueOf(const QWidget *control)
{
    // Line edits give their text and combo boxes their current item's text; any other control is
    // read as a button and gives "on" or "off" by its checked state, so every kind of control
    // compares as a string.
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    return qobject_cast<const QAbstractButton *>(control)->isChecked() ? QStringLiteral("on")
                                                                       : QStringLiteral("off");
}

} // namespace

// Each test starts with a saved state opened by init, then acts through menus, keys and clicks,
// and reads the modified mark, the Undo and Redo actions and the message boxes counted by
// Common::MessageBox.
class TestUndoRedo : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests: the fixture's shared setup for the window class.
    void initTestCase() { TestSupport::WindowFixture<PartyWindow>::setUpTestCase(); }
    void init();
    // Tears the fixture down after each test, so every test gets its own window and file.
    void cleanup() { m_fixture.tearDown(); }

    void undoAndRedo_data();
    void undoAndRedo();
    void typingIsOneStepUntilTheFocusLeaves();
    void stepsAcrossTabsComeBackInOrder();
    void undoPastTheSavedPointIsUnsavedAgain();
    void menuIsDisabledWithNothingToUndo();
    void changesAreListed_data();
    void changesAreListed();
    void revertDropsEveryEditAfterAsking();
    void unsavedFollowsTheValues_data();
    void unsavedFollowsTheValues();

private:
    PartyWindow &window() { return *m_fixture.window; }
    QWidget *control(const QString &name) { return window().control(name); }
    // Types `text` into the box as a user would, then leaves it.
    void typeAndLeave(const QString &name, const QString &text);
    // Closes the window, answering Cancel: true when a question was asked
    // (the window then stays).
    bool exitAsks();

    TestSupport::WindowFixture<PartyWindow> m_fixture;
    // The file opened by init; menuIsDisabledWithNothingToUndo reopens it to reset the stack.
    QString m_path;
};

void TestUndoRedo::init()
{
    QVERIFY(m_fixture.setUp());
    // Focus leaves a box only in the active window, as on a desktop.
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    // Creates party.zst in the fixture's folder from PartyProgram::state(1200) and opens it, so
    // every test starts with a loaded file and, as menuIsDisabledWithNothingToUndo checks, nothing
    // to undo.
    m_path = m_fixture.folder->create(QStringLiteral("party.zst"), PartyProgram::state(1200));
    TestSupport::open(window(), m_path);
    // Confirms that the open took before any test relies on it.
    QCOMPARE(window().currentFile(), m_path);
}

void TestUndoRedo::typeAndLeave(const QString &name, const QString &text)
{
    typeInto(window(), name, text);
    // Tab leaves the box, as a user would.
    QTest::keyClick(control(name), Qt::Key_Tab);
}

bool TestUndoRedo::exitAsks()
{
    // Comparing shownCount before and after close shows whether the question came up; because
    // Cancel is queued first, an asked question never lets the window close.
    const int before = Common::MessageBox::shownCount();
    Common::MessageBox::setNextSaveChoice(Common::MessageBox::SaveChoice::Cancel);
    window().close();
    return Common::MessageBox::shownCount() > before;
}

void TestUndoRedo::undoAndRedo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed"); // empty: a click
    QTest::addColumn<QString>("step");  // the step's name in the menu

    // The rows cover a typed value, a value changed by the clamp, a value on another tab, and two
    // controls that are clicked.
    QTest::newRow("typing a level") << "txtLevel_0"
                                    << "50"
                                    << "Level, Corwyn";
    QTest::newRow("a value the clamp changed") << "txtHPL_1"
                                               << "5000"
                                               << "H. Points (left), Ilsabet";
    QTest::newRow("gold on another tab") << "txtGP"
                                         << "9999999"
                                         << "Gold Pieces";
    QTest::newRow("a spells button") << "chkSpells_2"
                                     << ""
                                     << "Spells, Brannoc";
    QTest::newRow("the warp check box") << "chkWarp"
                                        << ""
                                        << "Enable all the towns when using the Warp Spell";
}

void TestUndoRedo::undoAndRedo()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, step);
    QWidget *edited = control(name);
    QVERIFY(edited != nullptr);
    const QString before = valueOf(edited);

    // An empty "typed" column means a click: the control's panel is selected first so the click at
    // (4, 4) lands on a visible widget.
    if (typed.isEmpty()) {
        selectPanelOf(window(), edited);
        QTest::mouseClick(edited, Qt::LeftButton, {}, QPoint(4, 4));
    } else {
        typeAndLeave(name, typed);
    }
    const QString after = valueOf(edited);
    // The action must change the value, or Undo would have nothing to give back.
    QVERIFY(after != before);
    QVERIFY(window().isWindowModified());
    auto *undo = window().findChild<QAction *>(QStringLiteral("mnuEditUndo"));
    QVERIFY(undo->isEnabled());
    // The Undo text carries the step's name, such as "Level, Corwyn" for txtLevel_0.
    QVERIFY2(undo->text().contains(step), qPrintable(undo->text()));

    // Undo from another tab and another box: the box comes back into view.
    auto *general = window().findChild<QTabBar *>(QStringLiteral("tabOptions2"));
    // Either index differs from the current one, so the shown panel of tabOptions2 always changes
    // before Undo runs.
    general->setCurrentIndex(general->currentIndex() == 0 ? 1 : 0);
    trigger(window(), "mnuEditUndo");
    QCOMPARE(valueOf(edited), before);
    QVERIFY(edited->isVisible());
    QCOMPARE(QApplication::focusWidget(), edited);
    // Undoing the only step returns to the opened values, so the mark clears.
    QVERIFY(!window().isWindowModified());

    trigger(window(), "mnuEditRedo");
    QCOMPARE(valueOf(edited), after);
    QVERIFY(window().isWindowModified());
    // Redo makes the window unsaved again, so Exit asks, and the queued Cancel keeps the window
    // shown.
    QVERIFY(exitAsks());
    QVERIFY(window().isVisible());

    // Back to what was opened: nothing is unsaved, and Exit asks nothing.
    trigger(window(), "mnuEditUndo");
    QCOMPARE(valueOf(edited), before);
    // No question this time, so close goes through and the window hides.
    QVERIFY(!exitAsks());
    QVERIFY(!window().isVisible());
}

void TestUndoRedo::typingIsOneStepUntilTheFocusLeaves()
{
    auto *box = qobject_cast<QLineEdit *>(control(QStringLiteral("txtLevel_0")));
    const QString before = box->text();
    // "5" and "0" are typed during one stay in the box, giving "50" as a single step.
    typeInto(window(), QStringLiteral("txtLevel_0"), QStringLiteral("5"));
    QTest::keyClicks(box, QStringLiteral("0"));
    QVERIFY(window().isWindowModified());
    // Ctrl+Z in the box is the window's Undo: the whole typing goes.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), before);
    QVERIFY(!window().isWindowModified());
    // Ctrl+Y and Ctrl+Shift+Z both redo the whole typing, giving back "50".
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("50"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), before);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("50"));
}

void TestUndoRedo::stepsAcrossTabsComeBackInOrder()
{
    const QString level = valueOf(control(QStringLiteral("txtLevel_0")));
    const QString gold = valueOf(control(QStringLiteral("txtGP")));
    // Edits a party box and then the gold box, which sit on different strips.
    typeAndLeave(QStringLiteral("txtLevel_0"), QStringLiteral("50"));
    typeAndLeave(QStringLiteral("txtGP"), QStringLiteral("9999999"));
    // Undo takes back the latest step first: gold returns, the level stays at 50 and the window is
    // still modified.
    trigger(window(), "mnuEditUndo");
    QCOMPARE(valueOf(control(QStringLiteral("txtGP"))), gold);
    QCOMPARE(valueOf(control(QStringLiteral("txtLevel_0"))), QStringLiteral("50"));
    QVERIFY(window().isWindowModified());
    trigger(window(), "mnuEditUndo");
    QCOMPARE(valueOf(control(QStringLiteral("txtLevel_0"))), level);
    // Undoing the level brings its panel back into view.
    QVERIFY(control(QStringLiteral("txtLevel_0"))->isVisible());
    QVERIFY(!window().isWindowModified());
}

void TestUndoRedo::undoPastTheSavedPointIsUnsavedAgain()
{
    // After saving at 50, Undo goes below the saved point and the window is modified again; Redo
    // returns to the saved point, so it is unmodified and Exit asks nothing.
    typeAndLeave(QStringLiteral("txtLevel_0"), QStringLiteral("50"));
    TestSupport::save(window());
    // Save must show no message box.
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QVERIFY(!window().isWindowModified());
    // Saving keeps the undo stack.
    QVERIFY(window().findChild<QAction *>(QStringLiteral("mnuEditUndo"))->isEnabled());
    trigger(window(), "mnuEditUndo");
    QVERIFY(window().isWindowModified());
    trigger(window(), "mnuEditRedo");
    QVERIFY(!window().isWindowModified());
    QVERIFY(!exitAsks());
}

void TestUndoRedo::menuIsDisabledWithNothingToUndo()
{
    auto *undo = window().findChild<QAction *>(QStringLiteral("mnuEditUndo"));
    auto *redo = window().findChild<QAction *>(QStringLiteral("mnuEditRedo"));
    // Right after an open both actions are disabled and Undo's text names no step.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    typeAndLeave(QStringLiteral("txtLevel_0"), QStringLiteral("50"));
    trigger(window(), "mnuEditUndo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // After one Undo, the Redo text carries the step's name.
    QCOMPARE(redo->text(), QStringLiteral("&Redo Level, Corwyn"));
    // Open starts the stack over.
    TestSupport::open(window(), m_path);
    QVERIFY(!redo->isEnabled());
}

void TestUndoRedo::changesAreListed_data()
{
    QTest::addColumn<QStringList>("boxes");
    // %1 takes the box's value before the edit; every box is typed "50".
    QTest::addColumn<QStringList>("lines"); // the lines the list must hold, %1 the box's old value
    QTest::addColumn<int>("more");          // "and N more", or 0

    QTest::newRow("one level") << QStringList {"txtLevel_0"}
                               << QStringList {"Level, Corwyn: %1 → 50"} << 0;
    QTest::newRow("level and gold")
        << QStringList {"txtLevel_0", "txtGP"}
        << QStringList {"Level, Corwyn: %1 → 50", "Gold Pieces, General: %1 → 50"} << 0;
    QTest::newRow("gold, then a level on another tab")
        << QStringList {"txtGP", "txtLevel_0"}
        << QStringList {"Gold Pieces, General: %1 → 50", "Level, Corwyn: %1 → 50"} << 0;
    // Twelve edits while the exit question lists only ten, so it must end with "and 2 more".
    QTest::newRow("twelve levels, two past the cap")
        << QStringList {"txtLevel_0", "txtLevel_1", "txtLevel_2", "txtLevel_3", "txtHPL_0",
               "txtHPL_1", "txtHPL_2", "txtHPL_3", "txtHPR_0", "txtHPR_1", "txtHPR_2", "txtHPR_3"}
        << QStringList {} << 2;
}

void TestUndoRedo::changesAreListed()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, lines);
    QFETCH(int, more);
    QStringList before;
    for (const QString &name : boxes)
        before << valueOf(control(name));
    for (const QString &name : boxes)
        typeAndLeave(name, QStringLiteral("50"));

    // The Changes menu shows every edit, one per line: the newline count plus one must equal the
    // number of boxes, which is 12 lines for the last row.
    trigger(window(), "mnuEditChanges");
    const QString listed = Common::MessageBox::lastShown().text;
    QCOMPARE(listed.count(QLatin1Char('\n')) + 1, boxes.size());

    // The exit question lists the same lines, but capped.
    QVERIFY(exitAsks());
    const QString asked = Common::MessageBox::lastShown().text;
    for (int i = 0; i < lines.size(); ++i) {
        // lines[i] lines up with boxes[i], so before.value(i) is that box's old value.
        const QString line = lines[i].arg(before.value(i));
        QVERIFY2(listed.contains(line), qPrintable(listed));
        QVERIFY2(asked.contains(line), qPrintable(asked));
    }
    if (more > 0) {
        QVERIFY2(asked.endsWith(QStringLiteral("and %1 more").arg(more)), qPrintable(asked));
        // Exactly ten changes are listed before the "and N more" tail.
        QCOMPARE(asked.count(QStringLiteral(" → ")), 10);
    } else {
        QVERIFY(!asked.contains(QStringLiteral("more")));
    }
}

void TestUndoRedo::revertDropsEveryEditAfterAsking()
{
    const QString level = valueOf(control(QStringLiteral("txtLevel_0")));
    typeAndLeave(QStringLiteral("txtLevel_0"), QStringLiteral("50"));
    // Answers No to Revert's question first: the question lists the change and the 50 stays; then
    // Yes drops every edit, clears the mark and empties the undo stack.
    Common::MessageBox::setNextAnswer(false);
    trigger(window(), "mnuFileRevert");
    QVERIFY(Common::MessageBox::lastShown().text.contains(
        QStringLiteral("Level, Corwyn: %1 → 50").arg(level)));
    QCOMPARE(valueOf(control(QStringLiteral("txtLevel_0"))), QStringLiteral("50"));
    Common::MessageBox::setNextAnswer(true);
    trigger(window(), "mnuFileRevert");
    QCOMPARE(valueOf(control(QStringLiteral("txtLevel_0"))), level);
    QVERIFY(!window().isWindowModified());
    QVERIFY(!window().findChild<QAction *>(QStringLiteral("mnuEditUndo"))->isEnabled());
}

void TestUndoRedo::unsavedFollowsTheValues_data()
{
    // Each step: "BOX=VALUE" typed and left ("BOX=*": the value opened),
    // "keys BOX" (Home, then Down three times, then Tab), "undo", "redo" or
    // "save"; after each, whether anything is unsaved ('1') or not ('0').
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("unsaved");
    // "unsaved" has one character per step; here HP left 5, MP left 1, HP back and MP back give 1,
    // 1, 1, 0, because nothing is unsaved only once every box holds its opened value again.
    QTest::newRow("edits that cancel out")
        << QStringList {"txtHPL_0=5", "txtMPL_0=1", "txtHPL_0=*", "txtMPL_0=*"} << "1110";
    // Traced: edit 1, save 0, undo 1, redo 0, a new edit 1, undo back to the saved point 0, undo
    // below it 1, redo 0.
    QTest::newRow("undo past the saved point and back")
        << QStringList {"txtHPL_0=5", "save", "undo", "redo", "txtMPL_0=1", "undo", "undo", "redo"}
        << "10101010";
    // Home, three Downs and Tab make a single step, so one Undo clears the mark and one Redo
    // restores it.
    QTest::newRow("a class chosen with the keyboard, one step")
        << QStringList {"keys cboClass_0", "undo", "redo"} << "101";
    // A value typed back to the opened one after a save differs from the saved 50, so it is
    // unsaved; typing 50 again clears the mark.
    QTest::newRow("a value typed back after a save")
        << QStringList {"txtLevel_0=50", "save", "txtLevel_0=*", "txtLevel_0=50"} << "1010";
}

void TestUndoRedo::unsavedFollowsTheValues()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, unsaved);
    // Caches each box's value before this test first edits it, for the "*" steps.
    QHash<QString, QString> opened;
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const QString &step = steps[k];
        if (step == QLatin1String("undo")) {
            trigger(window(), "mnuEditUndo");
        } else if (step == QLatin1String("redo")) {
            trigger(window(), "mnuEditRedo");
        } else if (step == QLatin1String("save")) {
            const int shown = Common::MessageBox::shownCount();
            TestSupport::save(window());
            QCOMPARE(Common::MessageBox::shownCount(), shown);
        } else if (step.startsWith(QLatin1String("keys "))) {
            // mid(5) drops the "keys " prefix to get the box's name.
            auto *list = qobject_cast<QComboBox *>(control(step.mid(5)));
            selectPanelOf(window(), list);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Home);
            for (int n = 0; n < 3; ++n)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Tab);
        } else {
            const QString name = step.section(u'=', 0, 0);
            QString value = step.section(u'=', 1);
            if (!opened.contains(name))
                opened[name] = valueOf(control(name));
            if (value == QLatin1String("*"))
                value = opened[name];
            typeAndLeave(name, value);
        }
        const bool expected = unsaved.at(k) == u'1';
        // Names the step in any failure message.
        const QString at = QStringLiteral("after step %1, %2").arg(k + 1).arg(step);
        QVERIFY2(window().isWindowModified() == expected, qPrintable(at));
        QVERIFY2(
            window().windowTitle().endsWith(QStringLiteral("[*]")) == expected, qPrintable(at));
        // The change list must be empty exactly when nothing is unsaved.
        QVERIFY2(window().edits().changes().isEmpty() == !expected, qPrintable(at));
        // Exit asks only when something is unsaved; with nothing unsaved it closes the window.
        QVERIFY2(exitAsks() == expected, qPrintable(at));
        // A window that closed comes back for the steps after.
        if (!window().isVisible())
            window().show();
    }
}

QTEST_MAIN(TestUndoRedo)
#include "tst_undo_redo.moc"
