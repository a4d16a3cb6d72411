// A game behind a usb2snes bridge as a saved state, through a fake bridge, in
// what only a bridge does: the conversation (silent success, a read in
// several messages, an empty device list asked again, several devices), the
// pieces a device passes on, a console behind each bridge, a write that fails,
// and its addresses. What every way to a running game does, each way's
// faults and silence among it, is tst_running_game.cpp.

#include "common/core/source_choice.h"
#include "common/live/usb2snes_link.h"
#include "common/words/failure_words.h"

#include "common/test_support/fake_bridge.h"
#include "common/test_support/game_fields.h"

#include <QTest>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Common::SaveStateOutcome;
using Behind = FakeBridge::Behind;
using Fault = FakeBridge::Fault;

// Registers the fake bridge's Fault and Behind enums with Qt's meta-type system, so the
// data-driven tests below can use them as QTest columns and read them back with QFETCH.
Q_DECLARE_METATYPE(TestSupport::FakeBridge::Fault)
Q_DECLARE_METATYPE(TestSupport::FakeBridge::Behind)

namespace {

// The patch that most of the save tests send. It holds three bytes at kGold that differ from what
// the fake bridge holds there, since the read test expects c6cdd4 at that place. A save therefore
// always has something to write.
const FieldPatch kNewGold(kGold, QByteArray::fromHex("0f4240"));

// The size operand of each request of that opcode, as a number.
QList<qint64> sizesOf(const QStringList &requests, const QString &opcode)
{
    QList<qint64> sizes;
    for (const QString &request : requests) {
        // The space after the opcode stops a longer opcode that starts with the same letters from
        // matching. The size is the third word of the request, read as hex. For example,
        // "GetAddress F50A8A 5" under "GetAddress" gives 5, while "PutAddress F50A8A 3" is
        // skipped. A size that does not parse becomes 0, and the piece checks then reject it.
        if (request.startsWith(opcode + u' '))
            sizes << request.section(u' ', 2, 2).toLongLong(nullptr, 16);
    }
    return sizes;
}

} // namespace

// Each test starts its own FakeBridge and gets a source from Common::sourceOf with the bridge's
// address alone. It then checks two sides: what the source reports, and what the bridge logged
// (its requests, its count of writes, and its work RAM).
class TestBridgeGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheFieldsBehindEachBridge_data();
    void readsTheFieldsBehindEachBridge();
    void savesOnlyTheChangedField_data();
    void savesOnlyTheChangedField();
    void aConsoleBehindQUsb2SnesIsOnlyRead();
    void largeFieldsGoInPiecesADevicePassesOn();
    void aWriteThatFailsIsReported_data();
    void aWriteThatFailsIsReported();
    void aByteLeftOverAfterTheLastReadIsCaught();
    void anEmptyDeviceListIsAskedAgain();
    void severalDevicesAreNamedAndOneIsChosen();
};

void TestBridgeGame::initTestCase()
{
    // Set once for the whole run, before any test makes a source, so every link in these tests
    // uses a 300 ms wait.
    Common::Usb2Snes::Link::setWait(std::chrono::milliseconds(300));
}

void TestBridgeGame::readsTheFieldsBehindEachBridge_data()
{
    // Each row pairs the device kind behind the bridge with the source name the test expects. For
    // RetroArch that name is the program's name; for a console it is the ROM's path. Both are
    // followed by " on " and the device.
    QTest::addColumn<Behind>("behind");
    QTest::addColumn<QString>("name");
    QTest::newRow("RetroArch behind QUsb2Snes")
        << Behind::RetroArch << "test-program on RetroArch Localhost";
    QTest::newRow("a console behind QUsb2Snes")
        << Behind::QUsb2SnesConsole << "/roms/test-program.sfc on SD2SNES COM3";
    QTest::newRow("a console behind SNI")
        << Behind::SniConsole << "/roms/test-program.sfc on SD2SNES COM3";
}

