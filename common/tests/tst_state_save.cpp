/*
 * Checks Common::saveState from start to end. Each row of outcomes builds a state file in a fresh
 * StateFolder and arranges one obstacle or option through Setting. It then saves with a GoldPatch,
 * which writes three bytes at kGold or refuses. Afterwards it compares the outcome, the failure
 * sentence, the bytes of the file and of its backup, and checks that the folder holds nothing but
 * those two. stateInAnArchive saves one named entry of a zip archive. filesOfASaveAreNoStates
 * shows that reading one of a save's own side files is refused by its name. The global write
 * wrapper, a held lock and the ordinary-user scope are set just before the save and undone right
 * after it, before any comparison can return.
 */
#include "common/core/atomic_file.h"
#include "common/core/backup.h"
#include "common/core/state_lock.h"
#include "common/core/state_save.h"
#include "common/formats/foreign_files.h"
#include "common/words/failure_words.h"

#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <map>
#include <optional>

using namespace TestSupport;
using Common::SaveStateOutcome;

namespace {

// Offset of the three bytes that every patch here writes and every check reads. kSize pairs kGold
// + 3, the length needed to hold them, with Common::kLargestStateSize, and under it the 100-byte
// row below is refused as too short.
constexpr qsizetype kGold = 0x169D;
const Common::StateSize kSize {kGold + 3, Common::kLargestStateSize};

// Writes `bytes` at the gold's place, or refuses with `refusal`.
class GoldPatch : public Common::ImagePatch {
public:
    // An empty refusal means the patch applies its bytes.
    GoldPatch(QByteArray bytes, QString refusal = {})
        : m_bytes(std::move(bytes))
        , m_refusal(std::move(refusal))
    {
    }
    // Returns either an empty image with the refusal, or the image with m_bytes.size() bytes at
    // kGold replaced by m_bytes. The lengths are equal, so the size stays the same: a 3-byte gold
    // changes bytes kGold to kGold + 2 and nothing else.
    Common::EncodedImage applyTo(QByteArray image) const override
    {
        // A refusal wins over the bytes, so the image is never touched on that path; the "a value
        // refused" row reaches ValueRefused this way.
        if (!m_refusal.isEmpty())
            return {{}, m_refusal};
        image.replace(kGold, m_bytes.size(), m_bytes);
        return {std::move(image), {}};
    }

private:
    QByteArray m_bytes;
    QString m_refusal;
};

// What stands in the way of a save, or helps it.
enum class Setting {
    None,
    NoBackup,
    // Sets options.file.writeUnchanged, so a patch that changes nothing is still written.
    WriteUnchanged,
    DryRun,
    // A folder named slot.zst.bak stands where the backup would go.
    BackupInTheWay,
    FileGone,
    FolderInItsPlace,
    ReadOnly,
    // The three write failures install a FailDevice that fails after 0 bytes, after 1000 bytes and
    // after all but the last byte.
    WriteFailsAtOnce,
    WriteFails,
    WriteFailsAtTheLastByte,
    // The test itself holds the StateLock of the file while saving.
    LockHeld,
    // A lock file naming process 99999999 is written before the save.
    LockLeftBehind,
    // Truncated .new copies of the state and of its backup are written before the save.
    NewFilesLeftBehind,
};

} // namespace

// QTest columns and QFETCH need both enums registered as metatypes.
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(SaveStateOutcome)

// The one Save: each outcome once, with what the file and its backup hold
// after it, and what the message says.
class TestStateSave : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each *_data slot first, then its partner once per row.
    void outcomes_data();
    void outcomes();
    void stateInAnArchive();
    void filesOfASaveAreNoStates_data();
    void filesOfASaveAreNoStates();
};

