/*
 * Checks, through the real party window, the range tips of the boxes and class lists and the marks
 * on boxes whose text Save would refuse. Each field in Codec::stateFields() names its control,
 * which lets the tests walk the whole table: every control must have a tip, and every numeric
 * tip's bounds must match what the box accepts. A marked box gets the refusal as its tip and
 * accessible description, plus the application's highlight colours. Save refuses it with the same
 * words. Fixing the text or loading a state removes the mark and restores the range tip and the
 * palette.
 */
#include "tests/support/party_support.h"
#include "party_editor/state_codec/field_codec.h"
#include "party_editor/state_codec/field_table.h"
#include "party_editor/window/field_boxes.h"
#include "party_editor/window/party_window.h"

#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Vessivar;
namespace MessageBox = Common::MessageBox;

namespace {

// A zero-filled image of this size opens without any message, as aLoadClearsAndSetsMarks() checks.
constexpr qint64 kStateSize = 130514;

// Types the text a key at a time, whatever its characters: QTest::keyClicks
// takes Latin-1 only.
void type(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Builds a mark's full tip. refusedTextIsMarked() chops this suffix off again to get Save's
// wording.
QString refused(const char *why)
{
    return QString::fromUtf8(why) + QStringLiteral(" Save will refuse it.");
}

} // namespace

// The range tips of the boxes and class lists, and the marks on boxes whose
// text a save would refuse, through the real window.
class TestMarksAndTips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tipsGiveFieldOwnerAndRange_data();
    void tipsGiveFieldOwnerAndRange();
    void everyFieldControlHasItsTip();
    void tipBoundsAreWhatSaveTakes_data();
    void tipBoundsAreWhatSaveTakes();
    void refusedTextIsMarked_data();
    void refusedTextIsMarked();
    void clampedBoxesAreMarkedOnTheirFinalText_data();
    void clampedBoxesAreMarkedOnTheirFinalText();
    void aLoadClearsAndSetsMarks();

private:
    QLineEdit *box(const QString &name) const;
    void trigger(const char *action);

    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestMarksAndTips::initTestCase()
{
    TestSupport::WindowFixture<PartyWindow>::setUpTestCase();
}

void TestMarksAndTips::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestMarksAndTips::cleanup()
{
    m_fixture.tearDown();
}

QLineEdit *TestMarksAndTips::box(const QString &name) const
{
    auto *found = m_fixture.window->control<QLineEdit>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

void TestMarksAndTips::trigger(const char *action)
{
    m_fixture.window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
}

void TestMarksAndTips::tipsGiveFieldOwnerAndRange_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tip");
    const auto row = [](const char *name, const char *control, const char *tip) {
        QTest::newRow(name) << QString::fromLatin1(control) << QString::fromUtf8(tip);
    };
    row("clamped HP", "txtHPL_0", "H. Points (left), Corwyn: 0 to 999");
    row("clamped next level", "txtNext_4", "Next Lvl, Nessa: 0 to 999999999");
    row("clamped IP", "txtIP_2", "IP, Brannoc: 0 to 255");
    row("clamped capsule level", "txtCLevel_3", "Level, Capsule Monster #4: 0 to 99");
    row("clamped coins", "txtCoins", "Casino Coins, General: 0 to 9999999");
    row("unclamped INT", "txtINTR_1", "INT (right), Ilsabet: −256 to 65535");
    row("unclamped active capsule MGR", "txtMGR", "MGR, Capsule M.: −256 to 65535");
    row("unclamped level", "txtLevel_0", "Level, Corwyn: 0 to 255");
    row("name", "txtName_0", "Name, Corwyn: up to 5 characters of the Windows-1252 code page");
    row("capsule name", "txtCName_6",
        "Name, Capsule Monster #7: up to 5 characters of the Windows-1252 code page, saved in "
        "capitals");
    row("class list", "cboClass_0", "Class, Capsule Monster #1: one of the classes in the list");
}

void TestMarksAndTips::tipsGiveFieldOwnerAndRange()
{
    QFETCH(QString, control);
    QFETCH(QString, tip);
    QWidget *widget = m_fixture.window->control(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), tip);
    // An unmarked box shows only its range tip and has an empty accessible description.
    QCOMPARE(widget->accessibleDescription(), QString());
    QVERIFY(!isMarked(*widget));
}

void TestMarksAndTips::everyFieldControlHasItsTip()
{
    // Fails on the first field whose objectName() has no control, or whose tip does not start with
    // the field's display name and ": ".
    for (const Codec::Field &field : Codec::stateFields()) {
        QWidget *widget = m_fixture.window->control(field.objectName());
        QVERIFY2(widget, qPrintable(field.objectName()));
        QVERIFY2(widget->toolTip().startsWith(field.displayName() + QStringLiteral(": ")),
            qPrintable(field.objectName() + QStringLiteral(": ") + widget->toolTip()));
    }
}

