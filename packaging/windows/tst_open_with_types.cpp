// The installer offers each editor in Explorer's "Open with" for every state
// type the editors open: its list is written from the format table, and a
// pattern of the table the list would leave out fails here.
#include "open_with_types.h"

#include "common/formats/state_format.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Checks the generated "Open with" list three ways: every table pattern expands into offered
// extensions, the expansion rules by example, and the installer script using only the generated
// list.
class TestOpenWithTypes : public QObject {
    Q_OBJECT

private slots:
    void everyPatternIsOffered();
    void patternsAreWrittenOut_data();
    void patternsAreWrittenOut();
    void theInstallerTakesTheWrittenList();
};

// Each extension a pattern yields has to be in the full list and be a name the pattern itself
// matches: "*.mc?" gives .mc0, and "slot.mc0" matches *.mc?.
void TestOpenWithTypes::everyPatternIsOffered()
{
    const QStringList offered = OpenWithTypes::extensions();
    QVERIFY(offered.contains(QStringLiteral(".zst")));
    for (const QString &patterns : Common::openPatterns()) {
        for (const QString &pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList written = OpenWithTypes::extensionsOf(pattern);
            // A pattern of a form extensionsOf does not write out yields nothing and fails here,
            // naming the pattern.
            QVERIFY2(!written.isEmpty(), qPrintable(pattern + " is offered for nothing"));
            const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(
                pattern, QRegularExpression::UnanchoredWildcardConversion));
            for (const QString &extension : written) {
                QVERIFY2(offered.contains(extension), qPrintable(extension));
                QVERIFY2(matches.match(QStringLiteral("slot") + extension).hasMatch(),
                    qPrintable(extension + " is no file of " + pattern));
            }
        }
    }
    // Equal sizes of list and set mean no extension is offered twice.
    QCOMPARE(offered.size(), QSet<QString>(offered.cbegin(), offered.cend()).size());
}

void TestOpenWithTypes::patternsAreWrittenOut_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("extensions");

    // Yields before followed by each digit from first to 9, such as .mc0 to .mc9 for (".mc", 0).
    const auto numbered = [](const QString &before, int first) {
        QStringList all;
        for (int slot = first; slot <= 9; ++slot)
            all << before + QString::number(slot);
        return all;
    };
    QTest::newRow("a name") << "*.mss" << QStringList {".mss"};
    QTest::newRow("a slot's digit") << "*.mc?" << numbered(".mc", 0);
    // With two unknown characters only the last becomes the slot's digit and the one before it is
    // 0: .000 to .009.
    QTest::newRow("two unknown characters") << "*.0??" << numbered(".00", 0);
    QTest::newRow("a name and its slots")
        << "*.state*" << QStringList {".state"} + numbered(".state", 1);
    // An unknown character in the middle is not a form extensionsOf writes out, so it yields no
    // extensions.
    QTest::newRow("a form not written out") << "*.s?t" << QStringList {};
    QTest::newRow("no extension") << "*" << QStringList {};
}

void TestOpenWithTypes::patternsAreWrittenOut()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, extensions);
    QCOMPARE(OpenWithTypes::extensionsOf(pattern), extensions);
}

void TestOpenWithTypes::theInstallerTakesTheWrittenList()
{
    // INSTALLER_SCRIPT names the installer script that this check reads.
    QFile script(QStringLiteral(INSTALLER_SCRIPT));
    QVERIFY(script.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(script.readAll());
    QVERIFY(text.contains(QLatin1String("!include \"${LISTS}/open-with-types.nsh\"")));
    // No extension of its own beside the written list.
    static const QRegularExpression ownType(QStringLiteral("\\$\\{MACRO\\} \"\\."));
    // Any "${MACRO} ".…" in the script would offer an extension written by hand beside the
    // generated list, and fails here.
    QVERIFY2(!text.contains(ownType), "installer.nsi lists a state type by hand");
}

QTEST_GUILESS_MAIN(TestOpenWithTypes)
#include "tst_open_with_types.moc"
