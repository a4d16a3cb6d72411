#include "item_editor/frm_editor.h"
#include "common/test_support/window_test_support.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using Ombrith::FrmEditor;

// What main() sets up before the window, and the window's start under it.
// The first test makes a window: no window may exist before it.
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
    FrmEditor::setUpApplication();
    FrmEditor window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QStringList plugins = TestSupport::loadedImagePlugins();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1Char('\n'))));
}

void TestApplicationSetUp::namesTheProgram()
{
    FrmEditor::setUpApplication();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Ombrith"));
    QCOMPARE(
        QGuiApplication::desktopFileName(), QStringLiteral("org.example.tarnveil_tools.Ombrith"));
    QVERIFY(!QApplication::windowIcon().pixmap(16, 16).isNull());

    FrmEditor window;
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

QTEST_MAIN(TestApplicationSetUp)
#include "tst_application_setup.moc"
