/*
 * Tests how the numeric text boxes of a PartyWindow clamp their text, both on standalone
 * QLineEdits through the free functions clampBox and typedLengthLimit and through the real window.
 * Before each test function or data row, init builds a fresh window with the fixture, and cleanup
 * drops it, so no text carries over between rows. typed and setByProgram share the rows of
 * clampCases: typed feeds keys one at a time, and setByProgram assigns whole texts with setText.
 * The other tests cover the per-box limits, boxes left unclamped, the order of textChanged
 * notifications, the number of characters a box accepts when typed, pasting, and texts set longer
 * than that count.
 */
#include "tests/support/party_support.h"
#include "common/test_support/window_fixture.h"
#include "party_editor/window/field_boxes.h"
#include "party_editor/window/party_window.h"
#include "party_editor/window/typed_length.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Vessivar;

// The clamp of the numeric boxes, seen through the real window: text typed
// key by key, texts set by the program, and the typed-length limits.
class TestClampText : public QObject {
    Q_OBJECT

private slots:
    // Fails the current row at once if the fixture cannot build its window, so no test runs
    // against a half-built window.
    void init();
    // Releases the window after every row, so each row starts from the texts that setUp gives.
    void cleanup();

    // typed reads the keys and typed columns of these shared rows, and setByProgram reads texts
    // and set, so one row checks both ways of entering the same text.
    void typed_data() { clampCases(); }
    void typed();
    void setByProgram_data() { clampCases(); }
    void setByProgram();

    // Each row gives a base object name, how many numbered members it has (0 for a lone box), and
    // its upper limit.
    void everyClampedBoxHoldsItsLimit_data();
    void everyClampedBoxHoldsItsLimit();
    void boxesWithoutHandlerAreLeftAlone_data();
    void boxesWithoutHandlerAreLeftAlone();

    void notificationsOfOneChange_data();
    void notificationsOfOneChange();
    void settingTheSameTextRaisesNothing();

    // Runs clampBox on a QLineEdit made outside the window, so no handler of the window takes
    // part.
    void clampTextOnAPlainBox_data();
    void clampTextOnAPlainBox();

