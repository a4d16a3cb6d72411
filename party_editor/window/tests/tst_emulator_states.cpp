#include "common/test_support/party_support.h"
#include "party_editor/window/party_window.h"

#include "common/core/backup.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"
#include "common/widgets/dialogs.h"
#include "party_editor/state_codec/field_table.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <memory>
#include <set>

using namespace Vessivar;
using namespace TestSupport::Emulators;
using TestSupport::readFile;
namespace MessageBox = Common::MessageBox;

namespace {

// Every box and list of the window, by object name: what a user sees.
QMap<QString, QString> shownValues(PartyWindow &window)
{
    // Every panel built: a box made after Open starts with what Open showed.
    window.buildAllPanels();
    QMap<QString, QString> values;
    for (const QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (!box->objectName().isEmpty())
            values.insert(box->objectName(), box->text());
    }
    for (const QComboBox *list : window.findChildren<QComboBox *>()) {
        if (!list->objectName().isEmpty())
            values.insert(list->objectName(), QString::number(list->currentIndex()));
    }
    return values;
}

// The work RAM offsets of every byte a save may write.
std::set<qsizetype> writableWorkRam()
{
    std::set<qsizetype> offsets;
    for (const Codec::Field &field : Codec::stateFields()) {
        for (int i = 0; i < field.width; ++i)
            offsets.insert(field.offset + i - kZsnesWorkRamOffset);
    }
    for (const Codec::WrittenRange &range : Codec::writtenRanges()) {
        for (int i = 0; i < range.length; ++i)
            offsets.insert(range.offset + i - kZsnesWorkRamOffset);
    }
    return offsets;
}

} // namespace

// Snes9x and RetroArch states through the real window: the values shown are
// those a ZSNES state with the same work RAM shows, and a save changes only
// the fields' bytes inside the state, wrapped as it was.
class TestEmulatorStates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWhatZsnesShows_data();
    void showsWhatZsnesShows();
    void samples_data();
    void samples();

private:
    void checkAgainstZsnes(const QByteArray &file, Chain chain, qsizetype workRamAt);
    void openFile(PartyWindow &window, const QString &path);
    void save(PartyWindow &window);
    void typeGold(PartyWindow &window, const QString &text);

    std::unique_ptr<TestSupport::StateFolder> m_folder;
};

void TestEmulatorStates::initTestCase()
{
    MessageBox::setTestMode(true);
}

void TestEmulatorStates::init()
{
    MessageBox::forgetShown();
    m_folder = std::make_unique<TestSupport::StateFolder>();
    QVERIFY(m_folder->isValid());
}

void TestEmulatorStates::cleanup()
{
    m_folder.reset();
}

void TestEmulatorStates::openFile(PartyWindow &window, const QString &path)
{
    Common::FileDialog::setNextFileName(path);
    const TestSupport::Watchdog watchdog("File/Open", std::chrono::seconds(10));
    window.findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
}

void TestEmulatorStates::save(PartyWindow &window)
{
    const TestSupport::Watchdog watchdog("File/Save", std::chrono::seconds(10));
    window.findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
}

void TestEmulatorStates::typeGold(PartyWindow &window, const QString &text)
{
    auto *gold = window.control<QLineEdit>(QStringLiteral("txtGP"));
    TestSupport::selectPanelOf(window, gold);
    gold->selectAll();
    QTest::keyClicks(gold, text);
}

// Opens the state and a ZSNES state of the same work RAM side by side, edits
// both alike and saves both: the two windows show the same, the state's work
// RAM ends as the ZSNES state's does, and nothing else of it changes.
void TestEmulatorStates::checkAgainstZsnes(const QByteArray &file, Chain chain, qsizetype workRamAt)
{
    const QByteArray unpacked = unpack(chain, file);
    const QByteArray ram = unpacked.mid(workRamAt, kWorkRamSize);
    const QString zsnesPath = m_folder->create(QStringLiteral("same.zst"), zsnesState(ram));
    const QString path = m_folder->create(QStringLiteral("slot.state"), file);

    PartyWindow zsnes;
    PartyWindow window;
    openFile(zsnes, zsnesPath);
    openFile(window, path);
    QCOMPARE(MessageBox::shownCount(), 0);
    const QMap<QString, QString> expected = shownValues(zsnes);
    QVERIFY(expected.size() > 200);
    QCOMPARE(shownValues(window), expected);

    typeGold(zsnes, QStringLiteral("12345"));
    typeGold(window, QStringLiteral("12345"));
    save(zsnes);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);

    const QByteArray saved = readFile(path);
    const QByteArray savedUnpacked = unpack(chain, saved);
    QCOMPARE(savedUnpacked.size(), unpacked.size());
    const QByteArray savedRam = savedUnpacked.mid(workRamAt, kWorkRamSize);
    QVERIFY(savedRam == readFile(zsnesPath).mid(kZsnesWorkRamOffset, kWorkRamSize));
    QCOMPARE(savedRam.mid(0x0A8A, 3), QByteArray::fromHex("393000"));
    // Outside the fields, not one byte of the unpacked state changed.
    const std::set<qsizetype> writable = writableWorkRam();
    for (qsizetype i = 0; i < unpacked.size(); ++i) {
        const qsizetype offset = i - workRamAt;
        if (savedUnpacked[i] != unpacked[i] && !writable.count(offset))
            QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }
    // The backup holds the file as it was, packed as it was.
    QVERIFY(readFile(Common::backupPathOf(path)) == file);

    // What was saved is in range now: a second Open and Save keeps every byte.
    openFile(window, path);
    save(window);
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(unpack(chain, readFile(path)) == savedUnpacked);
}

void TestEmulatorStates::showsWhatZsnesShows_data()
{
    QTest::addColumn<int>("chain");
    for (const Chain chain : allChains())
        QTest::newRow(qPrintable(nameOf(chain))) << int(chain);
}

void TestEmulatorStates::showsWhatZsnesShows()
{
    QFETCH(int, chain);
    const auto which = static_cast<Chain>(chain);
    checkAgainstZsnes(stateFile(which, TestSupport::randomImage(kWorkRamSize, 21)), which,
        workRamInUnpacked(which));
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

QTEST_MAIN(TestEmulatorStates)
#include "tst_emulator_states.moc"
