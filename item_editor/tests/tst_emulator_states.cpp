// Snes9x and RetroArch states through the real window: Save writes the inventory into the
// state's work RAM at the places a ZSNES state has it, wraps the state as it was read,
// and changes no other byte of it; the backup holds the file as it was.

#include "common/core/backup.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/item_window_support.h"
#include "common/test_support/window_fixture.h"
#include "item_editor/core/inventory.h"

#include <QComboBox>
#include <QDir>
#include <QTest>

#include <memory>

namespace Inventory = Ombrith::Inventory;

using namespace TestSupport;
using namespace TestSupport::Emulators;
using Ombrith::ItemWindow;

namespace {

// The slot table's place in the work RAM.
constexpr qsizetype kTableInWorkRam = Inventory::kSlotTableOffset - kZsnesWorkRamOffset;
constexpr qsizetype tableLength = Inventory::kSlotTableEnd - Inventory::kSlotTableOffset;

} // namespace

class TestEmulatorStates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writesTheInventory_data();
    void writesTheInventory();
    void samples_data();
    void samples();

private:
    void check(const QByteArray &file, Chain chain, qsizetype workRamAt);
    void chooseAndSave(const QString &path);

    std::unique_ptr<StateFolder> m_folder;
};

void TestEmulatorStates::initTestCase()
{
    Common::MessageBox::setTestMode(true);
    quietSizeHintWarnings();
}

void TestEmulatorStates::init()
{
    Common::MessageBox::forgetShown();
    m_folder = std::make_unique<StateFolder>();
    QVERIFY(m_folder->isValid());
}

void TestEmulatorStates::cleanup()
{
    m_folder.reset();
}

// Opens the file in a new window, chooses three items and saves.
void TestEmulatorStates::chooseAndSave(const QString &path)
{
    ItemWindow window;
    window.show();
    const Watchdog watchdog("Open and Save");
    TestSupport::open(window, path);
    child<QComboBox>(window, QStringLiteral("cboItems_0"))->setCurrentIndex(4);
    child<QComboBox>(window, QStringLiteral("cboItems_7"))->setCurrentIndex(200);
    child<QComboBox>(window, QStringLiteral("cboItems_9"))->setCurrentIndex(33);
    TestSupport::save(window);
}

// The same choices saved into the state and into a ZSNES state of the same work RAM
// give the same work RAM; the state changes nowhere else.
void TestEmulatorStates::check(const QByteArray &file, Chain chain, qsizetype workRamAt)
{
    const QByteArray unpacked = unpack(chain, file);
    const QByteArray ram = unpacked.mid(workRamAt, kWorkRamSize);
    const QString zsnesPath = m_folder->create(QStringLiteral("same.zs1"), zsnesState(ram));
    const QString path = m_folder->create(QStringLiteral("slot.state"), file);
    chooseAndSave(zsnesPath);
    chooseAndSave(path);
    QCOMPARE(Common::MessageBox::shownCount(), 0);

    const QByteArray zsnes = readFile(zsnesPath);
    QCOMPARE(slotOf(zsnes, 0), qMakePair(5, 196));
    QCOMPARE(slotOf(zsnes, 7), qMakePair(201, 196));
    const QByteArray saved = unpack(chain, readFile(path));
    QCOMPARE(saved.size(), unpacked.size());
    const qsizetype table = workRamAt + kTableInWorkRam;
    QCOMPARE(saved.mid(table, tableLength), zsnes.mid(Inventory::kSlotTableOffset, tableLength));
    QVERIFY(saved.left(table) == unpacked.left(table));
    QVERIFY(saved.mid(table + tableLength) == unpacked.mid(table + tableLength));
    QVERIFY(readFile(Common::backupPathOf(path)) == file);
}

void TestEmulatorStates::writesTheInventory_data()
{
    QTest::addColumn<int>("chain");
    for (const Chain chain : allChains())
        QTest::newRow(qPrintable(nameOf(chain))) << int(chain);
}

void TestEmulatorStates::writesTheInventory()
{
    QFETCH(int, chain);
    const auto which = static_cast<Chain>(chain);
    check(stateFile(which, randomImage(kWorkRamSize, 8)), which, workRamInUnpacked(which));
}

void TestEmulatorStates::samples_data()
{
    addSampleRows();
}

// The real files of real emulators.
void TestEmulatorStates::samples()
{
    QFETCH(int, index);
    if (const QString missing = missingSamples(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const Sample sample = TestSupport::Emulators::samples().at(index);
    const QByteArray real = sampleBytes(sample);
    QVERIFY(!real.isEmpty());
    check(real, sample.chain, sample.workRamAt);
}

QTEST_MAIN(TestEmulatorStates)
#include "tst_emulator_states.moc"
