#include "common/widgets/application_setup.h"
#include "common/widgets/dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>

// The dialog seams and the application set-up that both programs use.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fileDialogAnswersOnce();
    void questionDefaultsToNo();
    void fileWarningsShareTheirTitles();
    void setUpNamesTheProgramAndDrawsTheArrows();
};

void TestDialogs::init()
{
    Common::MessageBox::setTestMode(true);
    Common::MessageBox::forgetShown();
}

void TestDialogs::fileDialogAnswersOnce()
{
    Common::FileDialog::setNextFileName(QStringLiteral("/tmp/a.zs1"));
    QCOMPARE(Common::FileDialog::getOpenFileName(nullptr, {}, QStringLiteral("*.zs*")),
        QStringLiteral("/tmp/a.zs1"));
    Common::FileDialog::setNextFileName(QString());
    QVERIFY(Common::FileDialog::getOpenFileName(nullptr, {}, QStringLiteral("*.zs*")).isNull());
}

void TestDialogs::questionDefaultsToNo()
{
    QVERIFY(!Common::MessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Q?")));
    Common::MessageBox::setNextAnswer(true);
    QVERIFY(Common::MessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Q?")));
    // The answer is used once.
    QVERIFY(!Common::MessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Q?")));
    QCOMPARE(Common::MessageBox::shownCount(), 3);
    QCOMPARE(Common::MessageBox::lastShown().icon, QMessageBox::Question);
}

void TestDialogs::fileWarningsShareTheirTitles()
{
    using Common::MessageBox::FileCommand;
    Common::MessageBox::fileWarning(nullptr, FileCommand::Save, QStringLiteral("why"));
    const Common::MessageBox::Shown shown = Common::MessageBox::lastShown();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Could not save the saved state"));
    QCOMPARE(shown.text, QStringLiteral("why"));
    QCOMPARE(Common::MessageBox::titleOf(FileCommand::Open),
        QStringLiteral("Could not open the saved state"));
}

void TestDialogs::setUpNamesTheProgramAndDrawsTheArrows()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    Common::setUpApplication(
        {QStringLiteral("Probe"), QStringLiteral("org.example.Probe")}, QIcon(picture));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Probe"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Probe"));
    QVERIFY(!QApplication::windowIcon().isNull());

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
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
