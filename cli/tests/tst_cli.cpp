/*
 * Runs the built tarnveil-cli as a child process and checks its exit status, standard output and
 * standard error against the party codec, the inventory constants, and states built by the test
 * support for each emulator chain. runCli starts the program with a cleaned locale so that LANG
 * alone chooses English or German. seen reads a file back into the ZSNES image and unpacked data
 * that the editors work on. Most tests create states in a StateFolder, run one or more commands,
 * and compare bytes before and after; a refusal is checked to leave the file as it was and to
 * create no backup. Fake RetroArch and usb2snes bridge servers provide running games whose work
 * RAM is compared before and after a command.
 */
#include "item_editor/core/inventory.h"
#include "party_editor/state_codec/field_codec.h"

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/core/state_lock.h"
#include "common/test_support/bsnes_states.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/fake_bridge.h"
#include "common/test_support/fake_retroarch.h"
#include "common/test_support/game_fields.h"
#include "common/test_support/state_test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <limits>

using namespace TestSupport::Emulators;
using TestSupport::readFile;
using TestSupport::StateFolder;
namespace Codec = Vessivar::Codec;

namespace {

// Upper bound, 16 MiB, of the size range that seen hands to readStateFile.
constexpr qint64 kBound = 16 * 1024 * 1024;

struct Run {
    // Stays -1 when the program does not finish normally in time, so every later comparison of the
    // status fails.
    int status = -1;
    QString out;
    QString err;
};

// The language the program is started in, as a desktop sets it.
enum class Language { English, German };

// Starts the program, waits up to 60 seconds, and returns its status and both outputs decoded as
// UTF-8. Line ends are normalised, so expected texts can use \n on every platform.
Run runCli(
    const QStringList &arguments, const QString &folder = {}, Language language = Language::English)
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG, so a value inherited from the test's own
    // environment would override the language chosen here.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    if (language == Language::German) {
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    } else {
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARNVEIL_CLI), arguments);
    Run run;
    // A timeout or a crash returns the default Run: status -1, no output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    // Windows ends a line with CR LF.
    run.out = QString::fromUtf8(process.readAllStandardOutput())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err = QString::fromUtf8(process.readAllStandardError())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return run;
}

// The ZSNES image the editors see of a file, and the data it unpacks to.
struct Seen {
    QByteArray image;
    QByteArray unpacked; // the file itself for a ZSNES state
    // A plain ZSNES state has its work RAM at the ZSNES offset; other chains report where their
    // unpacked data holds it.
    qsizetype workRamAt = kZsnesWorkRamOffset;
};

// When readStateFile reports no emulator, the file is a ZSNES state: image and unpacked data are
// then the same bytes.
Seen seen(const QString &path)
{
    const Common::StateImage state
        = Common::readStateFile(path, {0, kBound}, Common::ReadFor::Open);
    if (!state.emulator)
        return {state.bytes, state.bytes, kZsnesWorkRamOffset};
    return {state.bytes, state.emulator->unpacked, state.emulator->workRamAt};
}

// Linear search over the codec's fields. A name the codec lacks ends the whole test run through
// qFatal rather than returning a bad reference.
const Codec::Field &fieldNamed(const QString &objectName)
{
    for (const Codec::Field &field : Codec::stateFields()) {
        if (field.objectName() == objectName)
            return field;
    }
    qFatal("no field %s", qPrintable(objectName));
}

// A ZSNES state long enough for every field, holding this work RAM.
QByteArray zsnesFile(const QByteArray &ram)
{
    QByteArray file = zsnesState(ram);
    // Zeros are padded on up to minimumStateSize, so every field's offset lies inside the file
    // even when zsnesState builds a shorter one.
    file.resize(std::max<qsizetype>(file.size(), Codec::minimumStateSize()), '\0');
    return file;
}

QByteArray fileOfChain(int chain, const QByteArray &ram)
{
    // -1 is the row value for a plain ZSNES state; any other value is cast to a Chain.
    return chain < 0 ? zsnesFile(ram) : stateFile(static_cast<Chain>(chain), ram);
}

void addChainRows()
{
    // One row for a ZSNES state plus one per chain, named after the chain, so each data-driven
    // test runs on every format.
    QTest::addColumn<int>("chain");
    QTest::newRow("ZSNES state") << -1;
    for (const Chain chain : allChains())
        QTest::newRow(qPrintable(nameOf(chain))) << int(chain);
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void showGivesWhatTheCodecDecodes_data();
    void showGivesWhatTheCodecDecodes();
    void showOfRealSamples_data();
    void showOfRealSamples();
    void setChangesExactlyItsField_data();
    void setChangesExactlyItsField();
    void refusalsLeaveTheFileAlone_data();
    void refusalsLeaveTheFileAlone();
    void germanDesktop();
    void helpManPageAndCompletionNameTheSameCommands();
    void jsonIsTheSameInEveryLanguage();
    void infoTellsWhatEachEditorOpens();
    void fieldsListsEveryField();
    void setOverSeveralFiles();
    void statesOfABsnesArchive();
    void writersAtOnceLoseNoEdit();
    void heldLockIsWaitedForThenRefused();
    void killedSaveLeavesOldOrNew_data();
    void killedSaveLeavesOldOrNew();
    void dryRunWritesNothing();
    void itemsWriteTheInventory();
    void aRunningGameIsShownAndWritten();
    void aRunningGameThatFailsWritesNothing_data();
    void aRunningGameThatFailsWritesNothing();
    void aRunningGameFailsInGerman();
    void aGameBehindABridge();
    void failuresAreJsonForScripts_data();
    void failuresAreJsonForScripts();
    void diffOfTheSameWorkRam_data();
    void diffOfTheSameWorkRam();
    void diffNamesExactlyTheEditedFields();
    void setFromShowsJsonCarriesTheFields();
    void setFromRefusesBadInputAndWritesNothing_data();
    void setFromRefusesBadInputAndWritesNothing();
    void randomFillWithASeedRepeats();
    void linksNoGuiLibrary();
};

void TestCli::showGivesWhatTheCodecDecodes_data()
{
    addChainRows();
}

