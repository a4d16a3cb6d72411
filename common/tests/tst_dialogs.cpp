/*
 * Tests the dialog seams and the application set-up that both programs share. In test mode, the
 * file dialog, message box and game dialog return answers queued beforehand without a user, and
 * the message box records what it would have shown. init() turns test mode on and clears that
 * record before each test, so counts start at zero. The game dialog tests read the address the
 * dialog builds from its controls and the one it remembers between runs, with standard paths in
 * test mode. Two of those tests split on whether the host can send datagrams; each one skips
 * wherever the other runs.
 */
#include "common/widgets/application_setup.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/game_dialog.h"
#include "common/widgets/host_network.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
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
    void gameDialogOffersThisMachineAndRemembers();
    void gameDialogOnAPageOffersOnlyTheBridge();
};

void TestDialogs::init()
{
    // QTest runs init() before every test function, so no queued answer or shown count carries
    // over from one test to the next.
    Common::MessageBox::setTestMode(true);
    Common::MessageBox::forgetShown();
}

void TestDialogs::fileDialogAnswersOnce()
{
    Common::FileDialog::setNextFileName(QStringLiteral("/tmp/a.zs1"));
    QCOMPARE(Common::FileDialog::getOpenFileName(nullptr, {}, QStringLiteral("*.zs*")),
        QStringLiteral("/tmp/a.zs1"));
    // A null name stands for Cancel, and getOpenFileName then returns a null string.
    Common::FileDialog::setNextFileName(QString());
    QVERIFY(Common::FileDialog::getOpenFileName(nullptr, {}, QStringLiteral("*.zs*")).isNull());
}

