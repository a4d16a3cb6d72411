/*
 * Drives a fresh PartyWindow to check its three tab strips (tbsOptions, tabOptions3 and
 * tabOptions2) and the panel groups they switch (picOptions, picOptions3 and picOptions2). The
 * tests cover the start state, switching by click and by setCurrentIndex, what a switch keeps and
 * what it hides from Tab, and building a panel only when its tab is first picked. init makes the
 * window active before each test and cleanup drops it, so tab choices never carry from one test
 * into the next. Most checks go through verifyPanels, which builds every panel and hands the
 * strip, group, tab count and home left edge to TestSupport::checkPanelShown.
 */
#include "tests/support/party_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/tab_strip.h"
#include "party_editor/window/party_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace Vessivar;

// The three tab strips and their panels: switching by click and by program,
// and what the switch does to the panels and the focus (Ctrl+Tab, the same in
// both windows, is tested in common/tests/each_program).
class TestTabStrips : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState_data();
    void startState();
    void click_data();
    void click();
    void clickOnTheSelectedTabShowsItsPanelAgain();
    void programSelection_data();
    void programSelection();
    void fieldsSurviveASwitch();
    void hiddenPanelsAreUnreachableByTab_data();
    void hiddenPanelsAreUnreachableByTab();
    void panelBuiltWhenFirstSelected_data();
    void panelBuiltWhenFirstSelected();
    void tabOrderDoesNotDependOnBuildOrder();

private:
    void stripColumns();
    // Looks the strip up by objectName through the window's control().
    QTabBar *strip(const QString &name) const { return m_fixture.window->control<QTabBar>(name); }
    // Panel names are the group name, an underscore and the tab index: panel("picOptions2", 4)
    // asks for "picOptions2_4".
    QWidget *panel(const QString &panels, int index) const
    {
        return m_fixture.window->control(QStringLiteral("%1_%2").arg(panels).arg(index));
    }
    void verifyPanels(const QString &panels, int shown, int homeLeftTwips);
    // Holds the window under test; init sets it up and cleanup resets its window.
    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestTabStrips::init()
{
    QVERIFY(m_fixture.setUp());
    // Focus checks read QApplication::focusWidget, which reports only the active window's focus,
    // so the test waits until the window is active.
    m_fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture.window.get()));
}

void TestTabStrips::cleanup()
{
    // Drops the window so that no tab choice outlives the test.
    m_fixture.window.reset();
}

void TestTabStrips::verifyPanels(const QString &panels, int shown, int homeLeftTwips)
{
    // The Latin-1 arrays are kept in locals because only their constData() pointers go into the
    // brace-initialised argument, and those pointers must stay valid for the whole call.
    const QByteArray stripName = TestSupport::stripOfPanels(panels).toLatin1();
    const QByteArray panelsName = panels.toLatin1();
    const int count = strip(QString::fromLatin1(stripName))->count();
    // Builds every panel first, so no panel handed to the check is still unbuilt.
    m_fixture.window->buildAllPanels();
    TestSupport::checkPanelShown(*m_fixture.window,
        {stripName.constData(), panelsName.constData(), count, homeLeftTwips}, shown);
}

void TestTabStrips::startState_data()
{
    QTest::addColumn<QString>("panels");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("homeLeft");
    // The last column is the home left edge in twips, as verifyPanels names it: the monster panels
    // sit at 3720 and the other two groups at 240.
    QTest::newRow("party members") << "picOptions" << 7 << 240;
    QTest::newRow("Capsule M. and General") << "picOptions3" << 2 << 240;
    QTest::newRow("capsule monsters") << "picOptions2" << 7 << 3720;
}

void TestTabStrips::startState()
{
    QFETCH(QString, panels);
    QFETCH(int, count);
    QFETCH(int, homeLeft);

    // Before any switch panel 0 of each strip is the one shown, at home.
    QTabBar *tabs = strip(TestSupport::stripOfPanels(panels));
    QCOMPARE(tabs->count(), count);
    QCOMPARE(tabs->currentIndex(), 0);
    verifyPanels(panels, 0, homeLeft);
    QWidget *first = panel(panels, 0);
    QWidget *client = m_fixture.window->centralWidget();
    // Hit-tests the centre of panel 0 in central-widget coordinates: the widget found there must
    // be the panel or one of its children, so no other panel lies on top of it.
    QWidget *atCentre = client->childAt(first->mapTo(client, first->rect().center()));
    QVERIFY(atCentre == first || first->isAncestorOf(atCentre));
}