// `show --json` gives, field by field, what the party codec decodes.
void TestCli::showGivesWhatTheCodecDecodes()
{
    // Seed 31 makes the random work RAM the same on every run, so a failure can be reproduced.
    QFETCH(int, chain);
    const StateFolder folder;
    const QString path = folder.create(QStringLiteral("slot.state"),
        fileOfChain(chain, TestSupport::randomImage(kWorkRamSize, 31)));
    const Run run = runCli({QStringLiteral("show"), path, QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const QJsonArray fields = QJsonDocument::fromJson(run.out.toUtf8())["fields"].toArray();
    // The expected values come from the codec decoding the same image the CLI read, not from fixed
    // numbers.
    const Codec::PartyValues values = Codec::decodeState(seen(path).image);
    // Without field names, show must list every codec field and no switch.
    QCOMPARE(qsizetype(fields.size()), qsizetype(Codec::stateFields().size()));
    for (std::size_t row = 0; row < Codec::stateFields().size(); ++row) {
        const Codec::Field &field = Codec::stateFields()[row];
        const QJsonObject shown = fields[qsizetype(row)].toObject();
        QCOMPARE(shown["name"].toString(), field.objectName());
        if (field.encoding == Codec::Encoding::Class) {
            QCOMPARE(shown["entry"].toString(), values.fields[row]);
            // A class field's "value" is its raw stored byte, read here directly at field.offset.
            QCOMPARE(shown["value"].toInt(),
                int(static_cast<unsigned char>(seen(path).image[field.offset])));
        } else if (field.encoding == Codec::Encoding::Text5) {
            QCOMPARE(shown["value"].toString(), values.fields[row]);
        } else {
            // Numbers are compared as text because the codec gives its decoded values as strings.
            QCOMPARE(QString::number(shown["value"].toInteger()), values.fields[row]);
        }
    }
}

void TestCli::showOfRealSamples_data()
{
    addSampleRows();
}

void TestCli::showOfRealSamples()
{
    QFETCH(int, index);
    // The real sample files may be absent from the checkout; the test is then skipped, not failed.
    if (const QString missing = missingSamples(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const Sample sample = samples().at(index);
    const StateFolder folder;
    const QString path = folder.create(QString::fromLatin1(sample.name), sampleBytes(sample));
    const Run run = runCli({QStringLiteral("show"), path, QStringLiteral("gold"),
        QStringLiteral("capsule1.name"), QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    const QJsonArray fields = QJsonDocument::fromJson(run.out.toUtf8())["fields"].toArray();
    // The work RAM's pattern: gold holds c6 cd d4, the first capsule monster "<CJQX".
    QCOMPARE(fields[0]["value"].toInteger(), 13946310);
    QCOMPARE(fields[1]["value"].toString(), QStringLiteral("<CJQX"));
}

void TestCli::setChangesExactlyItsField_data()
{
    QTest::addColumn<int>("chain");
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("bytes");
    // Each row pairs an assignment with the exact bytes it must write, low byte first. For
    // example, 1234567 = 0x12D687 becomes 87 d6 12. A hit-point value of -3 in two bytes is fd ff.
    // The value -2 in four bytes is fe ff ff ff. The name "gnu" is stored as "GNU" padded with
    // spaces to five bytes.
    const QList<std::tuple<const char *, const char *, QByteArray>> kinds = {
        {"corwyn.level=42", "txtLevel_0", QByteArray::fromHex("2a")},
        {"feyl.hp=-3", "txtHPL_3", QByteArray::fromHex("fdff")},
        {"gold=1234567", "txtGP", QByteArray::fromHex("87d612")},
        {"orrin.next=-2", "txtNext_6", QByteArray::fromHex("feffffff")},
        {"capsule2.name=gnu", "txtCName_1", QByteArray("GNU  ")},
        {"cboClass_4=12", "cboClass_4", QByteArray::fromHex("0c")},
    };
    // A handful of container kinds rather than all chains: each row runs a process, and there are
    // six assignments per chain.
    const QList<int> chains = {-1, int(Chain::Snes9xGzip), int(Chain::RetroArchRzip2),
        int(Chain::Mesen), int(Chain::BsnesRetroArchRzip1)};
    for (const int chain : chains) {
        const QString name = chain < 0 ? QStringLiteral("ZSNES") : nameOf(Chain(chain));
        for (const auto &[assignment, objectName, bytes] : kinds) {
            QTest::addRow("%s, %s", qPrintable(name), assignment)
                << chain << QString::fromLatin1(assignment) << QString::fromLatin1(objectName)
                << bytes;
        }
    }
}

void TestCli::setChangesExactlyItsField()
{
    QFETCH(int, chain);
    QFETCH(QString, assignment);
    QFETCH(QString, objectName);
    QFETCH(QByteArray, bytes);
    const StateFolder folder;
    const QByteArray file = fileOfChain(chain, TestSupport::randomImage(kWorkRamSize, 7));
    const QString path = folder.create(QStringLiteral("slot.state"), file);
    const Seen before = seen(path);

    // A successful set without --verbose prints nothing on either stream, and its backup is the
    // untouched original file.
    const Run run = runCli({QStringLiteral("set"), path, assignment});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(readFile(Common::backupPathOf(path)) == file);

    const Seen after = seen(path);
    const Codec::Field &field = fieldNamed(objectName);
    // The field's offset is given within the ZSNES image. Subtracting the ZSNES work-RAM offset
    // and adding this file's workRamAt moves it into the unpacked data.
    const qsizetype at = before.workRamAt + field.offset - kZsnesWorkRamOffset;
    QCOMPARE(after.unpacked.size(), before.unpacked.size());
    QCOMPARE(after.unpacked.mid(at, field.width), bytes);
    // Everything before and after the field's bytes must be equal, so set touches no neighbouring
    // byte.
    QVERIFY(after.unpacked.left(at) == before.unpacked.left(at));
    QVERIFY(after.unpacked.mid(at + field.width) == before.unpacked.mid(at + field.width));
}

void TestCli::refusalsLeaveTheFileAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString file = QStringLiteral("FILE");
    // Status 1 marks a file or value that was refused with nothing saved; status 2 marks a wrong
    // command line. The expected message writes −3 with a minus sign (U+2212), not the ASCII
    // hyphen typed in the argument.
    QTest::newRow("out of range") << "state" << QStringList {"set", file, "corwyn.level=-3"} << 1
                                  << "“FILE”: Nothing was saved. Level, Corwyn: −3 is not "
                                     "between 0 and 255.";
    QTest::newRow("name out of the code page")
        << "state" << QStringList {"set", file, "corwyn.name=Ωmega"} << 1 << "Nothing was saved.";
    QTest::newRow("unknown field") << "state" << QStringList {"set", file, "feyl.hq=3"} << 2
                                   << "no field is named “feyl.hq”; the closest are feyl.hp";
    QTest::newRow("switch set off")
        << "state" << QStringList {"set", file, "warp=off"} << 2 << "it takes only “on”";
    QTest::newRow("file given twice")
        << "state" << QStringList {"set", file, file, "gold=1"} << 2 << "is given twice";
    QTest::newRow("no assignment")
        << "state" << QStringList {"set", file} << 2 << "no FIELD=VALUE given";
    QTest::newRow("unknown command")
        << "state" << QStringList {"edit", file} << 2 << "unknown command “edit”";
    QTest::newRow("unknown option") << "state" << QStringList {"set", "--force", file, "gold=1"}
                                    << 2 << "Unknown option 'force'.";
    QTest::newRow("refused file") << "Mesen state of the NES" << QStringList {"set", file, "gold=1"}
                                  << 1 << "is a Mesen saved state of another console: NES";
    QTest::newRow("refused file, show")
        << "bsnes state of version 116" << QStringList {"show", file} << 1
        << "is a bsnes state of version 116";
    // Why a save fails is the core's to find (its table of outcomes); here one
    // refused file a command saves, above, and one it only reads.
#ifndef Q_OS_WIN // a Windows file system has no named pipes
    QTest::newRow("named pipe") << "pipe" << QStringList {"show", file} << 1
                                << "is a named pipe, not a saved state.";
#endif
    QTest::newRow("items without a mode")
        << "state" << QStringList {"items", file} << 2 << "give one of --slot, --fill and --random";
    QTest::newRow("item of no list")
        << "state" << QStringList {"items", file, "--slot", "3=9:1"} << 2 << "is no list and code";
    QTest::newRow("slot beyond 16") << "state" << QStringList {"items", file, "--slot", "17=1:1"}
                                    << 2 << "--slot takes N=ITEM with N from 1 to 16";
}

void TestCli::refusalsLeaveTheFileAlone()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    const StateFolder folder;
    QString path;
    // The kind selects the input: a valid ZSNES state, a named pipe, or the bytes that
    // refusedBytes gives for the named kind of foreign state.
    if (kind == QLatin1String("state"))
        path = folder.create(QStringLiteral("slot.zst"), zsnesFile(sampleWorkRam()));
    else if (kind == QLatin1String("pipe"))
        path = folder.namedPipe(QStringLiteral("slot.zst"));
    else
        path = folder.create(QStringLiteral("slot.state"), refusedBytes(qPrintable(kind)));
    QVERIFY(!path.isEmpty());
    // A named pipe is not read back, because opening it would wait for a writer.
    const bool regular = kind != QLatin1String("pipe");
    const QByteArray before = regular ? readFile(path) : QByteArray();
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    message.replace(QStringLiteral("FILE"), path);

    const Run run = runCli(arguments);
    // The message is a substring test, since the full text also carries help or a prefix around
    // it.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QString());
    if (regular) {
        QVERIFY(readFile(path) == before);
        // A refusal must not leave a backup behind either.
        QVERIFY(!QFile::exists(Common::backupPathOf(path)));
    }
}

// The commands --help lists (from the program's table) are those the manual
// page describes and the shell completion offers.
void TestCli::helpManPageAndCompletionNameTheSameCommands()
{
    const Run help = runCli({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QStringList fromHelp;
    // Commands in --help are lines indented by two spaces that start with a lowercase word; the
    // order found must match the list exactly.
    static const QRegularExpression helpLine(
        QStringLiteral("^  ([a-z]+) "), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : helpLine.globalMatch(help.out))
        fromHelp << match.captured(1);
    QCOMPARE(fromHelp, QStringList({"info", "fields", "show", "set", "items", "diff"}));

    QFile page(QStringLiteral(TARNVEIL_SOURCE_DIR "/packaging/man/tarnveil-cli.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString man = QString::fromUtf8(page.readAll());
    // Only the DESCRIPTION section is searched, so an option's .TP item in OPTIONS is not taken
    // for a command.
    const QString description = man.section(QStringLiteral(".SH DESCRIPTION"), 1)
                                    .section(QStringLiteral(".SH OPTIONS"), 0, 0);
    QStringList fromManPage;
    static const QRegularExpression manItem(
        QStringLiteral("^\\.TP\n\\.B ([a-z]+)$"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : manItem.globalMatch(description))
        fromManPage << match.captured(1);
    QCOMPARE(fromManPage, fromHelp);

    QFile completion(QStringLiteral(TARNVEIL_SOURCE_DIR "/cli/tarnveil-cli.bash-completion"));
    QVERIFY(completion.open(QIODevice::ReadOnly));
    // Picks the word list that compgen offers when the cursor is on the first word. Options in it,
    // which start with '-', are dropped before comparing.
    static const QRegularExpression firstWords(QStringLiteral(
        "COMP_CWORD\" -eq 1 \\]; then\\s+COMPREPLY=\\(\\$\\(compgen -W \"([^\"]*)\""));
    const QRegularExpressionMatch offered
        = firstWords.match(QString::fromUtf8(completion.readAll()));
    QVERIFY(offered.hasMatch());
    QStringList fromCompletion;
    for (const QString &word : offered.captured(1).split(u' ', Qt::SkipEmptyParts)) {
        if (!word.startsWith(u'-'))
            fromCompletion << word;
    }
    QCOMPARE(fromCompletion, fromHelp);
}

// On a German desktop the help, the refusals and the tables are German.
void TestCli::germanDesktop()
{
    const StateFolder folder;
    const QString refused
        = folder.create(QStringLiteral("nes.state"), refusedBytes("Mesen state of the NES"));
    const QString path = folder.create(QStringLiteral("slot.zst"), zsnesFile(sampleWorkRam()));

    const Run help = runCli({QStringLiteral("--help")}, {}, Language::German);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Aufruf: tarnveil-cli BEFEHL [ARGUMENTE]")),
        qPrintable(help.out));
    const Run setHelp
        = runCli({QStringLiteral("set"), QStringLiteral("--help")}, {}, Language::German);
    QVERIFY2(setHelp.out.contains(QStringLiteral("Legt keine Sicherung (DATEI.bak) an")),
        qPrintable(setHelp.out));
    QVERIFY2(setHelp.out.startsWith(
                 QStringLiteral("Aufruf: tarnveil-cli set [Optionen] DATEI... FELD=WERT...")),
        qPrintable(setHelp.out));
    const Run unknown = runCli({QStringLiteral("frobnicate")}, {}, Language::German);
    QCOMPARE(unknown.status, 2);
    // The whole of standard error is compared, so this fixes its three lines: the error, the usage
    // line and the pointer to --help.
    QCOMPARE(unknown.err,
        QStringLiteral("tarnveil-cli: unbekannter Befehl „frobnicate“\n"
                       "Aufruf: tarnveil-cli BEFEHL [ARGUMENTE]\n"
                       "„tarnveil-cli --help“ sagt mehr.\n"));
    const Run fields = runCli({QStringLiteral("fields")}, {}, Language::German);
    // simplified collapses the alignment spaces, so only the translated headers and their order
    // are compared.
    QCOMPARE(fields.out.section(u'\n', 0, 0).simplified(),
        QStringLiteral("NAME KLARNAME POSITION BREITE KODIERUNG ERLAUBT FELD"));

    const Run refusal
        = runCli({QStringLiteral("set"), refused, QStringLiteral("gold=1")}, {}, Language::German);
    QCOMPARE(refusal.status, 1);
    QVERIFY2(refusal.err.contains(QStringLiteral("ist ein Mesen-Spielstand einer anderen "
                                                 "Konsole: NES, nicht des Super Nintendo. Es "
                                                 "wurde nichts geschrieben.")),
        qPrintable(refusal.err));

    const Run wrongValue = runCli(
        {QStringLiteral("set"), path, QStringLiteral("corwyn.level=-3")}, {}, Language::German);
    QCOMPARE(wrongValue.status, 1);
    QVERIFY2(wrongValue.err.contains(QStringLiteral("Es wurde nichts gespeichert. Stufe, Corwyn: "
                                                    "−3 liegt nicht zwischen 0 und 255.")),
        qPrintable(wrongValue.err));

    const Run info = runCli({QStringLiteral("info"), path}, {}, Language::German);
    QVERIFY2(info.out.contains(QStringLiteral("  Format ")), qPrintable(info.out));
    QVERIFY2(info.out.contains(QStringLiteral("öffnet sie")), qPrintable(info.out));
}

// JSON is for programs: the same bytes whatever the desktop's language.
void TestCli::jsonIsTheSameInEveryLanguage()
{
    const StateFolder folder;
    const QString refused
        = folder.create(QStringLiteral("nes.state"), refusedBytes("Mesen state of the NES"));
    const QString path = folder.create(QStringLiteral("slot.zst"), zsnesFile(sampleWorkRam()));
    const QList<QStringList> commands = {
        {QStringLiteral("info"), path, refused, QStringLiteral("--json")},
        {QStringLiteral("show"), path, QStringLiteral("--json"), QStringLiteral("--items")},
        {QStringLiteral("fields"), QStringLiteral("--json")},
    };
    for (const QStringList &command : commands) {
        const Run english = runCli(command);
        const Run german = runCli(command, {}, Language::German);
        QVERIFY2(!english.out.isEmpty(), qPrintable(command.join(u' ')));
        // Byte-for-byte equality: no translated text may reach any JSON output, including the
        // refusal of a foreign file in info.
        QCOMPARE(german.out, english.out);
        QCOMPARE(german.status, english.status);
    }
}

void TestCli::infoTellsWhatEachEditorOpens()
{
    const StateFolder folder;
    const QString mesen
        = folder.create(QStringLiteral("a.mss"), stateFile(Chain::Mesen, sampleWorkRam()));
    const QString bsnes = folder.create(
        QStringLiteral("b.state"), stateFile(Chain::BsnesRetroArchRzip1, sampleWorkRam()));
    // 6000 zero bytes: enough for the item editor but too short for the party editor, which gives
    // both outcomes in one info run.
    const QString items = folder.create(QStringLiteral("c.zst"), QByteArray(6000, '\0'));
    Run run = runCli({QStringLiteral("info"), mesen, bsnes, QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    const QJsonArray all = QJsonDocument::fromJson(run.out.toUtf8()).array();
    // info --json gives an array with one object per file, in argument order.
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0]["format"].toString(),
        QStringLiteral("a Mesen saved state, format 4, its body packed"));
    QCOMPARE(all[1]["format"].toString(),
        QStringLiteral("a RetroArch saved state of the bsnes core in RZIP version 1, bsnes "
                       "serializer version 115, 8 KiB of battery RAM"));
    QCOMPARE(all[1]["workRamAt"].toInteger(), 16 + 644 + 8192);
    QVERIFY(all[0]["vessivar"]["opens"].toBool());
    QVERIFY(all[1]["ombrith"]["opens"].toBool());

    // A short file: Ombrith opens it, Vessivar does not, with its own message.
    run = runCli({QStringLiteral("info"), items});
    // info exits with 1 when an editor refuses the file, even though it still reports what the
    // other editor opens.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.out.contains(QStringLiteral(
                 "Vessivar  refuses it: “%1” is too short to be a saved state: it holds 6000 bytes")
                                  .arg(items)),
        qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Ombrith   opens it")), qPrintable(run.out));

    // An ares state names the release behind its serializer, and the accurate PPU.
    const QString ares = folder.create(
        QStringLiteral("d.bs1"), stateFile(Chain::AresV146Accurate, sampleWorkRam()));
    run = runCli({QStringLiteral("info"), ares});
    QCOMPARE(run.status, 0);
    QVERIFY2(
        run.out.contains(QStringLiteral("an ares saved state, serializer v146 (ares 148), 8 KiB "
                                        "battery RAM, accurate PPU")),
        qPrintable(run.out));
}

void TestCli::fieldsListsEveryField()
{
    const Run run = runCli({QStringLiteral("fields"), QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    const QJsonArray all = QJsonDocument::fromJson(run.out.toUtf8()).array();
    // The eight extra rows are the named entries without a codec field: show --json lists exactly
    // stateFields, while fields lists these too.
    QCOMPARE(qsizetype(all.size()), qsizetype(Codec::stateFields().size() + 8));
    // Index 3·23 + 2 = 71 is expected to be txtHPL_3.
    const QJsonObject hp = all[3 * 23 + 2].toObject();
    QCOMPARE(hp["name"].toString(), QStringLiteral("txtHPL_3"));
    QCOMPARE(hp["readable"].toString(), QStringLiteral("feyl.hp"));
    // fields reports positions counting from 1, so this is the field's codec offset plus one.
    QCOMPARE(hp["position"].toInt(), 6081 + 3 * 190 + 17);
    QCOMPARE(hp["encoding"].toString(), QStringLiteral("U16"));
    QCOMPARE(hp["lowest"].toInt(), -256);
    QCOMPARE(hp["description"].toString(), QStringLiteral("H. Points (left), Feyl"));
    const Run text = runCli({QStringLiteral("fields")});
    // Columns are separated by runs of spaces. "0 to 16777215" is the full range of three unsigned
    // bytes, 2^24 − 1.
    QVERIFY(text.out.contains(QRegularExpression(
        QStringLiteral("\ntxtGP +gold +5790 +3 +U24 +0 to 16777215 +Gold Pieces, General\n"))));
}

// The refused NES state in the middle does not stop the two good files from being saved; the
// overall status is still 1.
void TestCli::setOverSeveralFiles()
{
    const StateFolder folder;
    const QString a
        = folder.create(QStringLiteral("a.000"), stateFile(Chain::Snes9xGzip, sampleWorkRam()));
    const QString b
        = folder.create(QStringLiteral("b.mss"), refusedBytes("Mesen state of the NES"));
    const QString c
        = folder.create(QStringLiteral("c.mss"), stateFile(Chain::MesenPlain, sampleWorkRam()));
    const Run run = runCli({QStringLiteral("set"), a, b, c, QStringLiteral("gold=77"),
        QStringLiteral("warp=on"), QStringLiteral("--verbose")});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("“%1”: saved").arg(a)));
    QVERIFY(run.err.contains(QStringLiteral("another console")));
    QVERIFY(run.err.contains(QStringLiteral("“%1”: saved").arg(c)));
    for (const QString &path : {a, c}) {
        const QByteArray image = seen(path).image;
        // 0x169D is txtGP's offset (position 5790 minus one); 77 = 0x4d, written low byte first.
        QCOMPARE(image.mid(0x169D, 3), QByteArray::fromHex("4d0000"));
        // warp=on fills its whole written range, 24 bytes from offset 5518, with 0xFF.
        QCOMPARE(image.mid(5518, 24), QByteArray(24, '\xFF'));
    }
    // The plain body stays plain.
    QCOMPARE(readFile(c).at(mesenHeader().size()), '\0');
}

// A bsnes archive of several states: named after a colon, one state is shown
// and set; unnamed, every command refuses with the list, and writes nothing.
void TestCli::statesOfABsnesArchive()
{
    const StateFolder folder;
    const QList<ZipEntry> entries = typicalArchiveEntries(sampleWorkRam());
    const QByteArray archive = zipArchive(entries);
    const QString path = folder.create(QStringLiteral("Tarnveil.bsz"), archive);
    const QString undo = path + QStringLiteral(":Quick/Undo.bst");

    // Without an entry name, each command must refuse and list the archive's states, and the
    // archive must stay byte-for-byte as it was.
    for (const QStringList &arguments : {QStringList {"show", path, "gold"},
             QStringList {"set", path, "gold=5"}, QStringList {"items", path, "--slot", "1=2:5"}}) {
        const Run run = runCli(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("is a bsnes archive of 4 saved states (newest "
                                                 "first: “Quick/Slot 2.bst”, “Quick/Undo.bst”")),
            qPrintable(run.err));
    }
    QVERIFY(readFile(path) == archive);

    Run run = runCli({QStringLiteral("show"), undo, QStringLiteral("gold")});
    QCOMPARE(run.status, 0);
    // Text output is readable name, object name and value, separated by two spaces, with a
    // trailing newline.
    QCOMPARE(run.out, QStringLiteral("gold  txtGP  13946310\n"));
    run = runCli({QStringLiteral("set"), undo, QStringLiteral("gold=77")});
    QCOMPARE(run.status, 0);
    const QList<ZipEntry> after = zipEntries(readFile(path));
    // Only the named entry may differ after the splice; the test reads the third entry as the
    // saved state.
    QVERIFY(onlyEntryChanged(after, entries, "Quick/Undo.bst"));
    const QByteArray saved = bsnesProgramUnpacked(after[2].data);
    // 0x0A8A is the gold's place within work RAM, so here it is counted from the start of the
    // bsnes work RAM.
    QCOMPARE(saved.mid(kBsnesWorkRamWithoutBatteryRam + 0x0A8A, 3), QByteArray::fromHex("4d0000"));
    // The backup of an archive entry's save is the whole archive as it was.
    QVERIFY(readFile(Common::backupPathOf(path)) == archive);

    run = runCli({QStringLiteral("info"), undo, QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8())
                 .array()
                 .at(0)[QStringLiteral("format")]
                 .toString(),
        QStringLiteral("a bsnes saved state “Quick/Undo.bst” in a ZIP archive, bsnes serializer "
                       "version 115, 0 KiB of battery RAM"));
}

// Many writers of one state at once, each setting its own field: every
// field set is in the file at the end, none lost to another's write.
void TestCli::writersAtOnceLoseNoEdit()
{
    const StateFolder folder;
    const QString path
        = folder.create(QStringLiteral("slot.000"), stateFile(Chain::Snes9xGzip, sampleWorkRam()));
    // Twelve distinct fields, all set at the same moment; each writer writes 100 + its index, so
    // every value can be traced to its writer.
    const QStringList fields {QStringLiteral("txtHPL_0"), QStringLiteral("txtMPL_0"),
        QStringLiteral("txtATPL_0"), QStringLiteral("txtDFPL_0"), QStringLiteral("txtSTRL_0"),
        QStringLiteral("txtAGLL_0"), QStringLiteral("txtINTL_0"), QStringLiteral("txtGUTL_0"),
        QStringLiteral("txtMGRL_0"), QStringLiteral("txtHPL_1"), QStringLiteral("txtMPL_1"),
        QStringLiteral("txtATPL_1")};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < fields.size(); ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(TARNVEIL_CLI),
            {QStringLiteral("set"), path, QStringLiteral("%1=%2").arg(fields[i]).arg(100 + i),
                QStringLiteral("--no-backup")});
        writers.push_back(std::move(process));
    }
    for (auto &writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitCode(), 0);
    }
    const QByteArray image = seen(path).image;
    // Every writer's value must survive; a lost read-modify-write would leave some field at its
    // old value.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(Codec::decodeFieldText(image, fieldNamed(fields[i])), QString::number(100 + i));
    // Nothing is left beside it: no lock, no temporary file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("slot.000")}));
}

// A save that another writer holds (here this test, as a window saving):
// tarnveil-cli waits for it, then refuses that file, naming who holds it.
void TestCli::heldLockIsWaitedForThenRefused()
{
    const StateFolder folder;
    const QByteArray file = stateFile(Chain::Snes9xGzip, sampleWorkRam());
    const QString path = folder.create(QStringLiteral("slot.000"), file);
    // This process takes the save lock with no waiting, so the CLI finds it held for as long as
    // the test runs.
    const Common::StateLock held(path, std::chrono::milliseconds(0));
    QVERIFY(held.locked());
    QElapsedTimer timer;
    timer.start();
    const Run run = runCli({QStringLiteral("set"), path, QStringLiteral("gold=5")});
    QCOMPARE(run.status, 1);
    // At least 9 seconds must pass: the CLI waits for the lock before it refuses.
    QVERIFY(timer.elapsed() >= 9000);
    // The refusal names the holding program and its process id, here this test's own.
    QCOMPARE(run.err,
        QStringLiteral("“%1” is being saved by tst_cli (process %2) just now. Nothing was saved; "
                       "try again in a moment.\n")
            .arg(path)
            .arg(QCoreApplication::applicationPid()));
    QVERIFY(readFile(path) == file);
}

// One state of each kind of container: patched in place, a bare stream, gzip,
// RZIP, Mesen's zlib body, the bsnes core's and program's serializer, a ZIP
// entry spliced, Mednafen's sections, a raw structure.
void TestCli::killedSaveLeavesOldOrNew_data()
{
    QTest::addColumn<int>("chain");
    QTest::newRow("ZSNES state") << -1;
    // One chain per kind of container, so a killed save is tried on each way a state gets
    // rewritten.
    for (const Chain chain :
        {Chain::Snes9x, Chain::Snes9xGzip, Chain::RetroArchRzip1, Chain::Mesen, Chain::BsnesCore,
            Chain::BsnesProgram, Chain::BsnesArchive, Chain::MednafenGzip, Chain::Snes9x2005})
        QTest::newRow(qPrintable(nameOf(chain))) << int(chain);
}

// A save killed at any moment (kill -9, at a later moment each time, the
// moments spread over the time a whole save takes) leaves the state with its
// old bytes or its new ones and its backup absent or whole; what it leaves
// beside them is never read as a state, and the next save takes it over.
void TestCli::killedSaveLeavesOldOrNew()
{
#ifdef Q_OS_WIN
    QSKIP("Under Wine a few hundred killed programs take minutes each test; the Windows Save "
          "ended at every write is tst_common_windows_files");
#endif
    QFETCH(int, chain);
    constexpr int kKills = 24;
    const StateFolder folder;
    const QByteArray before = fileOfChain(chain, sampleWorkRam());
    const QString path = folder.filePath(QStringLiteral("slot.000"));
    const QString backup = Common::backupPathOf(path);

    // How long one whole save takes here, start to exit: the quickest of three.
    qint64 saveMicroseconds = std::numeric_limits<qint64>::max();
    // The quickest of three full saves sets the time span over which kills are spread.
    for (int run = 0; run < 3; ++run) {
        QVERIFY(TestSupport::writeFile(path, before));
        QElapsedTimer whole;
        whole.start();
        QCOMPARE(runCli({QStringLiteral("set"), path, QStringLiteral("gold=1")}).status, 0);
        saveMicroseconds = std::min(saveMicroseconds, whole.nsecsElapsed() / 1000);
    }

    int killedMidway = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QFile::remove(backup);
        QVERIFY(TestSupport::writeFile(path, before));
        QProcess writer;
        writer.start(QStringLiteral(TARNVEIL_CLI),
            {QStringLiteral("set"), path, QStringLiteral("gold=%1").arg(100 + kill)});
        QVERIFY(writer.waitForStarted());
        // Kill k waits k/24 of a save's time. For example, kill 0 comes at once, kill 12 at about
        // half the save and kill 23 near its end.
        QThread::usleep(ulong(saveMicroseconds * kill / kKills));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        // A process killed before it ends reports a crash exit; one that finished first exits
        // normally.
        if (writer.exitStatus() == QProcess::CrashExit)
            ++killedMidway;

        const QByteArray now = readFile(path);
        const QByteArray gold = seen(path).image.mid(0x169D, 3);
        // The new gold is 100 + kill in its low byte with two zero bytes; for kill 5 that is 69 00
        // 00.
        QVERIFY2(now == before || gold == QByteArray(1, char(100 + kill)) + QByteArray(2, '\0'),
            qPrintable(QStringLiteral("kill %1: the state is neither old nor new").arg(kill)));
        // A backup may be missing, but if it exists it must hold the whole original file.
        QVERIFY(!QFileInfo::exists(backup) || readFile(backup) == before);
        // What the kill left is refused by its name, never opened as a state.
        for (const QString &left : QDir(folder.path()).entryList(QDir::Hidden | QDir::Files)) {
            // Only names starting with a dot are what a save leaves beside the state; each one
            // must be refused by name, with status 1.
            if (!left.startsWith(u'.'))
                continue;
            const Run run
                = runCli({QStringLiteral("show"), folder.filePath(left), QStringLiteral("gold")});
            QVERIFY2(run.status == 1
                    && run.err.contains(QStringLiteral("is a file these editors keep beside")),
                qPrintable(left + u' ' + run.err));
        }
    }
    // Without at least one kill landing before the end, the loop would have checked only finished
    // saves.
    QVERIFY2(killedMidway > 0, "no save was killed before its end");
    // The next save takes over what was left: only the state and its backup remain.
    QCOMPARE(runCli({QStringLiteral("set"), path, QStringLiteral("gold=7")}).status, 0);
    // The next save removes the leftovers, so only the state and its backup remain.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("slot.000"), QStringLiteral("slot.000.bak")}));
    QCOMPARE(seen(path).image.mid(0x169D, 3), QByteArray::fromHex("070000"));
}

void TestCli::dryRunWritesNothing()
{
    const StateFolder folder;
    const QByteArray file = stateFile(Chain::RetroArchRzip1, sampleWorkRam());
    const QString path = folder.create(QStringLiteral("slot.state"), file);
    const Run run = runCli(
        {QStringLiteral("set"), QStringLiteral("--dry-run"), path, QStringLiteral("feyl.hp=999")});
    QCOMPARE(run.status, 0);
    // Dry-run output gives path, readable name, object name, the current value and the new one,
    // and touches nothing.
    QCOMPARE(run.out,
        QStringLiteral("%1: feyl.hp (txtHPL_3): %2 → 999\n")
            .arg(path, Codec::decodeFieldText(seen(path).image, fieldNamed("txtHPL_3"))));
    QVERIFY(readFile(path) == file);
    QVERIFY(!QFile::exists(Common::backupPathOf(path)));
}

void TestCli::itemsWriteTheInventory()
{
    using namespace Ombrith::Inventory;
    const StateFolder folder;
    const QString path
        = folder.create(QStringLiteral("slot.mss"), stateFile(Chain::Mesen, sampleWorkRam()));
    const QByteArray before = seen(path).image;
    Run run = runCli({QStringLiteral("items"), path, QStringLiteral("--slot"),
        QStringLiteral("1=Holy Ball"), QStringLiteral("--slot"), QStringLiteral("16=2:5")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QByteArray expected = before;
    // "Holy Ball" must resolve to code 36 of list 1. "16=2:5" is slot 16, counted from 1, so it
    // lands at table bytes 30 and 31.
    expected[kSlotTableOffset] = char(36);
    expected[kSlotTableOffset + 1] = char(kList1Byte);
    expected[kSlotTableOffset + 30] = char(5);
    expected[kSlotTableOffset + 31] = char(kList2Byte);
    QVERIFY(seen(path).image == expected);

    run = runCli({QStringLiteral("items"), path, QStringLiteral("--fill"), QStringLiteral("2:keys"),
        QStringLiteral("--no-backup")});
    QCOMPARE(run.status, 0);
    const QByteArray filled = seen(path).image;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The keys of list 2 are codes 173 to 191, 19 items, filling slots 0 to 18 in order; every
        // later slot is cleared to zero bytes.
        const bool inCategory = slot <= 191 - 173;
        QCOMPARE(int(uchar(filled[kSlotTableOffset + 2 * slot])), inCategory ? 173 + slot : 0);
        QCOMPARE(
            int(uchar(filled[kSlotTableOffset + 2 * slot + 1])), inCategory ? int(kList2Byte) : 0);
    }
    // Bytes before and after the slot table must be unchanged.
    QVERIFY(filled.left(kSlotTableOffset) == before.left(kSlotTableOffset));
    QVERIFY(filled.mid(kSlotTableEnd) == before.mid(kSlotTableEnd));
}

void TestCli::randomFillWithASeedRepeats()
{
    const StateFolder folder;
    const QByteArray file = zsnesFile(sampleWorkRam());
    // Two copies of the same file given the same seed must get identical tables.
    const QString a = folder.create(QStringLiteral("a.zst"), file);
    const QString b = folder.create(QStringLiteral("b.zst"), file);
    QCOMPARE(runCli({"items", a, "--random", "--list", "2", "--seed", "99"}).status, 0);
    QCOMPARE(runCli({"items", b, "--random", "--list", "2", "--seed", "99"}).status, 0);
    // 192 bytes: 96 slots of two bytes each.
    const QByteArray table = readFile(a).mid(Ombrith::Inventory::kSlotTableOffset, 192);
    QCOMPARE(readFile(b).mid(Ombrith::Inventory::kSlotTableOffset, 192), table);
    // The random fill must actually change the table, not leave the sample's items in place.
    QVERIFY(table != file.mid(Ombrith::Inventory::kSlotTableOffset, 192));
    for (int slot = 0; slot < 96; ++slot) {
        // With --list 2, every code lies from 1 to 209 and every list byte is list 2's.
        QVERIFY(uchar(table[2 * slot]) >= 1 && uchar(table[2 * slot]) <= 209);
        QCOMPARE(uchar(table[2 * slot + 1]), Ombrith::Inventory::kList2Byte);
    }
}

// The command line stands on the core alone: no Qt GUI or Widgets library.
void TestCli::linksNoGuiLibrary()
{
#ifdef Q_OS_WIN
    QSKIP("ldd is Linux's: the Linux build checks the links, which are the same on Windows");
#endif
    QProcess ldd;
    // Reads the shared libraries that the dynamic linker resolves for the built program.
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(TARNVEIL_CLI)});
    QVERIFY(ldd.waitForFinished(30000));
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    QVERIFY2(libraries.contains(QStringLiteral("libQt6Core")), qPrintable(libraries));
    QVERIFY2(!libraries.contains(QStringLiteral("libQt6Gui")), qPrintable(libraries));
    QVERIFY2(!libraries.contains(QStringLiteral("libQt6Widgets")), qPrintable(libraries));
}

