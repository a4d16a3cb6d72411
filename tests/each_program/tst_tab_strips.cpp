// Ctrl+Tab on the real window's tab strips: with a strip focused, Ctrl and Tab
// alone select the next tab, from the last back to the first, and show its
// panel; any other key or modifier leaves the strip as it was, and in a box
// Ctrl+Tab neither switches nor types.

#include "tests/support/program_under_test.h"

#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

class TestTabStrips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlTab_data();
    void ctrlTab();
    void ctrlTabInABoxKeepsTheTab();

private:
    WindowFixture<Program::Window> m_fixture;
};

void TestTabStrips::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestTabStrips::init()
{
    QVERIFY(m_fixture.setUp());
    m_fixture.window->activateWindow();
    // The test clicks keys into the focus widget, which needs an active window, so init waits for
    // one before every test.
    QVERIFY(QTest::qWaitForWindowActive(m_fixture.window.get()));
    Program::makeEveryControl(*m_fixture.window);
}

void TestTabStrips::cleanup()
{
    m_fixture.tearDown();
}

void TestTabStrips::ctrlTab_data()
{
    QTest::addColumn<int>("strip"); // a row of Program::strips()
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    const int tab = Qt::Key_Tab;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const QList<StripOfPanels> strips = Program::strips();
    for (int i = 0; i < strips.size(); ++i) {
        const StripOfPanels &strip = strips.at(i);
        // The expected index is start plus one, except that the last tab wraps to 0. For a strip
        // of 5 tabs, last is 4: the middle row starts at 2 and expects 3, and the last row starts
        // at 4 and expects 0.
        const int last = strip.count - 1;
        QTest::addRow("%s, Ctrl+Tab on the first", strip.strip) << i << 0 << tab << ctrl << 1;
        // Only strips of more than two tabs get a middle row. With two tabs, last / 2 is 0, which
        // would only repeat the first row.
        if (strip.count > 2) {
            QTest::addRow("%s, Ctrl+Tab in the middle", strip.strip)
                << i << last / 2 << tab << ctrl << last / 2 + 1;
        }
        QTest::addRow("%s, Ctrl+Tab on the last wraps", strip.strip)
            << i << last << tab << ctrl << 0;
    }
    // One rule for every strip: Ctrl and no other modifier.
    const QList<std::pair<const char *, std::pair<int, Qt::KeyboardModifiers>>> ignored {
        {"Ctrl+Shift+Tab", {tab, ctrl | Qt::ShiftModifier}},
        {"Ctrl+Shift+Backtab", {Qt::Key_Backtab, ctrl | Qt::ShiftModifier}},
        {"Ctrl+Alt+Tab", {tab, ctrl | Qt::AltModifier}},
        {"Ctrl+Meta+Tab", {tab, ctrl | Qt::MetaModifier}}, {"Tab alone", {tab, Qt::NoModifier}},
        {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}}, {"Ctrl+T", {Qt::Key_T, ctrl}}};
    // Each ignored press is tried on the first strip, starting on tab 1, and must leave tab 1
    // selected.
    for (const auto &[name, press] : ignored)
        QTest::addRow("%s is ignored", name) << 0 << 1 << press.first << press.second << 1;
}

void TestTabStrips::ctrlTab()
{
    QFETCH(int, strip);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    Program::Window &window = *m_fixture.window;
    const StripOfPanels row = Program::strips().at(strip);

    auto *tabs = child<QTabBar>(window, QLatin1String(row.strip));
    Program::showPanelOf(window, tabs);
    // The strip first goes to 1 when start is 0, and to 0 otherwise. That way
    // setCurrentIndex(start) always changes the index and emits currentChanged.
    tabs->setCurrentIndex(start == 0 ? 1 : 0); // so that a switch has run
    tabs->setCurrentIndex(start);
    tabs->setFocus();
    // QTRY_VERIFY polls, because the focus may only arrive after pending events are processed.
    QTRY_VERIFY(tabs->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(tabs->currentIndex(), expected);
    // The panel that belongs to the expected tab must be the one shown, not just the tab selected.
    checkPanelShown(window, row, expected);
}

void TestTabStrips::ctrlTabInABoxKeepsTheTab()
{
    Program::Window &window = *m_fixture.window;
    const StripOfPanels row = Program::strips().constFirst();
    auto *tabs = child<QTabBar>(window, QLatin1String(row.strip));
    auto *box = child<QLineEdit>(window, QLatin1String(Program::kTextBox));
    Program::showPanelOf(window, box);
    // The tab shown before the key is kept, so the test can confirm afterwards that neither the
    // tab nor its panel changed.
    const int shown = tabs->currentIndex();
    box->setFocus();
    QVERIFY(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), shown);
    checkPanelShown(window, row, shown);
    // An empty box shows Ctrl+Tab typed no tab character into it.
    QCOMPARE(box->text(), QString());
}

QTEST_MAIN(TestTabStrips)
#include "tst_tab_strips.moc"
