/*
 * Tests the command-line handling shared by both editors in two ways. First, readCommandLine() is
 * called in process on an argument list, and its exit code, printed text and file name are
 * checked. Second, each built program is started as a child process, and its exit status and
 * output are checked. In the in-process rows, an exit code of -1 means readCommandLine() set no
 * exit code, so the window would start. Any other code is the code the program ends with.
 * initTestCase() must run first, because the help and version texts use the application name and
 * version it sets.
 */
#include "common/widgets/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// The command line of both editors: what readCommandLine() makes of the
// arguments, and what the real programs print and return.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reading_data();
    void reading();
    void programs_data();
    void programs();
};

void TestCommandLine::initTestCase()
{
    // The "--version" row expects exactly "Vessivar 1.0.0\n", which comes from these two settings.
    QCoreApplication::setApplicationName(QStringLiteral("Vessivar"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
}

void TestCommandLine::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode"); // -1: the window starts
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("fileName");

    // A relative file name is resolved against the current directory, so each expected path is
    // built from it. For example, "slot.zst" becomes here + "/slot.zst".
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList {} << -1 << QString() << QString() << QString();
    QTest::newRow("a file") << QStringList {"slot.zst"} << -1 << QString() << QString()
                            << here + "/slot.zst";
    QTest::newRow("an absolute file")
        << QStringList {"/tmp/a b.000"} << -1 << QString() << QString()
        << QFileInfo(QStringLiteral("/tmp/a b.000")).absoluteFilePath(); // "Z:/tmp/…" on Windows
    // After "--", even "--help" is taken as a file name, so the result is here + "/--help" and the
    // window would start.
    QTest::newRow("a file after --")
        << QStringList {"--", "--help"} << -1 << QString() << QString() << here + "/--help";
    QTest::newRow("--help") << QStringList {"--help"} << 0 << "[options] [FILE]\nEdits the party."
                            << QString() << QString();
    // Help wins over a file: the exit code is 0 and no file name is kept.
    QTest::newRow("-h with a file")
        << QStringList {"-h", "slot.zst"} << 0 << "Edits the party" << QString() << QString();
    QTest::newRow("--version") << QStringList {"--version"} << 0 << "Vessivar 1.0.0\n"
                               << QString() << QString();
    // Usage errors exit with 2. stderr starts with the reason, followed by a "Usage:" line.
    QTest::newRow("an unknown option") << QStringList {"--bogus"} << 2 << QString()
                                       << "Unknown option 'bogus'.\nUsage: " << QString();
    QTest::newRow("two files") << QStringList {"a.zst", "b.zst"} << 2 << QString()
                               << "Only one saved state can be opened at a time, and 2 were "
                                  "given.\nUsage:"
                               << QString();
}

void TestCommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(QString, fileName);
    // The program's name is put in front of the arguments, in the place argv[0] takes.
    const Common::CommandLine command = Common::readCommandLine(
        QStringList {QStringLiteral("Vessivar")} + arguments, QStringLiteral("Edits the party."));
    // value_or(-1) turns "no exit code" into the -1 that the rows use for "the window starts".
    QCOMPARE(command.exitCode.value_or(-1), exitCode);
    // An empty expected text means nothing may be printed at all, not that any text is accepted.
    if (output.isEmpty())
        QCOMPARE(command.standardOutput, QString());
    else
        QVERIFY2(command.standardOutput.contains(output), qPrintable(command.standardOutput));
    if (error.isEmpty())
        QCOMPARE(command.standardError, QString());
    else
        QVERIFY2(command.standardError.startsWith(error), qPrintable(command.standardError));
    QCOMPARE(command.fileName, fileName);
}

void TestCommandLine::programs_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    for (const QString &program :
        {QStringLiteral(VESSIVAR_PROGRAM), QStringLiteral(OMBRITH_PROGRAM)}) {
        // The row tag and the expected version line come from the program file's base name. For
        // example, ".../vessivar.exe" gives "vessivar", so "vessivar 1.0.0\n" is expected.
        const QString name = QFileInfo(program).completeBaseName();
        const QByteArray tag = name.toLatin1();
        QTest::addRow("%s --help", tag.constData())
            << program << QStringList {"--help"} << 0 << "Usage: " << QString();
        QTest::addRow("%s --version", tag.constData())
            << program << QStringList {"--version"} << 0 << name + " 1.0.0\n"
            << QString();
        QTest::addRow("%s --bogus", tag.constData())
            << program << QStringList {"--bogus"} << 2 << QString() << "Unknown option 'bogus'.";
        QTest::addRow("%s two files", tag.constData())
            << program << QStringList {"a", "b"} << 2 << QString() << "Only one saved state";
    }
}

// The real programs end at once, without a window, with what they print.
void TestCommandLine::programs()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that opened a window instead of ending would run until this 20-second limit, and
    // the test would fail.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    // Windows ends a console's lines with CR LF.
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput())
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError())
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (output.isEmpty())
        QCOMPARE(out, QString());
    else
        QVERIFY2(out.startsWith(output), qPrintable(out));
    // The error rows also require the usage text on stderr. Rows with no expected error do not
    // check stderr at all.
    if (!error.isEmpty())
        QVERIFY2(err.contains(error) && err.contains("Usage: "), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
