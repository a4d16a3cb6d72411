// What main() sets up before an editor's window, and the window's start under
// it: one test for both programs, built once for each (TARNVEIL_PARTY or
// TARNVEIL_ITEMS). The first test makes a window: no window may exist before it.
#include "tests/support/program_under_test.h"

#include "common/test_support/window_test_support.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace TestSupport;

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
    Program::Window::setUpApplication();
    Program::Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QStringList plugins = TestSupport::loadedImagePlugins();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1Char('\n'))));
}

void TestApplicationSetUp::namesTheProgram()
{
    Program::Window::setUpApplication();
    QCOMPARE(QApplication::applicationName(), QLatin1String(kProgram));
    QCOMPARE(QGuiApplication::desktopFileName(),
        QStringLiteral("org.example.tarnveil_tools.") + QLatin1String(kProgram));
    QVERIFY(!QApplication::windowIcon().pixmap(16, 16).isNull());

    // File, Edit and Help.
    Program::Window window;
    QCOMPARE(window.menuBar()->actions().size(), 3);
}

QTEST_MAIN(TestApplicationSetUp)
#include "tst_application_setup.moc"