    // Each row names a box, the keys typed into it and the text that remains once the box accepts
    // no more characters.
    void typedLength_data();
    void typedLength();
    void pastedTextIsCutToTheRoomLeft();
    void overlongProgramTextCanShrinkButNotGrow();

private:
    void clampCases();
    // Looks a box up by object name in the window the fixture built.
    QLineEdit *box(const QString &name) const;
    // Owns the window under test; setUp fills it in init and cleanup resets it.
    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestClampText::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestClampText::cleanup()
{
    m_fixture.window.reset();
}

QLineEdit *TestClampText::box(const QString &name) const
{
    QLineEdit *found = m_fixture.window->control<QLineEdit>(name);
    // qFatal ends the whole test run rather than one row, so a misspelt box name stops everything.
    if (found == nullptr)
        qFatal("no text box %s", qPrintable(name));
    return found;
}

// Typed texts go in a key at a time, and the clamp runs after each key, so a
// text typed can end other than the same text set at once: "0.5" typed is
// cut back to "0" at "0." and then becomes "05". In `keys`, "\b" is Backspace.
void TestClampText::clampCases()
{
    // The box column is an object name, and keys is typed with QTest::keyClicks.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    // These texts are set one after another and only the last result is compared with set; two
    // texts let a row reach an emptied box, "5" then "".
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("set");

    // Typed key by key, "2" and "25" are within 255 and are kept, and only "256" is cut back to
    // "255".
    QTest::newRow("256 in IP becomes 255") << "txtIP_0"
                                           << "256"
                                           << "255" << QStringList {"256"} << "255";
    QTest::newRow("255 in IP stays") << "txtIP_3"
                                     << "255"
                                     << "255" << QStringList {"255"} << "255";
    QTest::newRow("999 equals the HP limit") << "txtHPL_1"
                                             << "999"
                                             << "999" << QStringList {"999"} << "999";
    QTest::newRow("99 equals the capsule level limit") << "txtCLevel_4"
                                                       << "99"
                                                       << "99" << QStringList {"99"} << "99";
    QTest::newRow("9999999 equals the Exp limit")
        << "txtExp_6"
        << "9999999"
        << "9999999" << QStringList {"9999999"} << "9999999";
    QTest::newRow("999999999 equals the Next Lvl limit")
        << "txtNext_2"
        << "999999999"
        << "999999999" << QStringList {"999999999"} << "999999999";
    QTest::newRow("999.5 in a 999 box becomes 999") << "txtCCHP"
                                                    << "999.5"
                                                    << "999" << QStringList {"999.5"} << "999";
    QTest::newRow("0.5 stays when set") << "txtCCHP"
                                        << "0.5"
                                        << "05" << QStringList {"0.5"} << "0.5";
    QTest::newRow("3.7 stays") << "txtCCHP"
                               << "3.7"
                               << "3.7" << QStringList {"3.7"} << "3.7";
    QTest::newRow("12abc stays") << "txtExp_0"
                                 << "12abc"
                                 << "12abc" << QStringList {"12abc"} << "12abc";
    // Typed, "0" is kept, "00" becomes "0" as in the "00" row below, and "7" then gives "07"; set
    // at once, "007" is left whole.
    QTest::newRow("007 stays when set") << "txtCCHP"
                                        << "007"
                                        << "07" << QStringList {"007"} << "007";
    // Typed, "-" alone becomes "0" and "5" then gives "05"; set at once, "-5" is below zero and
    // becomes "0".
    QTest::newRow("-5 becomes 0") << "txtHPR_2"
                                  << "-5"
                                  << "05" << QStringList {"-5"} << "0";
    QTest::newRow("a lone minus becomes 0 at once") << "txtGP"
                                                    << "-"
                                                    << "0" << QStringList {"-"} << "0";
    QTest::newRow("letters only become 0") << "txtCoins"
                                           << "ab"
                                           << "0" << QStringList {"ab"} << "0";
    // Backspace empties the box after "5", and the emptied box is given "0" in both ways of entry.
    QTest::newRow("emptied box becomes 0") << "txtATP"
                                           << "5\b"
                                           << "0" << QStringList {"5", ""} << "0";
    QTest::newRow("00 becomes 0") << "txtSTRL_5"
                                  << "00"
                                  << "0" << QStringList {"00"} << "0";
    QTest::newRow("1e3 in a 999 box becomes 999") << "txtCCHP"
                                                  << "1e3"
                                                  << "999" << QStringList {"1e3"} << "999";
    QTest::newRow("&HF in IP stays when set (typed, & alone reads 0)")
        << "txtIP_4"
        << "&HF"
        << "0" << QStringList {"&HF"} << "&HF";
    QTest::newRow("1 000 in Exp stays") << "txtExp_1"
                                        << "1 000"
                                        << "1 000" << QStringList {"1 000"} << "1 000";
    QTest::newRow("1,5 reads as 1 and stays") << "txtCCHP"
                                              << "1,5"
                                              << "1,5" << QStringList {"1,5"} << "1,5";
    // Typing stops after three characters, the box's typed length, so "150" stays; set at once,
    // the text is not cut to that length and the clamp brings 1500 down to 999.
    QTest::newRow("1500 in HPL: typed stops at 3, set is clamped")
        << "txtHPL_3"
        << "1500"
        << "150" << QStringList {"1500"} << "999";
    // txtINTL boxes have no clamp (see boxesWithoutHandlerAreLeftAlone), so only the typed length
    // acts: typed gives "150" and set keeps "1500".
    QTest::newRow("1500 in INTL: typed stops at 3, set stays whole")
        << "txtINTL_0"
        << "1500"
        << "150" << QStringList {"1500"} << "1500";
    QTest::newRow("twelve million in Exp becomes 9999999")
        << "txtExp_2"
        << "12000000"
        << "9999999" << QStringList {"12000000"} << "9999999";
    QTest::newRow("1e7 in GP becomes 9999999") << "txtGP"
                                               << "1e7"
                                               << "9999999" << QStringList {"1e7"} << "9999999";
    QTest::newRow("100 in a capsule level: typed stops at 2, set is clamped")
        << "txtCLevel_0"
        << "100"
        << "10" << QStringList {"100"} << "99";
    // Typing stops at six characters, "123456", but the clamp's own "9999999" is seven characters
    // and still stands whole.
    QTest::newRow("capsule Exp set above the limit shows the whole limit")
        << "txtCExp_5"
        << "12345678"
        << "123456" << QStringList {"12345678"} << "9999999";
    // This row and the three below use boxes without a clamp: "0", "-1", "ab" and an emptied text
    // are all kept as given.
    QTest::newRow("INT keeps 0") << "txtINT"
                                 << "0"
                                 << "0" << QStringList {"0"} << "0";
    QTest::newRow("MGR keeps -1") << "txtMGRL_5"
                                  << "-1"
                                  << "-1" << QStringList {"-1"} << "-1";
    QTest::newRow("Level keeps ab") << "txtLevel_2"
                                    << "ab"
                                    << "ab" << QStringList {"ab"} << "ab";
    QTest::newRow("INTR keeps an emptied text") << "txtINTR_1"
                                                << "5\b"
                                                << "" << QStringList {"5", ""} << "";
}

void TestClampText::typed()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, typed);

    QLineEdit *target = this->box(box);
    // Brings forward the panel that holds the box; the next check makes sure the box is enabled,
    // so the keys reach it.
    TestSupport::selectPanelOf(*m_fixture.window, target);
    QVERIFY(target->isEnabled());
    QTest::keyClicks(target, keys);
    QCOMPARE(target->text(), typed);
}