void TestMarksAndTips::tipBoundsAreWhatSaveTakes_data()
{
    QTest::addColumn<QString>("control");
    for (const Codec::Field &field : Codec::stateFields()) {
        // Name and class fields have no numeric range in their tips. Every remaining field must be
        // a QLineEdit, or box() stops the run.
        if (field.encoding == Codec::Encoding::Text5 || field.encoding == Codec::Encoding::Class)
            continue;
        QTest::newRow(qPrintable(field.objectName())) << field.objectName();
    }
}

void TestMarksAndTips::tipBoundsAreWhatSaveTakes()
{
    QFETCH(QString, control);
    QLineEdit *edit = box(control);
    // The bounds are the last two numbers in the tip. A negative bound carries U+2212 instead of
    // '-', which toLongLong() would not parse, so it is replaced first: "−256 to 65535" gives -256
    // and 65535.
    const QRegularExpression bounds(QStringLiteral(": (−?\\d+) to (\\d+)$"));
    const QRegularExpressionMatch match = bounds.match(edit->toolTip());
    QVERIFY2(match.hasMatch(), qPrintable(edit->toolTip()));
    const qint64 lowest = match.captured(1).replace(QChar(0x2212), u'-').toLongLong();
    const qint64 highest = match.captured(2).toLongLong();

    // A control that matches no field keeps kNoLimit and is tested as unclamped.
    int clampLimit = Codec::kNoLimit;
    for (const Codec::Field &field : Codec::stateFields()) {
        if (field.objectName() == control)
            clampLimit = field.box.clampLimit;
    }
    // A clamped box rewrites text past its top to the top, unmarked: for hit points, 1000 is shown
    // as 999.
    if (clampLimit != Codec::kNoLimit) {
        // The clamp holds the box there, and the save takes all of it.
        QCOMPARE(lowest, 0);
        QCOMPARE(highest, qint64(clampLimit));
        edit->setText(QString::number(highest + 1));
        QCOMPARE(edit->text(), QString::number(highest));
        QVERIFY(!isMarked(*edit));
        return;
    }
    // Both bounds must be accepted and one past each must be marked: for INT, -256 and 65535 pass,
    // while -257 and 65536 are marked.
    for (const qint64 fits : {lowest, highest}) {
        edit->setText(QString::number(fits));
        QVERIFY2(!isMarked(*edit), qPrintable(edit->text()));
    }
    for (const qint64 beyond : {lowest - 1, highest + 1}) {
        edit->setText(QString::number(beyond));
        QVERIFY2(isMarked(*edit), qPrintable(edit->text()));
    }
}

void TestMarksAndTips::refusedTextIsMarked_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("fixed");
    const auto row = [](const char *name, const char *control, bool typed, const char *text,
                         const char *why, const char *fixed) {
        QTest::newRow(name) << QString::fromLatin1(control) << typed << QString::fromUtf8(text)
                            << refused(why) << QString::fromLatin1(fixed);
    };
    // The reason shows "1e5" read as 100000. Each "fixed" text is typed over the whole box and
    // must give an accepted value.
    row("INT 1e5 typed", "txtINTR_1", true, "1e5",
        "INT (right), Ilsabet: 100000 is not between −256 and 65535.", "5");
    row("INT 1e5 set", "txtINTL_0", false, "1e5",
        "INT (left), Corwyn: 100000 is not between −256 and 65535.", "-25");
    row("MGR 7e4 typed", "txtMGRR_3", true, "7e4",
        "MGR (right), Feyl: 70000 is not between −256 and 65535.", "655");
    row("active capsule INT set", "txtINT", false, "-257",
        "INT, Capsule M.: −257 is not between −256 and 65535.", "1");
    row("level 300 set", "txtLevel_0", false, "300", "Level, Corwyn: 300 is not between 0 and 255.",
        "25");
    row("level -3 typed", "txtLevel_5", true, "-3", "Level, Volkan: −3 is not between 0 and 255.",
        "3");
    row("name character without a byte typed", "txtName_0", true, "Ω",
        "Name, Corwyn: the character “Ω” has no byte in the saved state's character set "
        "(Windows-1252).",
        "Al");
    row("capsule name without a byte set", "txtCName_2", false, "ab\u0416",
        "Name, Capsule Monster #3: the character “\u0416” has no byte in the saved state's "
        "character set (Windows-1252).",
        "abc");
}