void TestBridgeGame::readsTheFieldsBehindEachBridge()
{
    QFETCH(Behind, behind);
    QFETCH(QString, name);
    const FakeBridge bridge(Fault::None, behind);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(bridge.address());
    const Common::StateImage state = source->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!state.failed(), qPrintable(Common::sentenceOf(state.failure)));
    QCOMPARE(Common::wordsOf(source->name()), name);
    QVERIFY(Common::wordsOf(source->title(QStringLiteral("Vessivar")))
                .endsWith(QStringLiteral(" via 127.0.0.1:%1").arg(bridge.port())));
    QCOMPARE(state.bytes.mid(kGold, 3), QByteArray::fromHex("c6cdd4"));
    QCOMPARE(state.bytes.mid(kFar, 5), QByteArray::fromHex("3c434a5158"));
    // The state image holds work RAM from offset kRamAt onward. So offset k in the image is offset
    // k - kRamAt in the bridge's RAM, and the neighbouring bytes must match the RAM there.
    QCOMPARE(state.bytes.mid(kNeighbour, 2), bridge.workRam().mid(kNeighbour - kRamAt, 2));
    // The test expects bytes outside the fields' ranges to stay zero in the image. Here it checks
    // 16 bytes at 0x1000 past kGold.
    QCOMPARE(state.bytes.mid(kGold + 0x1000, 16), QByteArray(16, '\0'));
    // The bridges' own order, and no Origin header (QUsb2Snes refuses most).
    const QStringList requests = bridge.requests();
    // The Attach request names the device, which is the part of the source's name after " on ".
    // For example, "test-program on RetroArch Localhost" gives "Attach RetroArch Localhost".
    QCOMPARE(requests.mid(0, 5),
        QStringList({"Name Tarnveil editors", "AppVersion", "DeviceList",
            "Attach " + Common::wordsOf(source->name()).section(" on ", 1), "Info"}));
    // The reads, and one more request that shows no byte was left over.
    QCOMPARE(
        requests.mid(5), QStringList({"GetAddress F50A8A 5", "GetAddress F6F180 5", "AppVersion"}));
    QCOMPARE(bridge.origin(), QString());
    // A read alone must never write to the bridge.
    QCOMPARE(bridge.writes(), 0);
}

void TestBridgeGame::savesOnlyTheChangedField_data()
{
    QTest::addColumn<Behind>("behind");
    // The only row is an SNI console, because a console behind QUsb2Snes refuses saves (see
    // aConsoleBehindQUsb2SnesIsOnlyRead).
    QTest::newRow("a console behind SNI") << Behind::SniConsole;
}

void TestBridgeGame::savesOnlyTheChangedField()
{
    QFETCH(Behind, behind);
    const FakeBridge bridge(Fault::None, behind);
    const QByteArray before = bridge.workRam();
    const Common::SaveResult result
        = Common::sourceOf(bridge.address())->save(kNewGold, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::Saved);
    QByteArray expected = before;
    // The expected RAM uses the same image-to-RAM offset, kGold - kRamAt. Every byte outside those
    // three must be left as it was.
    expected.replace(kGold - kRamAt, 3, QByteArray::fromHex("0f4240"));
    QCOMPARE(bridge.workRam(), expected);
    QCOMPARE(result.after.mid(kGold, 3), QByteArray::fromHex("0f4240"));
    // Written, then read back before it was called done.
    QCOMPARE(bridge.requests().mid(bridge.requests().size() - 2),
        QStringList({"PutAddress F50A8A 3", "GetAddress F50A8A 3"}));
}

void TestBridgeGame::aConsoleBehindQUsb2SnesIsOnlyRead()
{
    const FakeBridge bridge(Fault::None, Behind::QUsb2SnesConsole);
    const QByteArray before = bridge.workRam();
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(bridge.address());
    QVERIFY(!source->read(sizeOfFields(), Common::ReadFor::Open).failed());
    const QString description = Common::wordsOf(source->description().value_or(Common::Phrase()));
    QVERIFY2(description.contains(QStringLiteral("read only")), qPrintable(description));
    // The refusal must come whether or not the save is a dry run. Its words must name the device,
    // say nothing was written, and point to SNI.
    for (const bool dryRun : {true, false}) {
        Common::SaveOptions options = saveOptions();
        options.dryRun = dryRun;
        const Common::SaveResult result = source->save(kNewGold, options);
        QCOMPARE(result.outcome, SaveStateOutcome::WriteFailed);
        for (const char *word : {"“SD2SNES COM3”", "only the cartridge's copy",
                 "Nothing was written", "run SNI as the bridge"})
            QVERIFY2(Common::sentenceOf(result.failure).contains(QString::fromUtf8(word)),
                qPrintable(Common::sentenceOf(result.failure)));
        // A refused save reports the same image after as before.
        QCOMPARE(result.after, result.before);
    }
    QCOMPARE(bridge.writes(), 0);
    QCOMPARE(bridge.workRam(), before);
    // Nothing to write is no refusal.
    QCOMPARE(source->save(FieldPatch(kGold, QByteArray::fromHex("c6cdd4")), saveOptions()).outcome,
        SaveStateOutcome::Unchanged);
}