void TestStateSave::outcomes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("gold"); // what the patch writes
    QTest::addColumn<QString>("refusal"); // or its refusal
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<SaveStateOutcome>("outcome");
    QTest::addColumn<bool>("written");    // the file holds the new image
    QTest::addColumn<bool>("backedUp");   // its backup holds the old file
    QTest::addColumn<QString>("message"); // words the message holds

    // The state from Emulators::zsnesState over the sample work RAM, used by most rows.
    const QByteArray zsnes = Emulators::zsnesState(Emulators::sampleWorkRam());
    // The bytes already at kGold, so patching with them changes nothing.
    const QByteArray same = zsnes.mid(kGold, 3);
    const QByteArray gold = QByteArray::fromHex("4d0000");
    const QByteArray gzip
        = Emulators::stateFile(Emulators::Chain::Snes9xGzip, Emulators::sampleWorkRam());
    // An empty string means "no refusal" in the refusal column and "no failure sentence" in the
    // message column.
    const QString none;
    QTest::newRow("a value written") << zsnes << gold << none << Setting::None
                                     << SaveStateOutcome::Saved << true << true << none;
    QTest::newRow("another emulator's state written")
        << gzip << gold << none << Setting::None << SaveStateOutcome::Saved << true << true << none;
    QTest::newRow("a value written without a backup")
        << zsnes << gold << none << Setting::NoBackup << SaveStateOutcome::Saved << true << false
        << none;
    // An unchanged image is neither written nor backed up.
    QTest::newRow("nothing changes") << zsnes << same << none << Setting::None
                                     << SaveStateOutcome::Unchanged << false << false << none;
    QTest::newRow("nothing changes, written all the same")
        << zsnes << same << none << Setting::WriteUnchanged << SaveStateOutcome::Saved << true
        << true << none;
    // A dry run reports WouldSave and touches neither the file nor a backup.
    QTest::newRow("a dry run") << zsnes << gold << none << Setting::DryRun
                               << SaveStateOutcome::WouldSave << false << false << none;
    // The patch's refusal is carried into the sentence after "Nothing was saved.".
    QTest::newRow("a value refused")
        << zsnes << gold << QStringLiteral("Gold pieces: 1e99 does not fit.") << Setting::None
        << SaveStateOutcome::ValueRefused << false << false
        << QStringLiteral("Nothing was saved. Gold pieces: 1e99 does not fit.");
    QTest::newRow("another console's state")
        << Emulators::refusedBytes("Mesen state of the NES") << gold << none << Setting::None
        << SaveStateOutcome::Refused << false << false << QStringLiteral("another console: NES");
    // 100 bytes is shorter than kGold + 3, so the file is refused before the patch runs.
    QTest::newRow("a file too short")
        << QByteArray(100, 'x') << gold << none << Setting::None << SaveStateOutcome::Refused
        << false << false << QStringLiteral("is too short to be a saved state");
    QTest::newRow("the file gone")
        << zsnes << gold << none << Setting::FileGone << SaveStateOutcome::Refused << false << false
        << QStringLiteral("no longer exists");
    QTest::newRow("a folder in the file's place")
        << zsnes << gold << none << Setting::FolderInItsPlace << SaveStateOutcome::Refused << false
        << false << QStringLiteral("is a folder");
    QTest::newRow("a read-only file")
        << zsnes << gold << none << Setting::ReadOnly << SaveStateOutcome::Refused << false << false
        << QStringLiteral("It is read-only");
    // backedUp is false because the .bak path is a folder, which fails the isFile check in
    // outcomes.
    QTest::newRow("no backup can be made")
        << zsnes << gold << none << Setting::BackupInTheWay << SaveStateOutcome::BackupFailed
        << false << false << QStringLiteral("is in the way");
    // In all three write failures the backup already holds the old file while the file itself
    // keeps its old bytes.
    QTest::newRow("the write fails before its first byte")
        << zsnes << gold << none << Setting::WriteFailsAtOnce << SaveStateOutcome::WriteFailed
        << false << true << QStringLiteral("No space left on the test device");
    QTest::newRow("the write fails part-way")
        << zsnes << gold << none << Setting::WriteFails << SaveStateOutcome::WriteFailed << false
        << true << QStringLiteral("The file was left as it was.");
    QTest::newRow("the write fails at its last byte")
        << zsnes << gold << none << Setting::WriteFailsAtTheLastByte
        << SaveStateOutcome::WriteFailed << false << true
        << QStringLiteral("No space left on the test device");
    // The expected words carry this process's own pid, because outcomes takes the lock itself.
    QTest::newRow("another writer holds the lock")
        << zsnes << gold << none << Setting::LockHeld << SaveStateOutcome::Locked << false << false
        << QStringLiteral("is being saved by tst_common_state_save (process %1)")
               .arg(QCoreApplication::applicationPid());
    // Saved, and the folder check in outcomes then shows that the leftover .new files were taken
    // away.
    QTest::newRow("the new files of a killed save left behind")
        << zsnes << gold << none << Setting::NewFilesLeftBehind << SaveStateOutcome::Saved << true
        << true << none;
    // A lock naming process 99999999 does not stop the save; the row expects Saved and the lock
    // gone from the folder.
    QTest::newRow("a lock its holder left behind")
        << zsnes << gold << none << Setting::LockLeftBehind << SaveStateOutcome::Saved << true
        << true << none;
}

