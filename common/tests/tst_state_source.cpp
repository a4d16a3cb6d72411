// The sources of a state through their one interface, in one table: a file,
// a state of a bsnes archive, a game running in (a fake) RetroArch and one
// behind (a fake) usb2snes bridge, each
// read, saved, described and read again, and each failure in words.

#include "common/core/source_choice.h"
#include "common/live/retroarch_link.h"
#include "common/live/usb2snes_link.h"
#include "common/words/failure_words.h"

#include "common/test_support/bsnes_states.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/fake_bridge.h"
#include "common/test_support/fake_retroarch.h"
#include "common/test_support/game_fields.h"
#include "common/test_support/state_test_support.h"

#include <QTest>

#include <memory>

using namespace TestSupport;
using namespace TestSupport::GameFields;
using Common::SaveStateOutcome;

namespace {

// Saves with goldOnly() as the size and no backup; keepsBackup() is checked on its own in the
// rows.
Common::SaveOptions options()
{
    Common::SaveOptions save;
    save.size = goldOnly();
    save.file.backup = false;
    return save;
}

// One source of each kind, over the samples' work RAM.
struct Sources {
    StateFolder folder;
    FakeRetroArch game;
    FakeBridge bridge;

    // Returns the argument that sourceOf parses. An archive entry is the archive path and the
    // entry name joined by a colon, for example ".../game.bsz:Quick/Slot 2.bst". Any kind that is
    // not matched, "game" among them, gets the fake RetroArch's address.
    QString argumentOf(const QString &kind)
    {
        const QByteArray ram = Emulators::sampleWorkRam();
        if (kind == QLatin1String("file"))
            return folder.create(QStringLiteral("slot.zs1"), Emulators::zsnesState(ram));
        if (kind == QLatin1String("archive entry")) {
            return folder.create(QStringLiteral("game.bsz"),
                       Emulators::zipArchive(Emulators::typicalArchiveEntries(ram)))
                + QStringLiteral(":Quick/Slot 2.bst");
        }
        if (kind == QLatin1String("bridge"))
            return bridge.address();
        return game.address();
    }
};

} // namespace

class TestStateSource : public QObject {
    Q_OBJECT
private slots:
    // Set once before any row, for every link the rows open.
    void initTestCase()
    {
        Common::RetroArch::Link::setWait(std::chrono::milliseconds(150));
        Common::Usb2Snes::Link::setWait(std::chrono::milliseconds(300));
    }
    void readSaveDescribeReload_data();
    void readSaveDescribeReload();
    void failuresInWords_data();
    void failuresInWords();
};

void TestStateSource::readSaveDescribeReload_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");  // as the questions give it
    QTest::addColumn<bool>("backup");   // whether its Save keeps one
    // An empty value means description() must hold no value at all.
    QTest::addColumn<QString>("words"); // in its description; empty: the format says it
    QTest::newRow("file") << "file"
                          << "slot.zs1" << true << "";
    QTest::newRow("archive entry") << "archive entry"
                                   << "game.bsz" << true << "";
    // A running game keeps no backup of its own.
    QTest::newRow("running game") << "game"
                                  << "t in RetroArch" << false << "CRC-32 50f476dc";
    QTest::newRow("game behind a bridge")
        << "bridge"
        << "test-program on RetroArch Localhost" << false << "(QUsb2Snes-0.7.36): “test-program”";
}