// RetroArch behind QUsb2Snes fails a read above 21,827 bytes and zeroes the
// rest of the work RAM after a write above 674: a large field goes in pieces
// of 2 KiB to read and 512 bytes to write.
void TestBridgeGame::largeFieldsGoInPiecesADevicePassesOn()
{
    const FakeBridge bridge;
    constexpr qsizetype kLarge = kRamAt + 0x10000;
    // One range of 30000 bytes lies 0x10000 into work RAM. That is more than the 21,827 bytes a
    // read may take, so the read must be split. In pieces of at most 2 KiB, that takes at least 15
    // reads (30000 / 2048 = 14.6).
    const Common::StateSize size {kLarge + 30000, Common::kLargestStateSize, {{kLarge, 30000}}};
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(bridge.address());
    const Common::StateImage state = source->read(size, Common::ReadFor::Open);
    QVERIFY2(!state.failed(), qPrintable(Common::sentenceOf(state.failure)));
    QCOMPARE(state.bytes.mid(kLarge), bridge.workRam().mid(0x10000, 30000));
    QByteArray edited(1500, '\x5a');
    // The 1500-byte edit is above the 674-byte write limit. In pieces of at most 512 bytes, it
    // takes at least three PutAddress requests.
    const Common::SaveResult result
        = source->save(FieldPatch(kLarge + 100, edited), saveOptions(size));
    QCOMPARE(result.outcome, SaveStateOutcome::Saved);
    QByteArray expected = state.bytes.mid(kRamAt);
    QByteArray ram = Emulators::sampleWorkRam();
    ram.replace(0x10000 + 100, edited.size(), edited);
    // The whole of the bridge's RAM is compared, not just the edited range. A write piece that was
    // too large would zero the bytes after it, and this comparison would catch that.
    QCOMPARE(bridge.workRam(), ram);
    const QStringList requests = bridge.requests();
    // Every read piece must be between 1 and 0x800 (2048) bytes, and every write piece between 1
    // and 0x200 (512) bytes.
    for (const qint64 piece : sizesOf(requests, QStringLiteral("GetAddress")))
        QVERIFY(piece > 0 && piece <= 0x800);
    const QList<qint64> writes = sizesOf(requests, QStringLiteral("PutAddress"));
    QVERIFY(!writes.isEmpty());
    for (const qint64 piece : writes)
        QVERIFY(piece > 0 && piece <= 0x200);
}

void TestBridgeGame::aWriteThatFailsIsReported_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("words");
    // The expected words name the request the connection closed on. Here that is a GetAddress,
    // even though the fault is set to happen on write.
    QTest::newRow("closed") << Fault::CloseOnWrite
                            << "closed the connection when asked “GetAddress";
}

void TestBridgeGame::aWriteThatFailsIsReported()
{
    QFETCH(Fault, fault);
    QFETCH(QString, words);
    const FakeBridge bridge(fault);
    const QByteArray before = bridge.workRam();
    const Common::SaveResult result
        = Common::sourceOf(bridge.address())->save(kNewGold, saveOptions());
    QCOMPARE(result.outcome, SaveStateOutcome::WriteFailed);
    QVERIFY2(Common::sentenceOf(result.failure).contains(words),
        qPrintable(Common::sentenceOf(result.failure)));
    // A failed save must add "Nothing was saved", report an unchanged image, and leave the
    // bridge's RAM as it was.
    QVERIFY(Common::sentenceOf(result.failure).contains(QStringLiteral("Nothing was saved")));
    QCOMPARE(result.after, result.before);
    QCOMPARE(bridge.workRam(), before);
}

