// What only a usb2snes bridge does, through the real window and a fake
// bridge: File → Connect to a Running Game… shows the game, the title names
// it, its device and the bridge, a console the bridge cannot write is
// refused in words, and several devices are asked about. A Save and the
// failures are tst_running_game's table over both ways.

#include "tests/support/program_under_test.h"

#include "common/live/usb2snes_link.h"
#include "common/test_support/fake_bridge.h"
#include "common/test_support/game_fields.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/game_dialog.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Behind = FakeBridge::Behind;
using Fault = FakeBridge::Fault;
namespace MessageBox = Common::MessageBox;


class TestBridgeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectShowsTheGameAndItsDevice();
    void aConsoleBehindQUsb2SnesIsNotWritten();
    void severalDevicesAreAskedAbout();

private:
    void connectTo(const QString &address);

    WindowFixture<Program::Window> m_fixture;
};

void TestBridgeWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    WindowFixture<Program::Window>::setUpTestCase();
    Common::Usb2Snes::Link::setWait(std::chrono::milliseconds(300));
}

void TestBridgeWindow::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestBridgeWindow::cleanup()
{
    m_fixture.tearDown();
}

void TestBridgeWindow::connectTo(const QString &address)
{
    Common::GameDialog::setNextAddress(address);
    trigger(*m_fixture.window, "mnuFileConnect");
    QVERIFY(answered(*m_fixture.window));
}

void TestBridgeWindow::connectShowsTheGameAndItsDevice()
{
    QSettings(QStringLiteral("tarnveil-tools"), QCoreApplication::applicationName()).clear();
    const FakeBridge bridge;
    connectTo(bridge.address());
    Program::Window &window = *m_fixture.window;
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(window.currentFile(), bridge.address());
    QCOMPARE(window.windowTitle(),
        Program::title()
            + QStringLiteral(" - test-program on RetroArch Localhost via 127.0.0.1:%1")
                  .arg(bridge.port()));
    QVERIFY(!window.hasUnsavedEdits());
    if constexpr (Program::kShowsTheFile)
        QCOMPARE(Program::shownMark(window), QStringLiteral("9999999"));
    QCOMPARE(bridge.writes(), 0);
    // The dialog offers the bridge next time.
    const Common::GameDialog next;
    QCOMPARE(next.address(), bridge.address());
}

void TestBridgeWindow::aConsoleBehindQUsb2SnesIsNotWritten()
{
    const FakeBridge bridge(Fault::None, Behind::QUsb2SnesConsole);
    const QByteArray before = bridge.workRam();
    connectTo(bridge.address());
    Program::Window &window = *m_fixture.window;
    QCOMPARE(MessageBox::shownCount(), 0);
    Program::edit(window, 9);
    save(window);
    QVERIFY(answered(window));
    QCOMPARE(MessageBox::lastShown().title, MessageBox::titleOf(MessageBox::FileCommand::Save));
    QVERIFY2(MessageBox::lastShown().text.contains(QStringLiteral("run SNI as the bridge")),
        qPrintable(MessageBox::lastShown().text));
    QVERIFY(window.hasUnsavedEdits());
    QVERIFY(window.centralWidget()->isEnabled());
    QCOMPARE(bridge.writes(), 0);
    QCOMPARE(bridge.workRam(), before);
}

// A bridge that lists several devices: the window asks which, and connects
// to the one chosen; Cancel connects to none.
void TestBridgeWindow::severalDevicesAreAskedAbout()
{
    FakeBridge bridge;
    const QStringList devices {
        QStringLiteral("RetroArch Localhost"), QStringLiteral("ra://10.0.0.2:55355")};
    bridge.setDevices(devices);
    Program::Window &window = *m_fixture.window;

    connectTo(bridge.address());
    QCOMPARE(MessageBox::lastItems(), devices);
    QCOMPARE(MessageBox::lastShown().title, QStringLiteral("Choose a device"));
    QCOMPARE(window.currentFile(), QString());

    MessageBox::setNextChoice(devices.at(1));
    connectTo(bridge.address());
    QVERIFY(answered(window));
    QCOMPARE(
        window.currentFile(), bridge.address() + QStringLiteral("/ra%3A%2F%2F10.0.0.2%3A55355"));
    QVERIFY2(window.windowTitle().endsWith(
                 QStringLiteral(" - test-program on ra://10.0.0.2:55355 via 127.0.0.1:%1")
                     .arg(bridge.port())),
        qPrintable(window.windowTitle()));
    QCOMPARE(bridge.requests().filter(QStringLiteral("Attach")),
        QStringList({"Attach ra://10.0.0.2:55355"}));
}

QTEST_MAIN(TestBridgeWindow)
#include "tst_bridge_game.moc"