void TestMarksAndTips::refusedTextIsMarked()
{
    QFETCH(QString, control);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, fixed);
    // A state is opened so that Save has a file to refuse, and its bytes can be compared
    // afterwards.
    const QString path
        = m_fixture.folder->create(QStringLiteral("m.zst"), QByteArray(kStateSize, '\0'));
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    const QByteArray before = TestSupport::readFile(path);

    QLineEdit *edit = box(control);
    const QString rangeTipText = edit->toolTip();
    // The unmarked base colour is kept so the fixed box can be checked against it.
    const QColor unmarkedBase = edit->palette().color(QPalette::Base);
    TestSupport::selectPanelOf(*m_fixture.window, edit);
    // Typed rows clear the box and send keys one at a time. Set rows use setText(), as the program
    // does.
    if (typed) {
        edit->clear();
        type(edit, text);
    } else {
        edit->setText(text);
    }
    QCOMPARE(edit->text(), text);
    QVERIFY(isMarked(*edit));
    QCOMPARE(edit->toolTip(), tip);
    QCOMPARE(edit->accessibleDescription(), tip);
    QVERIFY(edit->palette().color(QPalette::Base) != unmarkedBase);
    QCOMPARE(
        edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Highlight));
    QCOMPARE(edit->palette().color(QPalette::Text),
        QApplication::palette().color(QPalette::HighlightedText));

    // Save refuses it as before, in the words of the mark.
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 1);
    // Save's warning is "Nothing was saved. " followed by the mark's reason without its suffix.
    QCOMPARE(MessageBox::lastShown().text,
        QStringLiteral("Nothing was saved. ")
            + tip.chopped(QStringLiteral(" Save will refuse it.").size()));
    QCOMPARE(TestSupport::readFile(path), before);
    QVERIFY(isMarked(*edit));

    // Fixed, the mark goes.
    edit->selectAll();
    type(edit, fixed);
    QCOMPARE(edit->text(), fixed);
    QVERIFY(!isMarked(*edit));
    QCOMPARE(edit->toolTip(), rangeTipText);
    QCOMPARE(edit->accessibleDescription(), QString());
    QCOMPARE(edit->palette().color(QPalette::Base), unmarkedBase);
    // The mark's palette must be dropped, not just matched in colour, so the box follows the
    // application palette again.
    QVERIFY(!edit->testAttribute(Qt::WA_SetPalette));
}

void TestMarksAndTips::clampedBoxesAreMarkedOnTheirFinalText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Clamping happens when the text is set: the box shows the clamped value, stays unmarked and
    // keeps its range tip. "-1e300" is below zero, so it becomes 0.
    QTest::newRow("HP 1500 becomes 999") << "txtHPL_0"
                                         << "1500"
                                         << "999";
    QTest::newRow("next level -5 becomes 0") << "txtNext_2"
                                             << "-5"
                                             << "0";
    QTest::newRow("IP 1e9 becomes 255") << "txtIP_6"
                                        << "1e9"
                                        << "255";
    QTest::newRow("gold -1e300 becomes 0") << "txtGP"
                                           << "-1e300"
                                           << "0";
}

void TestMarksAndTips::clampedBoxesAreMarkedOnTheirFinalText()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QLineEdit *edit = box(control);
    const QString tip = edit->toolTip();
    edit->setText(text);
    QCOMPARE(edit->text(), shown);
    QVERIFY(!isMarked(*edit));
    QCOMPARE(edit->toolTip(), tip);
    QCOMPARE(edit->accessibleDescription(), QString());
}

void TestMarksAndTips::aLoadClearsAndSetsMarks()
{
    // Both marks are set on the window's starting boxes, before any file is open.
    box("txtINTR_0")->setText("1e5");
    box("txtName_1")->setText(QString::fromUtf8("Ω"));
    QVERIFY(isMarked(*box("txtINTR_0")));
    QVERIFY(isMarked(*box("txtName_1")));
    QByteArray image(kStateSize, '\0');
    image[6170 - 1] = '\x2a'; // INT (right) of Corwyn: 42
    const QString path = m_fixture.folder->create(QStringLiteral("l.zst"), image);
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    // Every other byte of the image is zero, and the open must still clear both marks, the name
    // box's included.
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(box("txtINTR_0")->text(), "42");
    QVERIFY(!isMarked(*box("txtINTR_0")));
    QVERIFY(!isMarked(*box("txtName_1")));
    QCOMPARE(box("txtINTR_0")->toolTip(), QString::fromUtf8("INT (right), Corwyn: −256 to 65535"));

    // A text put in a box the way a load puts it is marked when refused.
    FieldBoxes &boxes = m_fixture.window->boxes();
    // values() holds the boxes' texts by row of stateFields(). Only txtLevel_2's text is replaced
    // before show() puts them all back, the way a load fills the boxes.
    Codec::PartyValues values = boxes.values();
    for (std::size_t row = 0; row < Codec::stateFields().size(); ++row) {
        if (Codec::stateFields()[row].objectName() == QLatin1String("txtLevel_2"))
            values.fields[row] = QStringLiteral("300");
    }
    boxes.show(values);
    QVERIFY(isMarked(*box("txtLevel_2")));
    QCOMPARE(
        box("txtLevel_2")->toolTip(), refused("Level, Brannoc: 300 is not between 0 and 255."));
}

QTEST_MAIN(TestMarksAndTips)
#include "tst_marks_and_tips.moc"