void TestClampText::setByProgram()
{
    QFETCH(QString, box);
    QFETCH(QStringList, texts);
    QFETCH(QString, set);

    QLineEdit *target = this->box(box);
    // The clamp runs after each assignment, so an earlier text can change what a later one starts
    // from.
    for (const QString &text : texts)
        target->setText(text);
    QCOMPARE(target->text(), set);
}

void TestClampText::everyClampedBoxHoldsItsLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("members"); // 0 for a single box
    QTest::addColumn<int>("limit");

    // The name is both the row tag and the base name of the box or boxes.
    const auto row = [](const char *name, int members, int limit) {
        QTest::newRow(name) << QString::fromLatin1(name) << members << limit;
    };
    row("txtExp", 7, 9999999);
    row("txtHPL", 7, 999);
    row("txtHPR", 7, 999);
    row("txtMPL", 7, 999);
    row("txtMPR", 7, 999);
    row("txtNext", 7, 999999999);
    row("txtATPL", 7, 999);
    row("txtATPR", 7, 999);
    row("txtDFPL", 7, 999);
    row("txtDFPR", 7, 999);
    row("txtSTRL", 7, 999);
    row("txtSTRR", 7, 999);
    row("txtAGLL", 7, 999);
    row("txtAGLR", 7, 999);
    row("txtGUTL", 7, 999);
    row("txtGUTR", 7, 999);
    row("txtIP", 7, 255);
    row("txtCLevel", 7, 99);
    row("txtCExp", 7, 9999999);
    row("txtCCLevel", 0, 99);
    row("txtCCHP", 0, 999);
    row("txtCCExp", 0, 9999999);
    row("txtATP", 0, 999);
    row("txtDFP", 0, 999);
    row("txtSTR", 0, 999);
    row("txtAGL", 0, 999);
    row("txtGUT", 0, 999);
    row("txtGP", 0, 9999999);
    row("txtCoins", 0, 9999999);
}

