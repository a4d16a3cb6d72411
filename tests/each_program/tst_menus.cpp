// The real window's menu bar: File (Open, Save, Exit, the same in both
// windows) and the program's Help; the shortcuts of Open and Save work from
// anywhere in the window, a box included, and type nothing into it; Exit with
// nothing to lose closes at once.

#include "tests/support/program_under_test.h"

#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace TestSupport;

// This registers the list of menu items with Qt's meta-type system, so QTest can hold it in a data
// column.
Q_DECLARE_METATYPE(QList<TestSupport::MenuItem>)

class TestMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuBar();
    void menuItems_data();
    void menuItems();
    void shortcutsTriggerTheirItems_data();
    void shortcutsTriggerTheirItems();
    void exitWithNothingToLoseClosesAtOnce();

private:
    // Set up before each test and torn down after it, so every test starts from a new window.
    WindowFixture<Program::Window> m_fixture;
};

void TestMenus::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestMenus::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestMenus::cleanup()
{
    m_fixture.tearDown();
}

void TestMenus::menuBar()
{
    const QList<QAction *> top = m_fixture.window->menuBar()->actions();
    // There are exactly three top-level menus, in this order. Their object names tie each title to
    // the menu that menuItems looks up by name.
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("mnuFile"));
    QCOMPARE(top[0]->text(), QStringLiteral("&File"));
    QCOMPARE(top[1]->menu()->objectName(), QStringLiteral("mnuEdit"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Edit"));
    QCOMPARE(top[2]->menu()->objectName(), QStringLiteral("mnuHelp"));
    QCOMPARE(top[2]->text(), QStringLiteral("&Help"));
}

void TestMenus::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QList<MenuItem>>("items");
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    // Each row holds a menu's object name, its items in order (as an object name and a caption,
    // where "-" marks a separator) and one shortcut per item. An empty key sequence means no
    // shortcut. Both lists must have the same length, since menuItems reads them by the same
    // index.
    QTest::newRow("File") << "mnuFile"
                          << QList<MenuItem> {{"mnuFileOpen", "&Open"},
                                 {"mnuFileConnect", "&Connect to a Running Game…"},
                                 {"mnuFileReload", "&Reload"}, {"mnuFileRevert", "Re&vert"},
                                 {"mnuFileSave", "&Save"}, {"mnuFileSep", "-"},
                                 {"mnuFileExit", "&Exit"}}
                          << QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_O), {},
                                 QKeySequence(Qt::Key_F5), {}, QKeySequence(Qt::CTRL | Qt::Key_S),
                                 {}, {}};
    // Undo and Redo are disabled with nothing to undo (tst_*_undo_redo).
    QTest::newRow("Edit") << "mnuEdit"
                          << QList<MenuItem> {{"mnuEditUndo", "&Undo"}, {"mnuEditRedo", "&Redo"},
                                 {"mnuEditSep", "-"}, {"mnuEditChanges", "&Changes…"}}
                          << QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), {}, {}};
    const QList<MenuItem> help = Program::helpMenu();
    // Help's items come from the program. It has no shortcuts, so its shortcut list is that many
    // default, empty key sequences.
    QTest::newRow("Help") << "mnuHelp" << help << QList<QKeySequence>(help.size());
}

// Each item in its place, named, with its caption and shortcut, enabled.
void TestMenus::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QList<MenuItem>, items);
    QFETCH(QList<QKeySequence>, shortcuts);

    auto *parent = child<QMenu>(*m_fixture.window, menu);
    const QList<QAction *> actions = parent->actions();
    // The counts are compared first, so the index loop below never reads past either list.
    QCOMPARE(actions.size(), items.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction *item = actions.at(i);
        const QString name = QLatin1String(items.at(i).name);
        const QString caption = QString::fromUtf8(items.at(i).caption);
        QCOMPARE(item->objectName(), name);
        // The action must also be the first one a search of the whole window finds under that
        // name. If an earlier object took the same name, this comparison would fail.
        QCOMPARE(m_fixture.window->findChild<QAction *>(name), item);
        // For a separator, only isSeparator is checked. Its caption and enabled state are not
        // compared.
        if (caption == QLatin1String("-")) {
            QVERIFY(item->isSeparator());
        } else {
            QVERIFY(!item->isSeparator());
            QCOMPARE(item->text(), caption);
            // Undo and Redo are expected to be disabled in a fresh window. Every other item must
            // be enabled.
            const bool history
                = name == QLatin1String("mnuEditUndo") || name == QLatin1String("mnuEditRedo");
            QCOMPARE(item->isEnabled(), !history);
        }
        // This is compared for separators too, whose expected shortcut is the empty sequence.
        QCOMPARE(item->shortcut(), shortcuts.at(i));
    }
}

void TestMenus::shortcutsTriggerTheirItems_data()
{
    QTest::addColumn<QString>("name");
    // The key and modifiers are stored as ints and cast back to Qt's types when the test sends the
    // key.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+O opens") << "mnuFileOpen" << int(Qt::Key_O) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+S saves") << "mnuFileSave" << int(Qt::Key_S) << int(Qt::ControlModifier);
    QTest::newRow("F5 reloads") << "mnuFileReload" << int(Qt::Key_F5) << int(Qt::NoModifier);
}

void TestMenus::shortcutsTriggerTheirItems()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Program::Window &window = *m_fixture.window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy spy(child<QAction>(window, name), &QAction::triggered);
    // Only the Open row queues an answer, because only Open's action asks for a file name. Without
    // it, the dialog would need a user.
    if (name == QLatin1String("mnuFileOpen"))
        Common::FileDialog::setNextFileName(QString()); // the Open dialog is cancelled
    auto *box = child<QLineEdit>(window, QLatin1String(Program::kTextBox));
    // The panel holding the box is shown before setFocus, because a hidden widget cannot take the
    // focus. That way the shortcut really starts from inside a box.
    Program::showPanelOf(window, box);
    box->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one trigger and a box still empty prove the key was taken as a shortcut and not
    // typed.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(box->text(), QString());
}

// A text set by the program is no edit: Exit asks nothing and leaves no
// window behind.
void TestMenus::exitWithNothingToLoseClosesAtOnce()
{
    Program::Window &window = *m_fixture.window;
    // Text set through code must not count as an edit, so Exit has nothing to ask about.
    child<QLineEdit>(window, QLatin1String(Program::kTextBox))->setText(QStringLiteral("123"));
    QVERIFY(window.isVisible());
    trigger(window, "mnuFileExit");
    QVERIFY(!window.isVisible());
    // No box was counted and no modal dialog is left open, so the close went through without a
    // question.
    QCOMPARE(Common::MessageBox::shownCount(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