void TestCli::aRunningGameIsShownAndWritten()
{
    using namespace Ombrith::Inventory;
    TestSupport::FakeRetroArch game;
    const QString address = game.address();
    Run run = runCli({QStringLiteral("info"), address});
    QCOMPARE(run.status, 0);
    QVERIFY2(
        run.out.contains(
            QStringLiteral("a game running in RetroArch at 127.0.0.1:%1: “t”").arg(game.port())),
        qPrintable(run.out));
    // Fields may be named by object name as well as by readable name.
    run = runCli(
        {QStringLiteral("show"), address, QStringLiteral("txtGP"), QStringLiteral("txtLevel_0")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("13946310")), qPrintable(run.out));

    // set: exactly the gold's three bytes change.
    const QByteArray before = game.workRam();
    run = runCli({QStringLiteral("set"), address, QStringLiteral("txtGP=1234"),
        QStringLiteral("--verbose")});
    QCOMPARE(run.status, 0);
    // A running game gets no backup, so verbose output never mentions a .bak path.
    QVERIFY(!run.err.contains(QStringLiteral(".bak")));
    // Only the gold's three work-RAM bytes may differ; 1234 = 0x04D2 is written as d2 04 00.
    QCOMPARE(TestSupport::GameFields::differences(before, game.workRam()),
        QList<qsizetype>({0x0A8A, 0x0A8B, 0x0A8C}));
    QCOMPARE(game.workRam().mid(0x0A8A, 3), QByteArray::fromHex("d20400"));

    // items: the two slots named, nothing else.
    const QByteArray beforeItems = game.workRam();
    run = runCli({QStringLiteral("items"), address, QStringLiteral("--slot"),
        QStringLiteral("1=Holy Ball"), QStringLiteral("--slot"), QStringLiteral("16=2:5")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The table's offset is moved from the ZSNES image into work RAM, which is what the fake's
    // workRam holds.
    const qsizetype table = kSlotTableOffset - kZsnesWorkRamOffset;
    QByteArray expected = beforeItems;
    expected[table] = char(36);
    expected[table + 1] = char(kList1Byte);
    expected[table + 30] = char(5);
    expected[table + 31] = char(kList2Byte);
    QVERIFY(game.workRam() == expected);
}

void TestCli::aRunningGameThatFailsWritesNothing_data()
{
    using Fault = TestSupport::FakeRetroArch::Fault;
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("words");
    QTest::newRow("not answering")
        << int(Fault::Silent) << QStringList {"set", "txtGP=1"} << "network_cmd_enable";
    QTest::newRow("no game") << int(Fault::Contentless) << QStringList {"show"}
                             << "has no game loaded";
    QTest::newRow("no memory") << int(Fault::NoMemory) << QStringList {"items", "--fill", "1:rods"}
                               << "lets no program read";
    QTest::newRow("zeros") << int(Fault::ZerosBuffer) << QStringList {"set", "txtGP=1"}
                           << "nothing but zeros";
    QTest::newRow("a byte not hex")
        << int(Fault::NonHex) << QStringList {"set", "txtGP=1"} << "not two hex digits";
    QTest::newRow("a write that does not take")
        << int(Fault::WriteNotTaken) << QStringList {"set", "txtGP=1"} << "did not take the write";
}

void TestCli::aRunningGameThatFailsWritesNothing()
{
    QFETCH(int, fault);
    QFETCH(QStringList, arguments);
    QFETCH(QString, words);
    const TestSupport::FakeRetroArch game(static_cast<TestSupport::FakeRetroArch::Fault>(fault));
    const QByteArray before = game.workRam();
    // The game's address goes right after the command name, where a file path would stand.
    arguments.insert(1, game.address());
    const Run run = runCli(arguments);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(words), qPrintable(run.err));
    // Whatever the fault, the game's work RAM must be unchanged.
    QCOMPARE(game.workRam(), before);
}

// The same failures in German: what to do, in the user's words.
void TestCli::aRunningGameFailsInGerman()
{
    const TestSupport::FakeRetroArch game(TestSupport::FakeRetroArch::Fault::Contentless);
    Run run = runCli({QStringLiteral("show"), game.address()}, {}, Language::German);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("hat kein Spiel geladen")), qPrintable(run.err));
    const TestSupport::FakeRetroArch silent(TestSupport::FakeRetroArch::Fault::Silent);
    run = runCli({QStringLiteral("show"), silent.address()}, {}, Language::German);
    // The German advice names RetroArch's setting to switch on by its menu path.
    QVERIFY2(run.err.contains(QStringLiteral("Einstellungen → Netzwerk → Netzwerkbefehle")),
        qPrintable(run.err));
    TestSupport::FakeBridge bridge(TestSupport::FakeBridge::Fault::NoDevice);
    run = runCli({QStringLiteral("show"), bridge.address()}, {}, Language::German);
    QCOMPARE(run.status, 1);
    QVERIFY2(
        run.err.contains(QStringLiteral("nennt kein Gerät: Hinter der Brücke läuft kein Spiel")),
        qPrintable(run.err));
}