void TestStateSave::outcomes()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, gold);
    QFETCH(QString, refusal);
    QFETCH(Setting, setting);
    QFETCH(SaveStateOutcome, outcome);
    QFETCH(bool, written);
    QFETCH(bool, backedUp);
    QFETCH(QString, message);

    // A fresh folder per row, so the final listing sees only what this row made.
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), file);
    const QString backup = Common::backupPathOf(path);
    Common::SaveOptions options;
    options.size = kSize;
    // Only NoBackup turns the backup off; every other row keeps one.
    options.file.backup = setting != Setting::NoBackup;
    options.dryRun = setting == Setting::DryRun;
    options.file.writeUnchanged = setting == Setting::WriteUnchanged;
    if (setting == Setting::BackupInTheWay)
        QVERIFY(!dir.folder(QStringLiteral("slot.zst.bak")).isEmpty());
    if (setting == Setting::FileGone)
        QVERIFY(QFile::remove(path));
    if (setting == Setting::FolderInItsPlace)
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
    // Scoped so that reset() below gives the process back its own user.
    std::optional<AsOrdinaryUser> user;
    if (setting == Setting::ReadOnly) {
        QVERIFY(setMode(path, 0444));
        user.emplace();
        // Permission bits may not stop this user, and then the read-only row cannot show a
        // refusal, so it is skipped.
        if (!user->binding())
            QSKIP("Permission bits do not bind for this user");
    }
    // Byte counts after which FailDevice fails, keyed by setting. With an 8,000-byte file,
    // WriteFailsAtTheLastByte lets 7,999 bytes through. Other settings miss in the map, and no
    // wrapper is installed.
    const std::map<Setting, qint64> failAfter = {{Setting::WriteFailsAtOnce, 0},
        {Setting::WriteFails, 1000}, {Setting::WriteFailsAtTheLastByte, file.size() - 1}};
    if (const auto fails = failAfter.find(setting); fails != failAfter.end()) {
        // A global hook around the device the save writes into; the count is captured by value.
        Common::setWriteWrapper([after = fails->second](QIODevice &target) {
            return std::make_unique<FailDevice>(&target, after);
        });
    }
    if (setting == Setting::LockLeftBehind) {
        // Lock magic, a process id and a program name, one per line, as a holder that is gone
        // would leave them.
        QVERIFY(writeFile(Common::lockPathOf(path),
            QByteArray(Common::kLockMagic) + "\n99999999\ntarnveil-cli\n"));
    }
    if (setting == Setting::NewFilesLeftBehind) {
        // 5000 and 7000 bytes of the file, so neither copy is a whole state.
        QVERIFY(writeFile(Common::newFilePathOf(path), file.left(5000)));
        QVERIFY(writeFile(Common::newFilePathOf(backup), file.left(7000)));
    }
    std::optional<Common::StateLock> held;
    if (setting == Setting::LockHeld) {
        // A zero wait; the check below ensures the save really meets a held lock.
        held.emplace(path, std::chrono::milliseconds(0));
        QVERIFY(held->locked());
    }

    const Common::SaveResult result = Common::saveState(path, GoldPatch(gold, refusal), options);
    // Undone before any QCOMPARE, which returns on failure and would otherwise leave the wrapper,
    // the lock or the user in place for later rows.
    Common::setWriteWrapper({});
    held.reset();
    user.reset();

    QCOMPARE(result.outcome, outcome);
    // An expected empty message demands no sentence at all; otherwise a substring is enough, and
    // the whole sentence is printed on a mismatch.
    if (message.isEmpty())
        QCOMPARE(Common::sentenceOf(result.failure), QString());
    else
        QVERIFY2(Common::sentenceOf(result.failure).contains(message),
            qPrintable(Common::sentenceOf(result.failure)));
    if (written) {
        QCOMPARE(result.after.mid(kGold, 3), gold);
        // Rereading the file must give result.after, so the result reports what is on disk.
        QVERIFY(Common::readStateFile(path, kSize, Common::ReadFor::Open).bytes == result.after);
    } else if (setting == Setting::FileGone) {
        QVERIFY(!QFileInfo::exists(path));
    } else if (setting == Setting::FolderInItsPlace) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        // Every other row that wrote nothing must leave the original bytes.
        QVERIFY(readFile(path) == file);
    }
    // The backup must be a regular file exactly when expected; the folder of BackupInTheWay counts
    // as no backup.
    QCOMPARE(QFileInfo::exists(backup) && QFileInfo(backup).isFile(), backedUp);
    if (backedUp)
        QVERIFY(readFile(backup) == file);
    // Nothing of the save is left beside the state but it and its backup.
    QStringList left
        = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("slot.zst"));
    left.removeAll(QStringLiteral("slot.zst.bak"));
    QCOMPARE(left, QStringList());
}