void TestTabStrips::stripColumns()
{
    // Columns shared by click_data and programSelection_data; each adds its own "tab" column after
    // calling this.
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("panels");
    QTest::addColumn<int>("homeLeft");
}

void TestTabStrips::click_data()
{
    stripColumns();
    QTest::addColumn<int>("tab");
    // Some rows use the last tab (index 6 of 7, or 1 of the two General tabs), so the Ctrl+Tab in
    // click() has to wrap back to 0.
    QTest::newRow("Volkan") << "tbsOptions"
                            << "picOptions" << 240 << 5;
    QTest::newRow("Orrin") << "tbsOptions"
                           << "picOptions" << 240 << 6;
    QTest::newRow("General") << "tabOptions3"
                             << "picOptions3" << 240 << 1;
    QTest::newRow("#2") << "tabOptions2"
                        << "picOptions2" << 3720 << 1;
    QTest::newRow("#7") << "tabOptions2"
                        << "picOptions2" << 3720 << 6;
}

void TestTabStrips::click()
{
    QFETCH(QString, strip);
    QFETCH(QString, panels);
    QFETCH(int, homeLeft);
    QFETCH(int, tab);

    QTabBar *tabs = this->strip(strip);
    // Clicks the centre of the tab's rectangle, as a user would, instead of setting the index.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    QCOMPARE(tabs->currentIndex(), tab);
    verifyPanels(panels, tab, homeLeft);
    // The click gave the strip the focus: Ctrl+Tab goes on from there.
    QVERIFY(tabs->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // Wraps past the last tab: tab 5 of 7 goes to 6, tab 6 goes to 0, and tab 1 of the two-tab
    // General strip goes to 0.
    const int next = tab + 1 == tabs->count() ? 0 : tab + 1;
    QCOMPARE(tabs->currentIndex(), next);
    verifyPanels(panels, next, homeLeft);
    // and back to the first tab
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    verifyPanels(panels, 0, homeLeft);
}

void TestTabStrips::clickOnTheSelectedTabShowsItsPanelAgain()
{
    // Clicking the selected tab runs the switch even though the selection
    // does not change: whatever stood in front, only its panel remains.
    QTabBar *tabs = strip(QStringLiteral("tbsOptions"));
    // The start state must be tab 0, so the click lands on the tab that is already selected.
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    QCOMPARE(tabs->currentIndex(), 0);
    verifyPanels(QStringLiteral("picOptions"), 0, 240);
}

void TestTabStrips::programSelection_data()
{
    stripColumns();
    QTest::addColumn<int>("tab");
    QTest::newRow("Brannoc") << "tbsOptions"
                             << "picOptions" << 240 << 2;
    QTest::newRow("General") << "tabOptions3"
                             << "picOptions3" << 240 << 1;
    QTest::newRow("#5") << "tabOptions2"
                        << "picOptions2" << 3720 << 4;
}

void TestTabStrips::programSelection()
{
    QFETCH(QString, strip);
    QFETCH(QString, panels);
    QFETCH(int, homeLeft);
    QFETCH(int, tab);

    // Only the index changes here, with no click and no focus, so the panels must follow the index
    // alone.
    this->strip(strip)->setCurrentIndex(tab);
    verifyPanels(panels, tab, homeLeft);
}

void TestTabStrips::fieldsSurviveASwitch()
{
    // The two name boxes are on panel 0 of their strips and can be typed into at once; txtGP is
    // typed into only after tabOptions3 shows its tab 1.
    auto *corwyn = m_fixture.window->control<QLineEdit>(QStringLiteral("txtName_0"));
    auto *monster = m_fixture.window->control<QLineEdit>(QStringLiteral("txtCName_0"));
    auto *gold = m_fixture.window->control<QLineEdit>(QStringLiteral("txtGP"));
    QTest::keyClicks(corwyn, QStringLiteral("Cor"));
    QTest::keyClicks(monster, QStringLiteral("Blaze"));
    strip(QStringLiteral("tabOptions3"))->setCurrentIndex(1);
    QTest::keyClicks(gold, QStringLiteral("4200"));

    // Moves every strip off the panel that was typed into, so each of the three boxes is now
    // hidden.
    strip(QStringLiteral("tbsOptions"))->setCurrentIndex(4);
    strip(QStringLiteral("tabOptions2"))->setCurrentIndex(6);
    strip(QStringLiteral("tabOptions3"))->setCurrentIndex(0);
    QCOMPARE(corwyn->text(), QStringLiteral("Cor")); // kept while hidden
    QCOMPARE(gold->text(), QStringLiteral("4200"));

    // Brings every typed-into panel back; all three texts must be unchanged.
    strip(QStringLiteral("tbsOptions"))->setCurrentIndex(0);
    strip(QStringLiteral("tabOptions2"))->setCurrentIndex(0);
    strip(QStringLiteral("tabOptions3"))->setCurrentIndex(1);
    QCOMPARE(corwyn->text(), QStringLiteral("Cor"));
    QCOMPARE(monster->text(), QStringLiteral("Blaze"));
    QCOMPARE(gold->text(), QStringLiteral("4200"));
}

void TestTabStrips::hiddenPanelsAreUnreachableByTab_data()
{
    // A value of -1 in all three columns means no switch at all; "reached" lists controls that the
    // Tab walk must land on.
    QTest::addColumn<int>("party");
    QTest::addColumn<int>("capsuleGeneral");
    QTest::addColumn<int>("monster");
    QTest::addColumn<QStringList>("reached");

    QTest::newRow("at start, before any switch")
        << -1 << -1 << -1 << QStringList {"txtName_0", "txtCCName", "txtCName_0", "cboClass_0"};
    QTest::newRow("Brannoc, General, #5")
        << 2 << 1 << 4
        << QStringList {"txtName_2", "chkSpells_2", "txtGP", "chkWarp", "txtCName_4"};
    QTest::newRow("Orrin, Capsule M., #7")
        << 6 << 0 << 6 << QStringList {"txtIP_6", "txtCCHP", "txtCExp_6"};
    QTest::newRow("back to the first tabs") << 0 << 0 << 0 << QStringList {"txtExp_0", "txtGUT"};
}

void TestTabStrips::hiddenPanelsAreUnreachableByTab()
{
    QFETCH(int, party);
    QFETCH(int, capsuleGeneral);
    QFETCH(int, monster);
    QFETCH(QStringList, reached);

    if (party >= 0) {
        // Selects a different tab first and then the wanted one, so the index really changes and
        // the switch runs even when the wanted tab is already current: party 0 goes to tab 1 and
        // then back to 0.
        strip(QStringLiteral("tbsOptions"))->setCurrentIndex(party == 0 ? 1 : party);
        strip(QStringLiteral("tbsOptions"))->setCurrentIndex(party);
        strip(QStringLiteral("tabOptions3"))->setCurrentIndex(capsuleGeneral == 0 ? 1 : 0);
        strip(QStringLiteral("tabOptions3"))->setCurrentIndex(capsuleGeneral);
        strip(QStringLiteral("tabOptions2"))->setCurrentIndex(monster == 0 ? 1 : monster);
        strip(QStringLiteral("tabOptions2"))->setCurrentIndex(monster);
    }
    // Without a switch (-1), tab 0 of each strip is the one shown.
    const int shownParty = qMax(party, 0);
    const int shownCapsuleGeneral = qMax(capsuleGeneral, 0);
    const int shownMonster = qMax(monster, 0);

    QList<QWidget *> hidden;
    // The party and monster groups have 7 panels each; every panel that is not shown is collected
    // as hidden.
    for (int i = 0; i < 7; ++i) {
        if (i != shownParty)
            hidden << panel(QStringLiteral("picOptions"), i);
        if (i != shownMonster)
            hidden << panel(QStringLiteral("picOptions2"), i);
    }
    // The General group has two panels, so 1 - shown picks the other one: when tab 0 is shown,
    // picOptions3_1 is hidden.
    hidden << panel(QStringLiteral("picOptions3"), 1 - shownCapsuleGeneral);

    strip(QStringLiteral("tbsOptions"))->setFocus();
    QSet<QString> visited;
    // 400 presses in all, with every 50th one (steps 49, 99, ...) a Shift+Tab so that the walk
    // also goes backwards; after each press the focus must exist and lie in no hidden panel.
    for (int step = 0; step < 400; ++step) {
        QTest::keyClick(QApplication::focusWidget(),
            step % 50 == 49 ? Qt::Key_Backtab : Qt::Key_Tab,
            step % 50 == 49 ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        for (QWidget *p : hidden)
            QVERIFY2(!p->isAncestorOf(focus), qPrintable(focus->objectName()));
        visited << focus->objectName();
    }
    for (const QString &name : reached)
        QVERIFY2(visited.contains(name), qPrintable(name));
    // The three strips themselves must also be Tab stops.
    QVERIFY(visited.contains(QStringLiteral("tbsOptions")));
    QVERIFY(visited.contains(QStringLiteral("tabOptions3")));
    QVERIFY(visited.contains(QStringLiteral("tabOptions2")));
}

void TestTabStrips::panelBuiltWhenFirstSelected_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row picks a tab that init leaves unselected, so its panel is still unbuilt; "shown" is
    // what the box must hold after the typing, either clamped to 9999999 or cut to six characters.
    QTest::newRow("Volkan's Exp, clamped") << "tbsOptions" << 5 << "txtExp_5"
                                           << "12345678"
                                           << "9999999";
    QTest::newRow("General's Casino Coins, clamped") << "tabOptions3" << 1 << "txtCoins"
                                                     << "99999999"
                                                     << "9999999";
    QTest::newRow("#7's Exp, six typed characters") << "tabOptions2" << 6 << "txtCExp_6"
                                                    << "1234567"
                                                    << "123456";
}

void TestTabStrips::panelBuiltWhenFirstSelected()
{
    QFETCH(QString, strip);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    // Only QObject::findChild here: control() would build every panel.
    PartyWindow &window = *m_fixture.window;
    // The QObject:: qualification calls the base class lookup directly, bypassing any member of
    // the same name that PartyWindow might declare.
    auto *tabs = window.QObject::findChild<QTabBar *>(strip);
    QVERIFY(tabs != nullptr);
    // Maps the strip's name to its panel group, the reverse of what stripOfPanels does.
    const QString panels = strip == QLatin1String("tbsOptions")
        ? QStringLiteral("picOptions")
        : (strip == QLatin1String("tabOptions3") ? QStringLiteral("picOptions3")
                                                 : QStringLiteral("picOptions2"));
    auto *home = window.QObject::findChild<QWidget *>(QStringLiteral("%1_%2").arg(panels).arg(tab));
    QVERIFY(home != nullptr);
    // The test only means something if the click is what builds the panel.
    QVERIFY2(!window.isPanelBuilt(home), "the panel must still be unbuilt for this test");

    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    QVERIFY(window.isPanelBuilt(home));
    auto *edit = window.QObject::findChild<QLineEdit *>(box);
    QVERIFY(edit != nullptr);
    QVERIFY(home->isAncestorOf(edit));
    QVERIFY(edit->isVisible());
    QVERIFY(edit->isEnabled());

    // Typed into as any box: focus by click, typed-length limit, clamp.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);

    // Laid out and named exactly as in a window built all at once.
    PartyWindow built;
    built.buildAllPanels();
    auto *same = built.QObject::findChild<QLineEdit *>(box);
    QVERIFY(same != nullptr);
    QCOMPARE(edit->geometry(), same->geometry());
    QCOMPARE(edit->accessibleName(), same->accessibleName());
    // Panels of tabOptions2 sit at 3720 and the other groups at 240.
    verifyPanels(panels, tab, strip == QLatin1String("tabOptions2") ? 3720 : 240);
}

namespace {

// The objectNames of the controls that Tab reaches, in the window's focus
// chain order.
QStringList tabChain(QWidget &window)
{
    QStringList names;
    // Walks nextInFocusChain from the window all the way round back to it, keeping every widget
    // whose policy includes Tab focus; visibility and enabled state are not checked, so controls
    // on hidden panels count too.
    for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
    }
    return names;
}

} // namespace

