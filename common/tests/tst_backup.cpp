#include "common/core/backup.h"
#include "common/test_support/state_test_support.h"
#include "common/words/failure_words.h"

#include <QFileInfo>
#include <QTest>

using namespace TestSupport;

// The backup before the first overwrite: written whole, with the state's
// permissions, kept through later saves, and asked about when it cannot be
// made.
class TestFirstSaveBackup : public QObject {
    Q_OBJECT

private slots:
    void backupHoldsTheBytesWithTheStatesPermissions();
    void olderBackupIsReplaced();
    void somethingInTheWayIsNeverWrittenThrough_data();
    void somethingInTheWayIsNeverWrittenThrough();
    void firstSaveKeepsItsBackupUntilTheNextOpen();
    void noBackupAsksAndNoStopsTheSave();
    void yesGoesOnWithoutBackupAndAsksNoMore();
    void saveThatFailedDoesNotSettleTheBackup();
    void newOpenForgetsASaveLetThrough();
};

namespace {

// What a save does before it replaces the file: the backup, and after a
// reason the question, answered with `answer`. Returns whether the save goes
// on; counts the questions.
struct Asker {
    bool answer = false;
    int asked = 0;
    QString lastQuestion;
    bool beforeSave(Common::FirstSaveBackup &backups, const QString &path, const QByteArray &bytes)
    {
        if (!backups.beginSave())
            return true;
        const Common::Failure failure = Common::writeBackup(path, bytes);
        if (!failure.failed())
            return true;
        ++asked;
        lastQuestion = Common::noBackupQuestion(failure);
        return answer;
    }
};

} // namespace

void TestFirstSaveBackup::backupHoldsTheBytesWithTheStatesPermissions()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
    QVERIFY(setMode(path, 0640));
    QCOMPARE(Common::sentenceOf(Common::writeBackup(path, patternImage(300))), QString());
    const QString backup = dir.filePath(QStringLiteral("slot.zst.bak"));
    QCOMPARE(Common::backupPathOf(path), backup);
    QCOMPARE(readFile(backup), patternImage(300));
    QCOMPARE(modeOf(backup), asTheSystemKeeps(0640));
}

void TestFirstSaveBackup::olderBackupIsReplaced()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
    const QString backup = dir.create(QStringLiteral("slot.zst.bak"), QByteArray("old"));
    QCOMPARE(Common::sentenceOf(Common::writeBackup(path, randomImage(300, 4))), QString());
    QCOMPARE(readFile(backup), randomImage(300, 4));
}

void TestFirstSaveBackup::somethingInTheWayIsNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
#ifndef Q_OS_WIN // Qt makes no symbolic links on Windows, and there are no named pipes
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("named pipe") << "pipe";
#endif
}

void TestFirstSaveBackup::somethingInTheWayIsNeverWrittenThrough()
{
    QFETCH(QString, kind);
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
    const QString elsewhere = dir.create(QStringLiteral("elsewhere"), QByteArray("keep"));
    const QString name = QStringLiteral("slot.zst.bak");
    if (kind == QLatin1String("link"))
        QVERIFY(!dir.link(name, elsewhere).isEmpty());
    else if (kind == QLatin1String("folder"))
        QVERIFY(!dir.folder(name).isEmpty());
    else
        QVERIFY(!dir.namedPipe(name).isEmpty());

    const Watchdog watchdog("a backup over something in the way");
    const QString reason = Common::sentenceOf(Common::writeBackup(path, patternImage(300)));
    QVERIFY2(reason.contains(QStringLiteral("is in the way")), qPrintable(reason));
    QCOMPARE(readFile(elsewhere), QByteArray("keep"));
}