// A state of a bsnes archive: the entry named is the one written.
void TestStateSave::stateInAnArchive()
{
    const StateFolder dir;
    const QList<Emulators::ZipEntry> entries
        = Emulators::typicalArchiveEntries(Emulators::sampleWorkRam());
    const QString path = dir.create(QStringLiteral("Tarnveil.bsz"), Emulators::zipArchive(entries));
    Common::SaveOptions options;
    options.size = kSize;
    // The entry name picks which state of the archive the save writes.
    options.file.entry = QStringLiteral("Quick/Undo.bst");
    const QByteArray gold = QByteArray::fromHex("4d0000");
    QCOMPARE(Common::saveState(path, GoldPatch(gold), options).outcome, SaveStateOutcome::Saved);
    const QList<Emulators::ZipEntry> after = Emulators::zipEntries(readFile(path));
    // Every other entry must come back as it was.
    QVERIFY(Emulators::onlyEntryChanged(after, entries, "Quick/Undo.bst"));
    // The gold is found in the third entry's unpacked program data, at
    // kBsnesWorkRamWithoutBatteryRam + kGold - 0xC13.
    QCOMPARE(Emulators::bsnesProgramUnpacked(after[2].data)
                 .mid(Emulators::kBsnesWorkRamWithoutBatteryRam + kGold - 0xC13, 3),
        gold);
    QVERIFY(after[0].data == entries[0].data);

    // Without an entry, an archive of several states is refused, and the sentence counts them.
    options.file.entry.clear();
    const Common::SaveResult unnamed = Common::saveState(path, GoldPatch(gold), options);
    QCOMPARE(unnamed.outcome, SaveStateOutcome::Refused);
    QVERIFY(Common::sentenceOf(unnamed.failure)
                .contains(QStringLiteral("is a bsnes archive of 4 saved states")));
}

void TestStateSave::filesOfASaveAreNoStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused"); // beside a state "slot.zst"
    // Rows marked true are the names a save keeps beside "slot.zst".
    QTest::newRow("the new copy of a state") << ".slot.zst.new" << true;
    QTest::newRow("the new copy of its backup") << ".slot.zst.bak.new" << true;
    QTest::newRow("its lock") << ".slot.zst.lock" << true;
    // No state "notes" lies beside it, so the name alone is no reason to refuse.
    QTest::newRow("a hidden file beside no state") << ".notes.new" << false;
    // The ending is not one a save uses, so the file reads as an ordinary state.
    QTest::newRow("a user's file of another ending") << ".slot.zst.old" << false;
}

// What a save keeps beside a state, left by a kill, is refused by its name
// with words that say what it is; a user's file of a like name is not.
void TestStateSave::filesOfASaveAreNoStates()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const StateFolder dir;
    const QByteArray zsnes = Emulators::zsnesState(Emulators::sampleWorkRam());
    // The state is created first, so the side-file names have a state beside them.
    dir.create(QStringLiteral("slot.zst"), zsnes);
    const QString path = dir.create(name, zsnes);
    // Read for opening, as a user choosing the file would.
    const Common::StateImage state = Common::readStateFile(path, kSize, Common::ReadFor::Open);
    if (refused) {
        QCOMPARE(Common::sentenceOf(state.failure),
            QStringLiteral("%1 is a file these editors keep beside %2 while they save it, not a "
                           "saved state. Nothing was written.")
                .arg(Common::quotedPath(path), Common::quotedPath(dir.filePath("slot.zst"))));
    } else {
        // Not refused: the zsnes bytes read as a state with no failure.
        QCOMPARE(Common::sentenceOf(state.failure), QString());
    }
}

// Builds main with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestStateSave)
#include "tst_state_save.moc"