void TestClampText::everyClampedBoxHoldsItsLimit()
{
    QFETCH(QString, name);
    QFETCH(int, members);
    QFETCH(int, limit);

    QStringList names;
    // For 7 members this gives "txtExp_0" through "txtExp_6".
    for (int i = 0; i < members; ++i)
        names << QStringLiteral("%1_%2").arg(name).arg(i);
    if (members == 0)
        names << name;

    for (const QString &boxName : names) {
        QLineEdit *target = box(boxName);
        // Example for a 999 box: "1000" becomes "999", "998" stays, and "-1" becomes "0". limit +
        // 1 is computed in 64 bits.
        target->setText(QString::number(qint64(limit) + 1));
        QCOMPARE(target->text(), QString::number(limit));
        target->setText(QString::number(limit - 1));
        QCOMPARE(target->text(), QString::number(limit - 1));
        target->setText(QStringLiteral("-1"));
        QCOMPARE(target->text(), QStringLiteral("0"));
    }
    // The members of an array are clamped one at a time: the others stay.
    if (members > 1) {
        // After the loop, every member holds "0" from the last "-1", so reading "0" from the
        // neighbour shows that the other box was not touched.
        box(names[0])->setText(QStringLiteral("-7"));
        QCOMPARE(box(names[1])->text(), QStringLiteral("0"));
        box(names[1])->setText(QStringLiteral("5"));
        QCOMPARE(box(names[0])->text(), QStringLiteral("0"));
    }
}

void TestClampText::boxesWithoutHandlerAreLeftAlone_data()
{
    QTest::addColumn<QString>("name");
    // Level, INTL/INTR, MGRL/MGRR, INT, MGR and the name boxes are expected to keep any text.
    for (const char *name : {"txtLevel_0", "txtLevel_6", "txtINTL_3", "txtINTR_3", "txtMGRL_1",
             "txtMGRR_6", "txtINT", "txtMGR", "txtName_0", "txtCName_6", "txtCCName"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestClampText::boxesWithoutHandlerAreLeftAlone()
{
    QFETCH(QString, name);
    QLineEdit *target = box(name);
    for (const QString &text :
        {QStringLiteral("-1"), QStringLiteral("123456789012"), QStringLiteral("ab"), QString()}) {
        target->setText(text);
        QCOMPARE(target->text(), text);
    }
}

void TestClampText::notificationsOfOneChange_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("notified");
    QTest::addColumn<QString>("result");

    // The clamp's own assignment is notified inside the one that caused it,
    // so a listener connected after the clamp hears it first; an assignment
    // that changes nothing is not notified at all.
    QTest::newRow("1000 is replaced once")
        << QStringList {"1000"} << QStringList {"999", "1000"} << "999";
    // "5" is notified, then setting "" triggers the clamp's "0", which is heard before the outer
    // "". The box ends at "0" even though the last notification carried "".
    QTest::newRow("the empty text gets 0 once")
        << QStringList {"5", ""} << QStringList {"5", "0", ""} << "0";
    QTest::newRow("0 stays with no second notification")
        << QStringList {"0"} << QStringList {"0"} << "0";
    // The clamp replaces "-12" with "0" while "-12" is being notified, so the spy hears "0" first.
    QTest::newRow("-12 becomes 0") << QStringList {"-12"} << QStringList {"0", "-12"} << "0";
    QTest::newRow("a text in range is notified once")
        << QStringList {"7"} << QStringList {"7"} << "7";
}

void TestClampText::notificationsOfOneChange()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, notified);
    QFETCH(QString, result);

    QLineEdit *target = box(QStringLiteral("txtHPL_0"));
    // This spy is connected after the window's own handlers, which is why it records a clamp's
    // nested notification before the one that caused it.
    QSignalSpy spy(target, &QLineEdit::textChanged);
    for (const QString &text : texts)
        target->setText(text);
    QStringList seen;
    for (const QList<QVariant> &arguments : spy)
        seen << arguments.at(0).toString();
    QCOMPARE(seen, notified);
    QCOMPARE(target->text(), result);
}