// A game behind a usb2snes bridge, as behind RetroArch's port: info names
// the device and the bridge, set changes exactly the field's bytes; a bridge
// with several devices gets them named and nothing done; a console behind
// QUsb2Snes is shown and not written.
void TestCli::aGameBehindABridge()
{
    TestSupport::FakeBridge bridge;
    Run run = runCli({QStringLiteral("info"), bridge.address()});
    QCOMPARE(run.status, 0);
    // info names the device, the emulator behind it, the bridge's address and version, and the
    // game's title.
    QVERIFY2(run.out.contains(QStringLiteral("a game running on “RetroArch Localhost” (RetroArch "
                                             "1.14.0) behind the usb2snes bridge at 127.0.0.1:%1 "
                                             "(QUsb2Snes-0.7.36): “test-program”")
                                  .arg(bridge.port())),
        qPrintable(run.out));
    const QByteArray before = bridge.workRam();
    run = runCli({QStringLiteral("set"), bridge.address(), QStringLiteral("txtGP=1234")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(TestSupport::GameFields::differences(before, bridge.workRam()),
        QList<qsizetype>({0x0A8A, 0x0A8B, 0x0A8C}));

    bridge.setDevices({QStringLiteral("RetroArch Localhost"), QStringLiteral("SD2SNES COM3")});
    const QByteArray between = bridge.workRam();
    // Attach requests are counted so the test can show that the CLI refuses before attaching to
    // either device.
    const qsizetype attached = bridge.requests().filter(QStringLiteral("Attach")).size();
    run = runCli({QStringLiteral("set"), bridge.address(), QStringLiteral("txtGP=99")});
    QCOMPARE(run.status, 1);
    for (const char *word :
        {"lists 2 devices", "“RetroArch Localhost”, “SD2SNES COM3”", "/RetroArch%20Localhost"})
        QVERIFY2(run.err.contains(QString::fromUtf8(word)), qPrintable(run.err));
    QCOMPARE(bridge.requests().filter(QStringLiteral("Attach")).size(), attached);
    // A device is chosen by appending its name to the address, with the space encoded as %20.
    run = runCli({QStringLiteral("show"), bridge.address() + QStringLiteral("/SD2SNES%20COM3"),
        QStringLiteral("txtGP")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("1234")), qPrintable(run.out));
    // show only reads: the work RAM stays as it was after the earlier set.
    QCOMPARE(bridge.workRam(), between);

    const TestSupport::FakeBridge console(
        TestSupport::FakeBridge::Fault::None, TestSupport::FakeBridge::Behind::QUsb2SnesConsole);
    const QByteArray ram = console.workRam();
    run = runCli({QStringLiteral("set"), console.address(), QStringLiteral("txtGP=1")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("run SNI as the bridge")), qPrintable(run.err));
    QCOMPARE(console.writes(), 0);
    QCOMPARE(console.workRam(), ram);
}

// Two states of different formats holding the same work RAM are the same.
void TestCli::diffOfTheSameWorkRam_data()
{
    addChainRows();
}

void TestCli::diffOfTheSameWorkRam()
{
    QFETCH(int, chain);
    const StateFolder folder;
    const QString zsnes = folder.create(QStringLiteral("a.zst"), zsnesFile(sampleWorkRam()));
    const QString other
        = folder.create(QStringLiteral("b.state"), fileOfChain(chain, sampleWorkRam()));
    // Files with the same work RAM give exit status 0 and no output, inventory included.
    const Run run = runCli({QStringLiteral("diff"), zsnes, other, QStringLiteral("--items")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 0);
}

// After an edit: exactly the edited fields, both values, exit status 1; the
// backup against the file; JSON; a state that cannot be read is trouble (2).
void TestCli::diffNamesExactlyTheEditedFields()
{
    const StateFolder folder;
    const QString path = folder.create(
        QStringLiteral("slot.state"), stateFile(Chain::RetroArchRzip1, sampleWorkRam()));
    QCOMPARE(runCli({QStringLiteral("set"), path, QStringLiteral("gold=1200"),
                        QStringLiteral("feyl.hp=321")})
                 .status,
        0);
    // The backup keeps the state as it was before set.
    QCOMPARE(runCli({QStringLiteral("items"), path, QStringLiteral("--slot"),
                        QStringLiteral("2=Holy Ball"), QStringLiteral("--no-backup")})
                 .status,
        0);
    const QString backup = Common::backupPathOf(path);
    Run run = runCli({QStringLiteral("diff"), backup, path});
    // diff exits with 1 when something differs; without --items, only the two edited fields are
    // listed.
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("feyl.hp"))
            && lines[0].contains(QStringLiteral("txtHPL_3"))
            && lines[0].endsWith(QStringLiteral(" → 321")),
        qPrintable(run.out));
    // The gold line shows old and new, 13946310 → 1200, so the backup is side a and the file is
    // side b.
    QVERIFY2(lines[1].startsWith(QStringLiteral("gold"))
            && lines[1].endsWith(QStringLiteral("13946310 → 1200")),
        qPrintable(run.out));

    run = runCli({QStringLiteral("diff"), backup, path, QStringLiteral("--items"),
        QStringLiteral("--json")});
    QCOMPARE(run.status, 1);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("same")).toBool(), false);
    QCOMPARE(json.value(QStringLiteral("fields")).toArray().size(), 2);
    // With --items, only slot 2 differs, and side b names its new item.
    const QJsonArray changedSlots = json.value(QStringLiteral("items")).toArray();
    QCOMPARE(changedSlots.size(), 1);
    QCOMPARE(changedSlots[0].toObject().value(QStringLiteral("slot")).toInt(), 2);
    QCOMPARE(changedSlots[0]
                 .toObject()
                 .value(QStringLiteral("b"))
                 .toObject()
                 .value(QStringLiteral("item"))
                 .toString(),
        QStringLiteral("Holy Ball"));

    // A file that cannot be read gives status 2 and a message naming it, with nothing on standard
    // output.
    run = runCli({QStringLiteral("diff"), path, folder.path() + QStringLiteral("/gone.zst")});
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("gone.zst")));
    QCOMPARE(run.out, QString());
}

