// What main() sets up before an editor's window, and the window's start under
// it: one test for both programs, built once for each (TARNVEIL_PARTY or
// TARNVEIL_ITEMS). The first test makes a window: no window may exist before it.
#if defined(TARNVEIL_PARTY)
#include "party_editor/window/party_window.h"
using EditorWindow = Vessivar::PartyWindow;
const char *const kProgram = "Vessivar";
#elif defined(TARNVEIL_ITEMS)
#include "item_editor/window/item_window.h"
using EditorWindow = Ombrith::ItemWindow;
const char *const kProgram = "Ombrith";
#else
#error "TARNVEIL_PARTY or TARNVEIL_ITEMS must be defined"
#endif

#include "common/test_support/window_test_support.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

class TestApplicationSetUp : public QObject {
    Q_OBJECT

private slots:
    void windowStartsWithoutImagePlugins();
    void namesTheProgram();
};

void TestApplicationSetUp::windowStartsWithoutImagePlugins()
{
    // Reading any image file would load every image format plugin first,
    // milliseconds of the start; the window's pictures are compiled in and
    // the menu bar's arrow is drawn.
    EditorWindow::setUpApplication();
    EditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QStringList plugins = TestSupport::loadedImagePlugins();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1Char('\n'))));
}

void TestApplicationSetUp::namesTheProgram()
{
    EditorWindow::setUpApplication();
    QCOMPARE(QApplication::applicationName(), QLatin1String(kProgram));
    QCOMPARE(QGuiApplication::desktopFileName(),
        QStringLiteral("org.example.tarnveil_tools.") + QLatin1String(kProgram));
    QVERIFY(!QApplication::windowIcon().pixmap(16, 16).isNull());

    // File and Help.
    EditorWindow window;
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

QTEST_MAIN(TestApplicationSetUp)
#include "tst_application_setup.moc"