void TestStateSource::readSaveDescribeReload()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, backup);
    QFETCH(QString, words);
    // Fresh fakes and folder per row, so write counts and files start clean.
    Sources sources;
    const QString argument = sources.argumentOf(kind);
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(argument);

    // The first read must give the sample's bytes at kGold for every kind.
    const Common::StateImage read = source->read(goldOnly(), Common::ReadFor::Open);
    QVERIFY2(!read.failed(), qPrintable(Common::sentenceOf(read.failure)));
    QCOMPARE(read.bytes.mid(kGold, 3), QByteArray::fromHex("c6cdd4"));
    QCOMPARE(Common::wordsOf(source->name()), name);
    QCOMPARE(source->keepsBackup(), backup);
    // The game and the bridge wait on another program, are no files and name what they wait for;
    // the file kinds do none of these.
    const bool running = kind == QLatin1String("game") || kind == QLatin1String("bridge");
    QCOMPARE(source->waitsOnAnotherProgram(), running);
    QCOMPARE(source->isFile(), !running);
    QCOMPARE(source->waitingFor().isEmpty(), !running);
    if (words.isEmpty()) {
        QVERIFY(!source->description().has_value());
    } else {
        const QString description
            = Common::wordsOf(source->description().value_or(Common::Phrase()));
        QVERIFY2(description.contains(words), qPrintable(description));
    }
    QVERIFY(Common::wordsOf(source->title(QStringLiteral("Editor")))
                .startsWith(QStringLiteral("Editor")));

    const Common::SaveResult saved
        = source->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), options());
    QCOMPARE(saved.outcome, SaveStateOutcome::Saved);
    QCOMPARE(saved.after.mid(kGold, 3), QByteArray::fromHex("0f4240"));
    // Only the field changed.
    QByteArray expected = saved.before;
    expected.replace(kGold, 3, QByteArray::fromHex("0f4240"));
    QCOMPARE(saved.after, expected);

    // Another door changes it; the source reads what it holds now.
    QCOMPARE(Common::sourceOf(argument)
                 ->save(FieldPatch(kGold, QByteArray::fromHex("341200")), options())
                 .outcome,
        SaveStateOutcome::Saved);
    const Common::StateImage again = source->read(goldOnly(), Common::ReadFor::Open);
    QVERIFY2(!again.failed(), qPrintable(Common::sentenceOf(again.failure)));
    QCOMPARE(again.bytes.mid(kGold, 3), QByteArray::fromHex("341200"));
    // Location plus ":entry" when there is an entry rebuilds the argument exactly.
    QCOMPARE(source->location() + (source->entry().isEmpty() ? QString() : u':' + source->entry()),
        argument);
}

void TestStateSource::failuresInWords_data()
{
    QTest::addColumn<QString>("kind");
    // A row without %1 keeps its fixed address; QString::arg returns such a string as it is.
    QTest::addColumn<QString>("argument"); // %1: the source's argument
    QTest::addColumn<QString>("words");
    QTest::newRow("a file that is gone") << "file"
                                         << "%1.gone"
                                         << "slot.zs1.gone";
    // The entry becomes "Quick/Slot 2.bst-missing", and its tail is what the words quote.
    QTest::newRow("an archive without the entry") << "archive entry"
                                                  << "%1-missing"
                                                  << "Slot 2.bst-missing";
    QTest::newRow("RetroArch not answering") << "game"
                                             << "retroarch://127.0.0.1:9"
                                             << "is not answering";
    QTest::newRow("no address of a game") << "game"
                                          << "retroarch://127.0.0.1:0"
                                          << "is no address of a running game";
    QTest::newRow("no bridge answering") << "bridge"
                                         << "usb2snes://127.0.0.1:9"
                                         << "No usb2snes bridge answers at 127.0.0.1:9";
    // arg fills only the lowest-numbered marker, %1, so %20 survives as the encoded space shown in
    // the words.
    QTest::newRow("an unknown device") << "bridge"
                                       << "%1/SD2SNES%20COM3"
                                       << "lists no device “SD2SNES COM3”";
}

void TestStateSource::failuresInWords()
{
    QFETCH(QString, kind);
    QFETCH(QString, argument);
    QFETCH(QString, words);
    Sources sources;
    const std::unique_ptr<Common::StateSource> source
        = Common::sourceOf(argument.arg(sources.argumentOf(kind)));
    const Common::StateImage read = source->read(goldOnly(), Common::ReadFor::Open);
    QVERIFY2(Common::sentenceOf(read.failure).contains(words),
        qPrintable(Common::sentenceOf(read.failure)));
    // A failed read hands back no bytes.
    QVERIFY(read.bytes.isEmpty());
    const Common::SaveResult saved
        = source->save(FieldPatch(kGold, QByteArray::fromHex("0f4240")), options());
    // The save fails with the same words as the read.
    QVERIFY(saved.outcome != SaveStateOutcome::Saved);
    QVERIFY2(Common::sentenceOf(saved.failure).contains(words),
        qPrintable(Common::sentenceOf(saved.failure)));
    // Neither fake may have received a write in any failing row.
    QCOMPARE(sources.game.writes(), 0);
    QCOMPARE(sources.bridge.writes(), 0);
}

// Builds main with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestStateSource)
#include "tst_state_source.moc"