void TestFirstSaveBackup::firstSaveKeepsItsBackupUntilTheNextOpen()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
    const QString backup = Common::backupPathOf(path);
    Common::FirstSaveBackup backups;
    Asker asker;

    QVERIFY(asker.beforeSave(backups, path, patternImage(300)));
    backups.afterSave();
    QCOMPARE(readFile(backup), patternImage(300));

    // A later save of the same opened file keeps the first backup.
    QVERIFY(asker.beforeSave(backups, path, randomImage(300, 1)));
    backups.afterSave();
    QCOMPARE(readFile(backup), patternImage(300));

    // A new Open starts again.
    backups.startOver();
    QVERIFY(asker.beforeSave(backups, path, randomImage(300, 2)));
    backups.afterSave();
    QCOMPARE(readFile(backup), randomImage(300, 2));
    QCOMPARE(asker.asked, 0);
}

void TestFirstSaveBackup::noBackupAsksAndNoStopsTheSave()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
    QVERIFY(!dir.folder(QStringLiteral("slot.zst.bak")).isEmpty());
    Common::FirstSaveBackup backups;
    Asker asker;
    QVERIFY(!asker.beforeSave(backups, path, patternImage(300)));
    QCOMPARE(asker.asked, 1);
    QVERIFY2(asker.lastQuestion.startsWith(
                 QStringLiteral("No backup could be made beside “%1” (").arg(path)),
        qPrintable(asker.lastQuestion));
    QVERIFY(asker.lastQuestion.endsWith(QStringLiteral("). Save without a backup?")));
}

void TestFirstSaveBackup::yesGoesOnWithoutBackupAndAsksNoMore()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
#ifdef Q_OS_WIN
    // A folder's permissions do not bind there: a folder in the backup's place stops it.
    QVERIFY(!dir.folder(QStringLiteral("slot.zst.bak")).isEmpty());
    const QString why = QStringLiteral("is in the way");
#else
    QVERIFY(setMode(dir.path(), 0555)); // a folder that takes no new file
    const AsOrdinaryUser user;
    if (!user.binding()) {
        setMode(dir.path(), 0755);
        QSKIP("permission bits do not bind for this user");
    }
    const QString why = QStringLiteral("Permission denied");
#endif
    Common::FirstSaveBackup backups;
    Asker asker;
    asker.answer = true;
    QVERIFY(asker.beforeSave(backups, path, patternImage(300)));
    backups.afterSave();
    QVERIFY(asker.beforeSave(backups, path, randomImage(300, 3)));
    QCOMPARE(asker.asked, 1);
    QVERIFY(!QFileInfo(Common::backupPathOf(path)).isFile());
    QVERIFY2(asker.lastQuestion.contains(why), qPrintable(asker.lastQuestion));
}

void TestFirstSaveBackup::saveThatFailedDoesNotSettleTheBackup()
{
    const StateFolder dir;
    const QString path = dir.create(QStringLiteral("slot.zst"), patternImage(300));
    Common::FirstSaveBackup backups;
    Asker asker;
    QVERIFY(asker.beforeSave(backups, path, patternImage(300)));
    // The save failed: no afterSave(). The next one backs up again.
    QVERIFY(asker.beforeSave(backups, path, randomImage(300, 5)));
    QCOMPARE(readFile(Common::backupPathOf(path)), randomImage(300, 5));
}

void TestFirstSaveBackup::newOpenForgetsASaveLetThrough()
{
    // A save let through before another file was opened must not count as
    // the new file's first save.
    const StateFolder dir;
    const QString first = dir.create(QStringLiteral("first.zst"), patternImage(300));
    const QString second = dir.create(QStringLiteral("second.zst"), randomImage(300, 6));
    Common::FirstSaveBackup backups;
    Asker asker;
    QVERIFY(asker.beforeSave(backups, first, patternImage(300)));
    backups.startOver();
    backups.afterSave();
    QVERIFY(asker.beforeSave(backups, second, randomImage(300, 6)));
    QCOMPARE(readFile(Common::backupPathOf(second)), randomImage(300, 6));
}

QTEST_GUILESS_MAIN(TestFirstSaveBackup)
#include "tst_backup.moc"
