#include "application_setup.h"
#include "frm_editor.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QStyle>
#include <QTest>

// What main() sets up before the window, and the window's start under it.
// The first test makes a window: no window may exist before it.
class TestApplicationSetUp : public QObject {
    Q_OBJECT

private slots:
    void windowStartsWithoutImagePlugins();
    void namesAndStyle();
};

namespace {

// The image format plugins this process has loaded, from its memory map.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains("/imageformats/") && !plugins.contains(path))
            plugins << path;
    }
    return plugins;
}

} // namespace

void TestApplicationSetUp::windowStartsWithoutImagePlugins()
{
    // Reading any image file would load every image format plugin first,
    // milliseconds of the start; the window's pictures are compiled in and
    // the menu bar's arrow is drawn.
    Application::setUp();
    FrmEditor window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QStringList plugins = loadedImagePlugins();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1Char('\n'))));
}

void TestApplicationSetUp::namesAndStyle()
{
    Application::setUp();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vessivar"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("vessivar"));

    // The menu bar's extension arrows: drawn, a few pixels of 16 x 16.
    for (const QStyle::StandardPixmap which :
        {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QImage arrow = QApplication::style()->standardIcon(which).pixmap(16, 16).toImage();
        QCOMPARE(arrow.size(), QSize(16, 16));
        int drawn = 0;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x)
                drawn += qAlpha(arrow.pixel(x, y)) > 0 ? 1 : 0;
        }
        QVERIFY2(drawn > 8 && drawn < 16 * 16 / 2, qPrintable(QString::number(drawn)));
    }
    // Every other picture is still the platform style's own.
    QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());

    FrmEditor window;
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

QTEST_MAIN(TestApplicationSetUp)
#include "tst_application_setup.moc"
