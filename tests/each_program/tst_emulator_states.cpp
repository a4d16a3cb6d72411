// Other emulators' states through the real window, in every chain of packing
// and in the real files of real emulators: opened beside a ZSNES state of the
// same work RAM, the window shows what it shows; the same edit saved into both
// leaves the state's work RAM as the ZSNES state's, changes no byte of the
// state outside what a save may write, and wraps the state as it was read;
// the backup holds the file as it was.

#include "tests/support/program_under_test.h"

#include "common/core/backup.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"

#include <QTest>

#include <memory>
#include <set>

using namespace TestSupport;
using namespace TestSupport::Emulators;
namespace MessageBox = Common::MessageBox;

class TestEmulatorStates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savesAsZsnesStateWould_data();
    void savesAsZsnesStateWould();
    void samples_data();
    void samples();
    void archiveAsksWhichState();

private:
    void checkAgainstZsnes(const QByteArray &file, Chain chain, qsizetype workRamAt);

    std::unique_ptr<StateFolder> m_folder;
};

void TestEmulatorStates::initTestCase()
{
    WindowFixture<Program::Window>::setUpTestCase();
}

void TestEmulatorStates::init()
{
    MessageBox::forgetShown();
    m_folder = std::make_unique<StateFolder>();
    QVERIFY(m_folder->isValid());
}

void TestEmulatorStates::cleanup()
{
    m_folder.reset();
}

// Opens the state and a ZSNES state of the same work RAM side by side, edits
// both alike and saves both.
void TestEmulatorStates::checkAgainstZsnes(const QByteArray &file, Chain chain, qsizetype workRamAt)
{
    const QByteArray unpacked = unpack(chain, file);
    const QByteArray ram = unpacked.mid(workRamAt, kWorkRamSize);
    const QByteArray zsnesBefore = zsnesState(ram);
    const QString zsnesPath = m_folder->create(QStringLiteral("same.zst"), zsnesBefore);
    const QString path = m_folder->create(QStringLiteral("slot.state"), file);

    Program::Window zsnes;
    Program::Window window;
    zsnes.show();
    window.show();
    {
        const Watchdog watchdog("File/Open", std::chrono::seconds(10));
        open(zsnes, zsnesPath);
        open(window, path);
    }
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(window.currentFile(), path);
    const QMap<QString, QString> expected = Program::everythingShown(zsnes);
    QVERIFY(expected.size() > 10);
    QCOMPARE(Program::everythingShown(window), expected);

    Program::edit(zsnes, 145);
    Program::edit(window, 145);
    {
        const Watchdog watchdog("File/Save", std::chrono::seconds(10));
        save(zsnes);
        save(window);
    }
    QCOMPARE(MessageBox::shownCount(), 0);
    const QByteArray zsnesSaved = readFile(zsnesPath);
    Program::checkSaved(zsnesSaved, zsnesBefore, 145);

    const QByteArray savedUnpacked = unpack(chain, readFile(path));
    QCOMPARE(savedUnpacked.size(), unpacked.size());
    QVERIFY(savedUnpacked.mid(workRamAt, kWorkRamSize)
        == zsnesSaved.mid(kZsnesWorkRamOffset, kWorkRamSize));
    // Outside what a save may write, not one byte of the unpacked state changed.
    const std::set<qsizetype> writable = Program::writableOffsets();
    for (qsizetype i = 0; i < unpacked.size(); ++i) {
        const qsizetype offset = i - workRamAt + kZsnesWorkRamOffset;
        if (savedUnpacked[i] != unpacked[i] && !writable.count(offset))
            QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }
    // The backup holds the file as it was, packed as it was.
    QVERIFY(readFile(Common::backupPathOf(path)) == file);

    // What was saved is in range now: a second Open and Save keeps every byte.
    open(window, path);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(unpack(chain, readFile(path)) == savedUnpacked);
}

void TestEmulatorStates::savesAsZsnesStateWould_data()
{
    QTest::addColumn<int>("chain");
    for (const Chain chain : allChains())
        QTest::newRow(qPrintable(nameOf(chain))) << int(chain);
}

void TestEmulatorStates::savesAsZsnesStateWould()
{
    QFETCH(int, chain);
    const auto which = static_cast<Chain>(chain);
    checkAgainstZsnes(
        stateFile(which, randomImage(kWorkRamSize, 21)), which, workRamInUnpacked(which));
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
    QVERIFY(unpack(sample.chain, real).mid(sample.workRamAt, kWorkRamSize) == sampleWorkRam());
    checkAgainstZsnes(real, sample.chain, sample.workRamAt);
}

// The bsnes program's archive of several states: Open lists them, newest
// first; Cancel opens nothing and says nothing; the state chosen is the one
// shown and the one Save writes, the other entries staying byte for byte.
void TestEmulatorStates::archiveAsksWhichState()
{
    const QByteArray ram = randomImage(kWorkRamSize, 23);
    const QList<ZipEntry> entries = typicalArchiveEntries(ram);
    const QByteArray archive = zipArchive(entries);
    const QString path = m_folder->create(QStringLiteral("Tarnveil.bsz"), archive);
    const QString zsnesPath = m_folder->create(QStringLiteral("same.zst"), zsnesState(ram));
    Program::Window zsnes;
    Program::Window window;
    zsnes.show();
    window.show();
    open(zsnes, zsnesPath);

    open(window, path);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, QStringLiteral("Choose a saved state"));
    QVERIFY(MessageBox::lastShown().text.contains(QStringLiteral("holds 4 saved states of bsnes")));
    QCOMPARE(MessageBox::lastItems(),
        QStringList({QStringLiteral("Quick/Slot 2.bst"), QStringLiteral("Quick/Undo.bst"),
            QStringLiteral("Managed/Before the tower.bst"), QStringLiteral("Quick/Slot 1.bst")}));
    QCOMPARE(window.currentFile(), QString());

    MessageBox::forgetShown();
    MessageBox::setNextChoice(QStringLiteral("Quick/Undo.bst"));
    open(window, path);
    QCOMPARE(MessageBox::shownCount(), 1); // the question only
    QCOMPARE(window.currentFile(), path);
    QCOMPARE(window.currentEntry(), QStringLiteral("Quick/Undo.bst"));
    QCOMPARE(Program::everythingShown(window), Program::everythingShown(zsnes));

    Program::edit(zsnes, 145);
    Program::edit(window, 145);
    save(zsnes);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 1);
    const QList<ZipEntry> after = zipEntries(readFile(path));
    QVERIFY(onlyEntryChanged(after, entries, "Quick/Undo.bst"));
    const QByteArray undo = bsnesProgramUnpacked(after[2].data);
    QVERIFY(undo.mid(kBsnesWorkRamWithoutBatteryRam, kWorkRamSize)
        == readFile(zsnesPath).mid(kZsnesWorkRamOffset, kWorkRamSize));
    QVERIFY(readFile(Common::backupPathOf(path)) == archive);
}

QTEST_MAIN(TestEmulatorStates)
#include "tst_emulator_states.moc"
