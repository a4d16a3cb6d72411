// The window in the desktop's language: CTest runs this test under
// LANG=de_DE.UTF-8 and LANGUAGE=de, as a German desktop starts a program.
// Menus, a tab, a refusal and the unsaved-edits question (with Qt's own
// buttons) are German. Every other test reads the English of the sources.

#include "tests/support/program_under_test.h"

#include "common/core/translations.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
namespace MessageBox = Common::MessageBox;

// Each test gets a freshly set-up window, so its menus and tabs are built after initTestCase has
// installed the German translations.
class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusAndTabsAreGerman();
    void refusalIsGerman();
    void unsavedEditsQuestionIsGerman();

private:
    WindowFixture<Program::Window> m_fixture;
};

void TestLanguage::initTestCase()
{
    // This fails at once if the test was started without the German environment. Otherwise every
    // comparison below would fail on English text without saying why.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    // Translations are installed here, before init builds any window, so captions set when the
    // window is constructed already come out translated.
    QVERIFY(Common::installTranslations());
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestLanguage::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestLanguage::cleanup()
{
    m_fixture.tearDown();
    // Test mode is switched back on after every test, so a test that turned it off for the real
    // question cannot pass that state on to the next test.
    MessageBox::setTestMode(true);
}

void TestLanguage::menusAndTabsAreGerman()
{
    const Program::Window &window = *m_fixture.window;
    QStringList menus;
    for (const QAction *action : window.menuBar()->actions())
        menus << action->text();
    // Only the first top-level menu is compared exactly, and Help only by presence. The menus in
    // between are not pinned down.
    QCOMPARE(menus.mid(0, 1), QStringList {QStringLiteral("&Datei")});
    QVERIFY2(menus.contains(QStringLiteral("&Hilfe")), qPrintable(menus.join(u'|')));
    QStringList items;
    for (const QAction *action : window.findChild<QMenu *>(QStringLiteral("mnuFile"))->actions())
        items << action->text();
    // A separator has no text, which is why an empty QString stands in its place in the expected
    // list.
    QCOMPARE(items,
        (QStringList {QStringLiteral("Ö&ffnen"), QStringLiteral("Mit laufendem Spiel &verbinden…"),
            QStringLiteral("&Neu laden"), QStringLiteral("&Zurücksetzen"),
            QStringLiteral("&Speichern"), QString(), QStringLiteral("&Beenden")}));
    items.clear();
    for (const QAction *action : window.findChild<QMenu *>(QStringLiteral("mnuEdit"))->actions())
        items << action->text();
    QCOMPARE(items,
        (QStringList {QStringLiteral("&Rückgängig"), QStringLiteral("&Wiederholen"), QString(),
            QStringLiteral("Ä&nderungen…")}));

    QStringList tabs;
    // Tabs are gathered from every tab bar in the window, since the German tab may sit on any
    // strip. On failure, the joined list is printed.
    for (const QTabBar *bar : window.findChildren<QTabBar *>()) {
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i);
    }
    QVERIFY2(tabs.contains(QString::fromUtf8(Program::kGermanTab)), qPrintable(tabs.join(u'|')));
}

void TestLanguage::refusalIsGerman()
{
    // This path lies in the fixture's folder but is never created, so opening it must be refused.
    const QString missing = m_fixture.folder->path() + QStringLiteral("/fehlt.zs1");
    open(*m_fixture.window, missing);
    // Exactly one box must have been shown. Its title and text are then read back from the record
    // the message-box helpers keep for tests.
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown refused = MessageBox::lastShown();
    QCOMPARE(refused.title, QStringLiteral("Der Spielstand konnte nicht geöffnet werden"));
    // Either German reason is accepted, since the refusal may word the failure to open the missing
    // file in either way.
    QVERIFY2(refused.text.contains(QStringLiteral("gibt es nicht"))
            || refused.text.contains(QStringLiteral("kann nicht zum Schreiben geöffnet werden")),
        qPrintable(refused.text));
}

// The question itself, not its test seam: Qt's own buttons speak German too.
void TestLanguage::unsavedEditsQuestionIsGerman()
{
    Program::Window &window = *m_fixture.window;
    const QString path = m_fixture.folder->create(QStringLiteral("spiel.zs1"), Program::state(5));
    // The file is opened and then edited, so closing the window must ask about unsaved edits.
    open(window, path);
    Program::edit(window, 6);

    QString title;
    QString text;
    QStringList buttons;
    // Queued with a zero timeout, the lambda runs inside the question's modal loop once the box is
    // up. If no QMessageBox is active, it returns early and the comparisons below fail on empty
    // strings.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        box->reject(); // Cancel: the window stays
    });
    // Test mode is off only around close(), so close() shows the real QMessageBox with Qt's own
    // button texts. It is switched back on straight afterwards.
    MessageBox::setTestMode(false);
    window.close();
    MessageBox::setTestMode(true);

    // A window that is still visible shows the question was shown and answered by the timer, not
    // skipped.
    QVERIFY(window.isVisible());
    QCOMPARE(title, QStringLiteral("Ungespeicherte Änderungen"));
    // The question, then what changed, in German too.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Die Änderungen an „spiel.zs1“ vor dem Schließen speichern?"));
    QVERIFY2(text.contains(QStringLiteral(" → ")), qPrintable(text));
    // The buttons are sorted because their order follows the platform's dialog button layout, not
    // the code.
    buttons.sort();
    QCOMPARE(buttons,
        (QStringList {QStringLiteral("Abbrechen"), QStringLiteral("Speichern"),
            QStringLiteral("Verwerfen")}));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