void TestDialogs::questionDefaultsToNo()
{
    // With no answer queued, a question is answered No.
    QVERIFY(!Common::MessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Q?")));
    Common::MessageBox::setNextAnswer(true);
    QVERIFY(Common::MessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Q?")));
    // The answer is used once.
    QVERIFY(!Common::MessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Q?")));
    // Three questions were counted, including the two that were answered by default.
    QCOMPARE(Common::MessageBox::shownCount(), 3);
    QCOMPARE(Common::MessageBox::lastShown().icon, QMessageBox::Question);
}

void TestDialogs::fileWarningsShareTheirTitles()
{
    using Common::MessageBox::FileCommand;
    // The title comes from the command alone. titleOf() gives the same titles without showing
    // anything.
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
        // Counts the pixels with any alpha. More than 8 shows an arrow was drawn. Fewer than half
        // of the 256 rules out a filled square: a fully drawn 16 x 16 picture would give 256 and
        // fail.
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

// Connect to a running game: RetroArch on this machine at 55355 at first,
// what the user types as an address (RetroArch's or a bridge's), and the
// last address connected to at the next start.
void TestDialogs::gameDialogOffersThisMachineAndRemembers()
{
    // Only where datagrams can be sent is RetroArch offered.
    if (!Common::HostNetwork::sendsDatagrams())
        QSKIP("a page offers no RetroArch: gameDialogOnAPageOffersOnlyTheBridge");
    QStandardPaths::setTestModeEnabled(true);
    // Clears this program's stored settings under the test-mode paths, so the first dialog shows
    // the built-in default.
    QSettings(QStringLiteral("tarnveil-tools"), QCoreApplication::applicationName()).clear();
    {
        Common::GameDialog dialog;
        QCOMPARE(dialog.address(), QStringLiteral("retroarch://127.0.0.1:55355"));
        auto *host = dialog.findChild<QLineEdit *>(QStringLiteral("txtHost"));
        auto *port = dialog.findChild<QSpinBox *>(QStringLiteral("txtPort"));
        host->selectAll();
        // The spaces around the typed host are dropped from the address.
        QTest::keyClicks(host, QStringLiteral(" 192.168.1.20 "));
        port->selectAll();
        QTest::keyClicks(port, QStringLiteral("55400"));
        QCOMPARE(dialog.address(), QStringLiteral("retroarch://192.168.1.20:55400"));
        host->clear();
        QCOMPARE(dialog.address(), QStringLiteral("retroarch://127.0.0.1:55400"));
    }
    // remember() stores an address, and the next dialog that is built starts from it.
    Common::GameDialog::remember(QStringLiteral("retroarch://192.168.1.20:55400"));
    {
        const Common::GameDialog next;
        QCOMPARE(next.address(), QStringLiteral("retroarch://192.168.1.20:55400"));
    }
    // A usb2snes bridge: its port, unless the user named another, and the
    // device, percent-encoded.
    {
        Common::GameDialog dialog;
        auto *through = dialog.findChild<QComboBox *>(QStringLiteral("cboThrough"));
        auto *host = dialog.findChild<QLineEdit *>(QStringLiteral("txtHost"));
        auto *port = dialog.findChild<QSpinBox *>(QStringLiteral("txtPort"));
        auto *device = dialog.findChild<QLineEdit *>(QStringLiteral("txtDevice"));
        QVERIFY(!device->isEnabled());
        // Index 1 is the usb2snes bridge. The device box is enabled only for that choice.
        through->setCurrentIndex(1);
        QVERIFY(device->isEnabled());
        // The host and port the user typed carry over to the bridge.
        QCOMPARE(dialog.address(), QStringLiteral("usb2snes://192.168.1.20:55400"));
        host->clear();
        port->selectAll();
        QTest::keyClicks(port, QStringLiteral("23074"));
        QTest::keyClicks(device, QStringLiteral("SD2SNES COM3"));
        QCOMPARE(dialog.address(), QStringLiteral("usb2snes://127.0.0.1:23074/SD2SNES%20COM3"));
        // Going back to RetroArch gives its own defaults again. Choosing the bridge once more
        // restores 23074, so each way keeps its own port.
        through->setCurrentIndex(0);
        QCOMPARE(dialog.address(), QStringLiteral("retroarch://127.0.0.1:55355"));
        through->setCurrentIndex(1);
        QCOMPARE(port->value(), 23074);
    }
    Common::GameDialog::remember(QStringLiteral("usb2snes://10.0.0.5:23074/SD2SNES%20COM3"));
    {
        const Common::GameDialog next;
        QCOMPARE(next.address(), QStringLiteral("usb2snes://10.0.0.5:23074/SD2SNES%20COM3"));
        // A remembered bridge address also selects the bridge in the combo box.
        QCOMPARE(next.findChild<QComboBox *>(QStringLiteral("cboThrough"))->currentIndex(), 1);
    }
    Common::GameDialog::setNextAddress(QStringLiteral("retroarch://10.0.0.1"));
    // setNextAddress() makes ask() return that address without showing the dialog.
    QCOMPARE(Common::GameDialog::ask(nullptr), QStringLiteral("retroarch://10.0.0.1"));
    // The label that explains a missing way is absent when every way is offered.
    QVERIFY(!Common::GameDialog().findChild<QLabel *>(QStringLiteral("lblNotOffered")));
}

// A page sends no UDP: the bridge is the one way offered, the dialog says
// why RetroArch's port is not, and a RetroArch address remembered by an
// older page gives way to the bridge's default.
void TestDialogs::gameDialogOnAPageOffersOnlyTheBridge()
{
    if (Common::HostNetwork::sendsDatagrams())
        QSKIP("the desktop offers every way: gameDialogOffersThisMachineAndRemembers");
    QStandardPaths::setTestModeEnabled(true);
    Common::GameDialog::remember(QStringLiteral("retroarch://192.168.1.20:55400"));
    const Common::GameDialog dialog;
    auto *through = dialog.findChild<QComboBox *>(QStringLiteral("cboThrough"));
    QCOMPARE(through->count(), 1);
    QCOMPARE(dialog.address(), QStringLiteral("usb2snes://127.0.0.1:23074"));
    const auto *why = dialog.findChild<QLabel *>(QStringLiteral("lblNotOffered"));
    QVERIFY(why);
    QVERIFY2(why->text().contains(QStringLiteral("no UDP")), qPrintable(why->text()));
    QVERIFY2(why->text().contains(QStringLiteral("usb2snes bridge")), qPrintable(why->text()));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
