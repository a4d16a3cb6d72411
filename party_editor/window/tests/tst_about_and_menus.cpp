/*
 * Checks the Help menu's two items on a shown PartyWindow. Help opens nothing. About builds one
 * fixed-size modal AboutDialog, parented to the window and gone once closed. Most tests replace
 * the dialog's runner through AboutDialog::setRunner, so that opening About hands the built dialog
 * to a callback instead of running it, and check its title, size and three labels there. Cleanup
 * clears the runner after each test, so the last test runs the dialog for real and closes it from
 * a timer.
 */
#include "party_editor/window/about_dialog.h"
#include "party_editor/window/party_window.h"

#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Vessivar;

// The Help menu's Help item, and the About window (the menu bar both windows
// share is tested in common/tests/each_program).
class TestAboutAndMenus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpItemDoesNothing();

    void aboutWindow();
    void aboutLabels_data();
    void aboutLabels();
    void creditShowsOnTwoLines();
    void aboutRunsModallyAndGoesAwayWhenClosed();

private:
    // Opens About through its menu item and hands the window to `inspect`.
    void withAbout(const std::function<void(AboutDialog &)> &inspect);
    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

// Each test gets a new window from the fixture, shown and made active before the test runs;
// cleanup destroys it again.
void TestAboutAndMenus::init()
{
    QVERIFY(m_fixture.setUp());
    m_fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture.window.get()));
}

void TestAboutAndMenus::cleanup()
{
    // An empty runner, so that About in the next test runs as the real dialog unless that test
    // sets a runner of its own.
    AboutDialog::setRunner({});
    m_fixture.window.reset();
}

void TestAboutAndMenus::helpItemDoesNothing()
{
    bool aboutOpened = false;
    // Were Help to open About, this runner would catch it without showing anything, and the flag
    // would tell.
    AboutDialog::setRunner([&aboutOpened](AboutDialog &) { aboutOpened = true; });
    m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileHelp"))->trigger();
    QVERIFY(!aboutOpened);
    QVERIFY(m_fixture.window->isVisible());
    // Counting the visible top-level widgets catches any other window Help might show: only the
    // main window may be visible.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(
                 windows.cbegin(), windows.cend(), [](const QWidget *w) { return w->isVisible(); }),
        1);
}

void TestAboutAndMenus::withAbout(const std::function<void(AboutDialog &)> &inspect)
{
    int runs = 0;
    // The runner takes the place of running the dialog: it is called with the built dialog, and
    // counting its calls shows that one trigger opened About exactly once.
    AboutDialog::setRunner([&](AboutDialog &about) {
        ++runs;
        inspect(about);
    });
    m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileAbout"))->trigger();
    QCOMPARE(runs, 1);
}

void TestAboutAndMenus::aboutWindow()
{
    withAbout([this](AboutDialog &about) {
        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Tarnveil Saved State Editor"));
        QCOMPARE(about.parentWidget(), m_fixture.window.get());
        QVERIFY(about.isModal());
        QCOMPARE(about.size(), QSize(344, 130)); // 5160 x 1950 twips
        // Equal minimum and maximum sizes keep the window at one fixed size.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.findChildren<QAbstractButton *>().size(), 0);
        QCOMPARE(about.findChildren<QLabel *>().size(), 3);
    });
    // It is gone once closed.
    QCOMPARE(m_fixture.window->findChildren<AboutDialog *>().size(), 0);
}

void TestAboutAndMenus::aboutLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry"); // pixels; an empty size: sized to its text
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("wrapped");

    // The title's row has an empty size, so its label must match its own size hint rather than a
    // fixed size, and its text must be exactly this.
    QTest::newRow("lblAbout_0") << "lblAbout_0"
                                << "About: Tarnveil Save State Editor" << QRect(0, 8, 0, 0) << 12.0
                                << true << false;
    QTest::newRow("Label1") << "Label1"
                            << "This game is really good. We\u00B4ll continue coding editors til "
                               "the list is done (about 80 games left!!) Don\u00B4t forget to "
                               "complain, bug-report or just give some feedback."
                            << QRect(0, 40, 344, 49) << 8.25 << false << true;
    // Both notes drawn a pixel wider than the window are narrowed to it, and
    // the credit grows a pixel to hold its second line.
    QTest::newRow("Label2") << "Label2" << QString() << QRect(0, 104, 344, 26) << 8.25 << false
                            << true;
}

void TestAboutAndMenus::aboutLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, wrapped);

    withAbout([&](AboutDialog &about) {
        auto *label = about.findChild<QLabel *>(name);
        QVERIFY(label != nullptr);
        // An empty text in the row skips the text check; creditShowsOnTwoLines checks the credit's
        // text instead.
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), geometry.topLeft());
        // An empty size wants the label at its size hint. Otherwise the size must be exact, and
        // the height must be at least what the wrapped text needs at that width.
        if (geometry.size().isEmpty()) {
            QCOMPARE(label->size(), label->sizeHint());
        } else {
            QCOMPARE(label->size(), geometry.size());
            // all of the text fits in the label
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        }
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->wordWrap(), wrapped);
    });
}

void TestAboutAndMenus::creditShowsOnTwoLines()
{
    withAbout([](AboutDialog &about) {
        auto *label = about.findChild<QLabel *>(QStringLiteral("Label2"));
        const QString text = label->text();
        // The text begins with a name and a run of spaces and ends with a web address;
        // simplified() collapses that run, so the third check pins the text to exactly those two
        // words.
        QVERIFY(text.startsWith(QLatin1String("Quenlow   ")));
        QVERIFY(text.endsWith(QLatin1String("https://tarnveil-tools.example.org/")));
        QCOMPARE(text.simplified(), QStringLiteral("Quenlow https://tarnveil-tools.example.org/"));

        // Laid out as the label lays it out: the name on the first line, the
        // address alone on the second.
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QTextLine> lines;
        // Each line gets the label's full width, as a word-wrapped label would give it; the loop
        // ends when createLine returns an invalid line, with all the text laid out.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->width());
            lines << line;
        }
        layout.endLayout();
        QCOMPARE(lines.size(), 2);
        // The first line keeps the trailing spaces at which it broke, so it is trimmed before
        // comparing; the second must be the address and nothing else.
        QCOMPARE(text.mid(lines[0].textStart(), lines[0].textLength()).trimmed(),
            QStringLiteral("Quenlow"));
        QCOMPARE(text.mid(lines[1].textStart(), lines[1].textLength()),
            QStringLiteral("https://tarnveil-tools.example.org/"));
    });
}

void TestAboutAndMenus::aboutRunsModallyAndGoesAwayWhenClosed()
{
    // The real thing: exec() until the window is closed from outside.
    QPointer<QWidget> seen;
    bool wasModal = false;
    // exec() blocks inside trigger() below, so this zero-time timer fires from the dialog's own
    // event loop: it records the modal widget at that moment and closes every About window.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        seen = modal;
        wasModal = modal != nullptr && modal->isModal();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<AboutDialog *>(w) != nullptr)
                w->close();
        }
    });
    m_fixture.window->control<QAction>(QStringLiteral("mnuFileAbout"))->trigger();
    QVERIFY(wasModal);
    // A QPointer turns null when its widget is deleted, so this shows that the dialog was
    // destroyed, not just hidden.
    QCOMPARE(seen.isNull(), true); // destroyed when closed
    QCOMPARE(m_fixture.window->findChildren<AboutDialog *>().size(), 0);
    QVERIFY(m_fixture.window->isVisible());
}

QTEST_MAIN(TestAboutAndMenus)
#include "tst_about_and_menus.moc"