// show --json of one state, given to set --from of another of another
// format: whole, the other's show is the same; in part, one member's fields.
void TestCli::setFromShowsJsonCarriesTheFields()
{
    const StateFolder folder;
    QByteArray otherRam = sampleWorkRam();
    // Flipping every byte with 0x5A makes the target's work RAM differ from the source's in every
    // byte.
    for (qsizetype k = 0; k < otherRam.size(); ++k)
        otherRam[k] = char(otherRam[k] ^ 0x5A);
    const QString source = folder.create(
        QStringLiteral("a.state"), stateFile(Chain::RetroArchRzip1, sampleWorkRam()));
    const QString target
        = folder.create(QStringLiteral("b.mss"), stateFile(Chain::Mesen, otherRam));
    const QString json = folder.path() + QStringLiteral("/a.json");
    const auto showJson = [](const QString &path) {
        QJsonObject shown = QJsonDocument::fromJson(
            runCli({QStringLiteral("show"), path, QStringLiteral("--json")}).out.toUtf8())
                                .object();
        // The paths differ between the two states, so "file" is removed before the shows are
        // compared.
        shown.remove(QStringLiteral("file"));
        return shown;
    };
    // The capsule monsters' names are saved in capitals, as Vessivar saves
    // them: the source is first saved with its own values once.
    QFile out(json);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(showJson(source)).toJson());
    out.close();
    QCOMPARE(runCli({QStringLiteral("set"), source, QStringLiteral("--from"), json}).status, 0);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(showJson(source)).toJson());
    out.close();

    // In part: only Feyl's level and hit points.
    QFile part(folder.path() + QStringLiteral("/part.json"));
    QVERIFY(part.open(QIODevice::WriteOnly));
    // A field may be identified by "name" (object name) or by "readable"; only these two fields
    // must change.
    part.write(
        R"({"fields": [{"name": "txtLevel_3", "value": 77}, {"readable": "feyl.hp", "value": 512}]})");
    part.close();
    Run run = runCli({QStringLiteral("set"), target, QStringLiteral("--from"), part.fileName()});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    run = runCli({QStringLiteral("diff"), Common::backupPathOf(target), target});
    // diff against the backup shows exactly the two fields set from the partial JSON.
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts).size(), 2);
    QVERIFY(run.out.contains(QStringLiteral("→ 77")) && run.out.contains(QStringLiteral("→ 512")));

    // Whole, from standard input: every field as the source shows it.
    QProcess process;
    process.setStandardInputFile(json);
    // "-" makes --from read the JSON from standard input.
    process.start(QStringLiteral(TARNVEIL_CLI),
        {QStringLiteral("set"), target, QStringLiteral("--from"), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // After the whole JSON is applied, the target shows every field as the source does.
    QCOMPARE(showJson(target), showJson(source));
    QCOMPARE(runCli({QStringLiteral("diff"), source, target}).status, 0);
}

void TestCli::setFromRefusesBadInputAndWritesNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("words");
    // Statuses follow the same split: a bad document or name gives 2, a value the codec refuses
    // gives 1. A valid field listed before the bad one must not be written either.
    QTest::newRow("an unknown field")
        << QByteArray(R"({"fields":[{"name":"gold","value":5},{"name":"feyl.wings","value":1}]})")
        << 2 << "no field is named “feyl.wings”";
    QTest::newRow("a value out of range")
        << QByteArray(R"({"fields":[{"name":"gold","value":5},{"name":"txtLevel_0","value":300}]})")
        << 1 << "Nothing was saved";
    QTest::newRow("a name for a number") << QByteArray(R"([{"name":"gold","value":"lots"}])") << 2
                                         << "“gold” takes a number in JSON";
    QTest::newRow("a class beyond a byte")
        << QByteArray(R"([{"name":"cboClass_0","value":256}])") << 2 << "from 0 to 255";
    QTest::newRow("a switch") << QByteArray(R"([{"name":"warp","value":1}])") << 2 << "is a switch";
    QTest::newRow("no name") << QByteArray(R"([{"value":1}])") << 2 << "has no “name”";
    QTest::newRow("no JSON") << QByteArray("gold=5") << 2 << "is no JSON";
    QTest::newRow("no field") << QByteArray(R"({"file":"x"})") << 2 << "names no field";
}