void TestClampText::settingTheSameTextRaisesNothing()
{
    QLineEdit *target = box(QStringLiteral("txtGP"));
    QSignalSpy spy(target, &QLineEdit::textChanged);
    target->setText(QStringLiteral("12"));
    QCOMPARE(spy.count(), 1);
    // QLineEdit::setText emits no textChanged when the text is already the same, so the count
    // stays at 1.
    target->setText(QStringLiteral("12"));
    QCOMPARE(spy.count(), 1);
    QLineEdit *empty = box(QStringLiteral("txtCoins"));
    QSignalSpy emptySpy(empty, &QLineEdit::textChanged);
    // With no notification the clamp never runs, so an empty assignment to an already empty box
    // leaves it empty, not "0".
    empty->setText(QString());
    QCOMPARE(emptySpy.count(), 0);
    QCOMPARE(empty->text(), QString()); // never changed, so still empty
}

void TestClampText::clampTextOnAPlainBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("result");

    QTest::newRow("above the limit") << "1000" << 999 << "999";
    QTest::newRow("at the limit") << "999" << 999 << "999";
    QTest::newRow("fraction above the limit") << "255.01" << 255 << "255";
    // The value is within 255, so the text is kept exactly as typed, blanks and trailing letters
    // included.
    QTest::newRow("blanks and trailing text") << " 4 2x" << 255 << " 4 2x";
    QTest::newRow("negative") << "-3" << 999 << "0";
    // Although the value is zero, "-0" is rewritten to "0" and clampBox reports a change.
    QTest::newRow("minus zero") << "-0" << 999 << "0";
    QTest::newRow("huge exponent") << "1e400" << 99 << "99";
    QTest::newRow("octal above the limit") << "&O777" << 255 << "255";
    // The text is above the int range, and the result is the int limit itself.
    QTest::newRow("largest limit") << "4294967296" << 2147483647 << "2147483647";
}

void TestClampText::clampTextOnAPlainBox()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, result);

    QLineEdit plain;
    plain.setText(text);
    // clampBox returns true exactly when it replaced the text, which here is whenever the expected
    // result differs from the input.
    QCOMPARE(clampBox(plain, limit), result != text);
    QCOMPARE(plain.text(), result);
}

void TestClampText::typedLength_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");

    QTest::newRow("capsule Exp takes 6 characters") << "txtCExp_2"
                                                    << "1234567"
                                                    << "123456";
    QTest::newRow("Gold Pieces takes 7") << "txtGP"
                                         << "12345678"
                                         << "1234567";
    QTest::newRow("Next Lvl takes 9") << "txtNext_0"
                                      << "1234567890"
                                      << "123456789";
    QTest::newRow("H. Points takes 3") << "txtHPR_6"
                                       << "1234"
                                       << "123";
    QTest::newRow("Level takes 2") << "txtLevel_0"
                                   << "123"
                                   << "12";
    QTest::newRow("capsule Level takes 2") << "txtCLevel_6"
                                           << "123"
                                           << "12";
    QTest::newRow("Name takes 5") << "txtName_3"
                                  << "ABCDEFG"
                                  << "ABCDE";
    QTest::newRow("capsule Name takes 5") << "txtCName_1"
                                          << "ABCDEFG"
                                          << "ABCDE";
    QTest::newRow("active capsule Name has no limit") << "txtCCName"
                                                      << "ABCDEFGHIJKL"
                                                      << "ABCDEFGHIJKL";
    // Trace: "0", then "00" becomes "0" twice, then "1", "2", "3", "4" give "01234"; no typed
    // length cuts it.
    QTest::newRow("Casino Coins has no limit") << "txtCoins"
                                               << "0001234"
                                               << "01234";
    // "123" fills the three-character box, the two Backspaces leave "1", and "45" fits again to
    // give "145".
    QTest::newRow("a full box still takes Backspace and new keys") << "txtIP_1"
                                                                   << "123\b\b45"
                                                                   << "145";
}