void TestTabStrips::tabOrderDoesNotDependOnBuildOrder()
{
    // Panels built as their tabs are picked, the last strip and tab first.
    for (const char *name : {"tabOptions2", "tabOptions3", "tbsOptions"}) {
        auto *tabs = m_fixture.window->QObject::findChild<QTabBar *>(QLatin1String(name));
        QVERIFY(tabs != nullptr);
        // Starts at count - 1, which always differs from the current tab 0, so every step changes
        // the index and tab 0 is reached last.
        for (int tab = tabs->count() - 1; tab >= 0; --tab)
            tabs->setCurrentIndex(tab);
    }
    PartyWindow built;
    built.buildAllPanels();
    const QStringList expected = tabChain(built);
    // Sanity checks on the reference order: party tab 0 comes before tab 6, and the last party
    // panel comes before the tabOptions3 strip.
    QVERIFY(expected.indexOf(QStringLiteral("txtName_0"))
        < expected.indexOf(QStringLiteral("txtName_6")));
    QVERIFY(expected.indexOf(QStringLiteral("txtIP_6"))
        < expected.indexOf(QStringLiteral("tabOptions3")));
    // The whole chain must match name for name.
    QCOMPARE(tabChain(*m_fixture.window), expected);
}

QTEST_MAIN(TestTabStrips)
#include "tst_tab_strips.moc"