void TestCli::setFromRefusesBadInputAndWritesNothing()
{
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    QFETCH(QString, words);
    const StateFolder folder;
    const QString path = folder.create(QStringLiteral("slot.zst"), zsnesFile(sampleWorkRam()));
    const QByteArray before = readFile(path);
    const QString from = folder.create(QStringLiteral("values.json"), json);
    const Run run = runCli({QStringLiteral("set"), path, QStringLiteral("--from"), from});
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(words), qPrintable(run.err));
    // The file must be unchanged and no backup created.
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(Common::backupPathOf(path)));
}

QTEST_GUILESS_MAIN(TestCli)
// With --json a failure is a document on standard output too, its kind by a
// stable name and what it happened to: a script tells a missing file from a
// game not answering without reading a sentence. One row a real failure.
enum class Failing {
    MissingFile,
    ShortFile,
    UnknownAresVersion,
    SilentRetroArch,
    TwoDevices,
    LyingReply,
    HeldLock
};

void TestCli::failuresAreJsonForScripts_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("data"); // "key=value", or "key" for any value
    QTest::newRow("a missing file")
        << int(Failing::MissingFile) << "missing" << QStringList {"path"};
    // size matches the 100-byte file this row creates; any key given without '=' only has to be
    // present.
    QTest::newRow("a short file") << int(Failing::ShortFile) << "too-short"
                                  << QStringList {"size=100", "limit=130514", "path"};
    QTest::newRow("an unknown ares version")
        << int(Failing::UnknownAresVersion) << "unknown-version"
        << QStringList {"emulator=ares", "version=149", "path"};
    QTest::newRow("RetroArch not answering") << int(Failing::SilentRetroArch) << "not-answering"
                                             << QStringList {"host=127.0.0.1", "port", "place"};
    QTest::newRow("a bridge naming two devices")
        << int(Failing::TwoDevices) << "several-devices"
        << QStringList {"host=127.0.0.1", "port", "choices=RetroArch Localhost,SD2SNES COM3"};
    QTest::newRow("a lying reply") << int(Failing::LyingReply) << "untrustworthy-reply"
                                   << QStringList {"host=127.0.0.1", "port", "place"};
    // Taken by a write, which waits ten seconds for the lock first.
    QTest::newRow("a held lock")
        << int(Failing::HeldLock) << "locked"
        << QStringList {"holder=tst_cli",
               QStringLiteral("process=%1").arg(QCoreApplication::applicationPid()), "path",
               "outcome=locked"};
}

