// The MIME package as a desktop uses it: update-mime-database takes it without a
// word, and a database made from it and the system's own types names saved states
// by their first bytes and names, while leaving an archive its own type. (A name
// shared with another type, *.zst, is settled by the first bytes.)

#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport::Emulators;

// Builds a private MIME database once, then for each row writes a file under the row's name with
// the row's bytes and checks the type QMimeDatabase gives it.
class TestMimeTypes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void types_data();
    void types();

private:
    // Holds mime/packages and the database compiled from it; it lives as long as the test object,
    // so the database stays in place for every row.
    QTemporaryDir m_share;
    // Each row writes its file here; rows that share a name such as "party" overwrite the same
    // path, and each row asks about its own bytes just after writing them.
    QTemporaryDir m_files;
};

void TestMimeTypes::initTestCase()
{
    // An unmade temporary directory fails the whole test before any file is copied.
    QVERIFY(m_share.isValid() && m_files.isValid());
    const QString packages = m_share.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    // One database of the system's types and ours, as update-mime-database makes it
    // when the package is installed.
    QVERIFY(QFile::copy(QStringLiteral(MIME_PACKAGE), packages + "/tarnveil-editors.xml"));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
        packages + "/freedesktop.org.xml"));
    // Set before any QMimeDatabase exists in this process, so Qt reads only this directory's
    // database; XDG_DATA_HOME points at a folder that is never made, which keeps the user's own
    // types out.
    qputenv("XDG_DATA_DIRS", m_share.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_share.filePath(QStringLiteral("home")).toLocal8Bit());
    QProcess update;
    // update-mime-database compiles every package in mime/packages into the database files beside
    // them.
    update.start(QStringLiteral(UPDATE_MIME_DATABASE), {m_share.filePath(QStringLiteral("mime"))});
    // A run longer than 60 seconds fails the test here.
    QVERIFY(update.waitForFinished(60000));
    QCOMPARE(update.exitCode(), 0);
    // Any warning on standard error fails the test even when the exit code is 0, so the package
    // has to be taken without a word.
    QCOMPARE(QString::fromLocal8Bit(update.readAllStandardError()), QString());
}

void TestMimeTypes::types_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    const QByteArray ram = sampleWorkRam();
    const QString zsnes = QStringLiteral("application/x-zsnes-savestate");
    const QString snes9x = QStringLiteral("application/x-snes9x-savestate");
    const QString retroArch = QStringLiteral("application/x-retroarch-savestate");
    QTest::newRow("ZSNES state") << "Tarnveil.zst" << zsnesState(ram) << zsnes;
    QTest::newRow("ZSNES slot 3") << "Tarnveil.zs3" << zsnesState(ram) << zsnes;
    // The name "party" has no extension any type claims, so only the first bytes can give this row
    // its type.
    QTest::newRow("ZSNES state of any name") << "party" << zsnesState(ram) << zsnes;
    const QByteArray archive = zstandardMagicBytes() + QByteArray(64, 'x');
    // The same bytes under .zst and .tar.zst have to keep the system's Zstandard types, so the
    // package must not claim plain Zstandard data for ZSNES.
    QTest::newRow("Zstandard archive") << "backup.zst" << archive << "application/zstd";
    QTest::newRow("Zstandard tar archive")
        << "backup.tar.zst" << archive << "application/x-zstd-compressed-tar";
    QTest::newRow("Snes9x slot file in gzip")
        << "Tarnveil.000" << stateFile(Chain::Snes9xGzip, ram) << snes9x;
    QTest::newRow("Snes9x stream of any name")
        << "party" << stateFile(Chain::Snes9x, ram) << snes9x;
    QTest::newRow("RetroArch state in RZIP")
        << "Tarnveil.state.auto" << stateFile(Chain::RetroArchRzip1, ram) << retroArch;
    QTest::newRow("RetroArch container of any name")
        << "party" << stateFile(Chain::RetroArch, ram) << retroArch;
    const QString mesen = QStringLiteral("application/x-mesen-savestate");
    QTest::newRow("Mesen state") << "Tarnveil_1.mss" << stateFile(Chain::Mesen, ram) << mesen;
    QTest::newRow("Mesen state of any name") << "party" << stateFile(Chain::Mesen, ram) << mesen;
    QTest::newRow("RetroArch state of the bsnes core")
        << "Tarnveil.state.auto" << stateFile(Chain::BsnesRetroArchRzip1, ram) << retroArch;
    QTest::newRow("RetroArch slot 2")
        << "Tarnveil.state2" << stateFile(Chain::RetroArchRzip1, ram) << retroArch;
    const QString mednafen = QStringLiteral("application/x-mednafen-savestate");
    QTest::newRow("Mednafen slot")
        << "Tarnveil.mc3" << stateFile(Chain::MednafenGzip, ram) << mednafen;
    QTest::newRow("Mednafen auto-save")
        << "Tarnveil.mca" << stateFile(Chain::MednafenGzip, ram) << mednafen;
    QTest::newRow("Mednafen state of any name, bare")
        << "party" << stateFile(Chain::Beetle, ram) << mednafen;
    const QString ares = QStringLiteral("application/x-ares-savestate");
    QTest::newRow("ares slot") << "Tarnveil.bs1" << stateFile(Chain::Ares126, ram) << ares;
    QTest::newRow("ares's previous slot")
        << "Tarnveil.bsu" << stateFile(Chain::AresV131, ram) << ares;
    QTest::newRow("ares state of any name") << "party" << stateFile(Chain::Ares126, ram) << ares;
    const QString bsnes = QStringLiteral("application/x-bsnes-savestate");
    QTest::newRow("bsnes program's state")
        << "Slot 1.bst" << stateFile(Chain::BsnesProgram, ram) << bsnes;
    QTest::newRow("bsnes program's state of any name")
        << "party" << stateFile(Chain::BsnesProgram, ram) << bsnes;
    QTest::newRow("bsnes program's archive")
        << "Tarnveil.bsz" << stateFile(Chain::BsnesArchive, ram)
        << "application/x-bsnes-savestate-archive";
    // The bsnes archive's bytes under a .zip name stay application/zip, so that type rests on the
    // .bsz name and not on the contents.
    QTest::newRow("another ZIP archive")
        << "notes.zip" << stateFile(Chain::BsnesArchive, ram) << "application/zip";
}

void TestMimeTypes::types()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    const QString path = m_files.filePath(name);
    QVERIFY(TestSupport::writeFile(path, bytes));
    // A fresh QMimeDatabase weighs both the file's name and its first bytes, as a desktop's file
    // manager would.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), type);
}

QTEST_GUILESS_MAIN(TestMimeTypes)
#include "tst_mime_types.moc"