void TestClampText::typedLength()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, result);

    QLineEdit *target = this->box(box);
    TestSupport::selectPanelOf(*m_fixture.window, target);
    QTest::keyClicks(target, keys);
    QCOMPARE(target->text(), result);
}

void TestClampText::pastedTextIsCutToTheRoomLeft()
{
    QClipboard *clipboard = QApplication::clipboard();
    // Puts known text on the system clipboard so that Paste can be checked against it.
    clipboard->setText(QStringLiteral("2345"));
    // Reading back a different text means the clipboard cannot hold text here, so the test is
    // skipped rather than failed.
    if (clipboard->text() != QLatin1String("2345"))
        QSKIP("this platform has no clipboard");

    QLineEdit *target = box(QStringLiteral("txtINTL_0"));
    QTest::keyClicks(target, QStringLiteral("1"));
    // With "1" in a three-character box there is room for two, so "2345" is cut to "23".
    QTest::keySequence(target, QKeySequence::Paste);
    QCOMPARE(target->text(), QStringLiteral("123"));
    // Nothing more fits: a second paste changes nothing.
    QSignalSpy spy(target, &QLineEdit::textChanged);
    QTest::keySequence(target, QKeySequence::Paste);
    QCOMPARE(target->text(), QStringLiteral("123"));
    // The refused paste leaves the text alone and emits no textChanged.
    QCOMPARE(spy.count(), 0);
}

void TestClampText::overlongProgramTextCanShrinkButNotGrow()
{
    QLineEdit *target = box(QStringLiteral("txtINTL_0"));
    // Text set by the program is not cut to the typed length, so five characters stand in a
    // three-character box.
    target->setText(QStringLiteral("12345"));
    QCOMPARE(target->text(), QStringLiteral("12345"));

    QTest::keyClick(target, Qt::Key_End);
    // While the text is over the typed length, a typed character is refused.
    QTest::keyClicks(target, QStringLiteral("6"));
    QCOMPARE(target->text(), QStringLiteral("12345"));
    QTest::keyClick(target, Qt::Key_Backspace);
    QCOMPARE(target->text(), QStringLiteral("1234"));
    // "1234" is still over three characters, so "9" is refused as well.
    QTest::keyClicks(target, QStringLiteral("9"));
    QCOMPARE(target->text(), QStringLiteral("1234"));
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, QStringLiteral("7"));
    // After Backspace the text is "123", exactly the limit, so "7" is refused.
    QCOMPARE(target->text(), QStringLiteral("123")); // at the limit: no more
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, QStringLiteral("7"));
    QCOMPARE(target->text(), QStringLiteral("127")); // below it: typed as usual
    // Replacing a selection is typed as usual: "4" takes the place of "127" and "2" follows.
    target->selectAll();
    QTest::keyClicks(target, QStringLiteral("42"));
    QCOMPARE(target->text(), QStringLiteral("42"));

    // The clamp's own texts are program texts too: the limit 9999999 stands
    // whole in a capsule Exp box that takes six typed characters.
    QLineEdit *capsuleExp = box(QStringLiteral("txtCExp_0"));
    // typedLengthLimit reports the number of characters a box accepts when typed.
    QCOMPARE(typedLengthLimit(capsuleExp), 6);
    capsuleExp->setText(QStringLiteral("20000000"));
    // The clamp's replacement comes in as program text, so all seven characters of the limit stand
    // in this six-character box.
    QCOMPARE(capsuleExp->text(), QStringLiteral("9999999"));
    QTest::keyClick(capsuleExp, Qt::Key_End);
    QTest::keyClicks(capsuleExp, QStringLiteral("1"));
    // The seven-character text is over the typed length, so the typed "1" is refused.
    QCOMPARE(capsuleExp->text(), QStringLiteral("9999999"));
}

// QTEST_MAIN creates the application object that the widgets and the clipboard need, then runs
// every private slot.
QTEST_MAIN(TestClampText)
#include "tst_clamp_text.moc"