void TestCli::failuresAreJsonForScripts()
{
    QFETCH(int, failing);
    QFETCH(QString, kind);
    QFETCH(QStringList, data);
    const StateFolder folder;
    // The fakes and the lock live until the function returns, so they stay up while the CLI runs.
    std::optional<TestSupport::FakeRetroArch> retroArch;
    std::optional<TestSupport::FakeBridge> bridge;
    std::optional<Common::StateLock> held;
    QString file;
    // The file goes into index 1, the place of FILE after the command name.
    QStringList command {QStringLiteral("show"), QString(), QStringLiteral("gold")};
    switch (Failing(failing)) {
    case Failing::MissingFile:
        file = folder.filePath(QStringLiteral("missing.zst"));
        break;
    case Failing::ShortFile:
        file = folder.create(QStringLiteral("short.zst"), QByteArray(100, 'x'));
        break;
    case Failing::UnknownAresVersion:
        file = folder.create(QStringLiteral("new.bst"),
            TestSupport::Emulators::aresState(sampleWorkRam(), 0x2000, QByteArrayLiteral("149")));
        break;
    case Failing::SilentRetroArch:
        retroArch.emplace(TestSupport::FakeRetroArch::Fault::Silent);
        file = retroArch->address();
        break;
    case Failing::TwoDevices:
        bridge.emplace();
        bridge->setDevices({QStringLiteral("RetroArch Localhost"), QStringLiteral("SD2SNES COM3")});
        file = bridge->address();
        break;
    case Failing::LyingReply:
        retroArch.emplace(TestSupport::FakeRetroArch::Fault::WrongAddress);
        file = retroArch->address();
        break;
    case Failing::HeldLock:
        file = folder.create(
            QStringLiteral("slot.000"), stateFile(Chain::Snes9xGzip, sampleWorkRam()));
        held.emplace(file, std::chrono::milliseconds(0));
        QVERIFY(held->locked());
        // Only a write takes the lock, so this row runs set rather than show.
        command = QStringList {QStringLiteral("set"), QString(), QStringLiteral("gold=5")};
        break;
    }

    command[1] = file;
    const Run run = runCli(command + QStringList {QStringLiteral("--json")});
    QCOMPARE(run.status, 1);
    // show and diff give one document a file; set and items an array of them.
    const QJsonDocument output = QJsonDocument::fromJson(run.out.toUtf8());
    // set and items give an array with one document per file; the first is the only one here.
    const QJsonObject document
        = output.isArray() ? output.array().first().toObject() : output.object();
    QCOMPARE(document.value(QStringLiteral("file")).toString(), file);
    const QJsonObject error = document.value(QStringLiteral("error")).toObject();
    QCOMPARE(error.value(QStringLiteral("kind")).toString(), kind);
    // The message is the sentence a person reads on standard error.
    const QString message = error.value(QStringLiteral("message")).toString();
    QVERIFY2(!message.isEmpty() && run.err.contains(message), qPrintable(run.out + run.err));
    for (const QString &item : data) {
        const QString key = item.section(u'=', 0, 0);
        // What a write did to the file stands beside its error.
        const QJsonObject &holder = key == QLatin1String("outcome") ? document : error;
        QVERIFY2(holder.contains(key), qPrintable(key + u' ' + run.out));
        if (!item.contains(u'='))
            continue;
        const QJsonValue value = holder.value(key);
        // An array value is joined with commas for comparison, as "choices" is written in its row.
        const QString text = value.isArray() ? value.toVariant().toStringList().join(u',')
                                             : value.toVariant().toString();
        QCOMPARE(text, item.section(u'=', 1));
    }
}

#include "tst_cli.moc"