// A byte left over after the last read is caught by the request after it,
// never taken for a later read's.
void TestBridgeGame::aByteLeftOverAfterTheLastReadIsCaught()
{
    const FakeBridge bridge(Fault::ExtraBytes);
    const Common::StateImage state
        = Common::sourceOf(bridge.address())->read(goldOnly(), Common::ReadFor::Open);
    // The stray byte shows up as bytes where the trailing AppVersion expects text. The whole read
    // then fails with no bytes, not with a partial image.
    QVERIFY(state.bytes.isEmpty());
    QVERIFY2(Common::sentenceOf(state.failure)
                 .contains(QStringLiteral("asked “AppVersion”, it sent bytes where a "
                                          "text reply should be")),
        qPrintable(Common::sentenceOf(state.failure)));
}

void TestBridgeGame::anEmptyDeviceListIsAskedAgain()
{
    FakeBridge bridge;
    bridge.setDevices({QStringLiteral("RetroArch Localhost")}, 2);
    const Common::StateImage state
        = Common::sourceOf(bridge.address())->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!state.failed(), qPrintable(Common::sentenceOf(state.failure)));
    // Three DeviceList requests are expected. The 2 passed to setDevices makes two of the answers
    // empty before the list with the device comes back.
    QCOMPARE(bridge.requests().filter(QStringLiteral("DeviceList")).size(), 3);
}

void TestBridgeGame::severalDevicesAreNamedAndOneIsChosen()
{
    FakeBridge bridge;
    const QStringList devices {
        QStringLiteral("RetroArch Localhost"), QStringLiteral("ra://10.0.0.2:55355")};
    bridge.setDevices(devices);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(bridge.address());
    const Common::StateImage state = source->read(sizeOfFields(), Common::ReadFor::Open);
    // With two devices the source attaches to none. The read fails, and entries holds the devices
    // so the user can pick one.
    QCOMPARE(state.entries, devices);
    // The failure gives the count, quotes each device, and shows the first device as it would
    // appear in an address, percent-encoded: a space becomes %20.
    for (const char *word : {"lists 2 devices", "“RetroArch Localhost”, “ra://10.0.0.2:55355”",
             "/RetroArch%20Localhost"})
        QVERIFY2(Common::sentenceOf(state.failure).contains(QString::fromUtf8(word)),
            qPrintable(Common::sentenceOf(state.failure)));
    QVERIFY(bridge.requests().filter(QStringLiteral("Attach")).isEmpty());
    QCOMPARE(Common::wordsOf(source->chooseTitle()), QStringLiteral("Choose a device"));

    const std::unique_ptr<Common::StateSource> chosen = source->narrowedTo(devices.at(1));
    QCOMPARE(chosen->location(), bridge.address() + QStringLiteral("/ra%3A%2F%2F10.0.0.2%3A55355"));
    const Common::StateImage read = chosen->read(sizeOfFields(), Common::ReadFor::Open);
    QVERIFY2(!read.failed(), qPrintable(Common::sentenceOf(read.failure)));
    // After the device is chosen there is exactly one Attach request in all, and it is for the
    // chosen device.
    QCOMPARE(bridge.requests().filter(QStringLiteral("Attach")),
        QStringList({"Attach ra://10.0.0.2:55355"}));
    QCOMPARE(
        Common::wordsOf(chosen->name()), QStringLiteral("test-program on ra://10.0.0.2:55355"));

    const Common::StateImage unknown
        = Common::sourceOf(bridge.address() + QStringLiteral("/SD2SNES%20COM3"))
              ->read(sizeOfFields(), Common::ReadFor::Open);
    // An address that names a device the bridge does not list fails with that device's name.
    // entries stays empty, since there is nothing to choose from.
    QVERIFY2(Common::sentenceOf(unknown.failure)
                 .contains(QStringLiteral("lists no device “SD2SNES COM3”")),
        qPrintable(Common::sentenceOf(unknown.failure)));
    QVERIFY(unknown.entries.isEmpty());
}

QTEST_GUILESS_MAIN(TestBridgeGame)
#include "tst_bridge_game.moc"
