/*
 * Drives a real PartyWindow through its Open and Save actions on byte images written to a test
 * folder, then checks the values shown in its controls and the bytes written back. Each test
 * builds an image with StateBytes or randomImage and passes it to openFile, which queues the file
 * as the Open dialog's answer and triggers Open. Controls are found by object name, and saved
 * files are read back through at. Test positions are 1-based and go through put and at, while
 * Codec::Field offsets index the image 0-based. The fixture is set up before each test and torn
 * down after it, and cleanup also requires that no override cursor is left.
 */
#include "tests/support/party_support.h"
#include "party_editor/state_codec/field_table.h"
#include "party_editor/window/party_window.h"

#include "common/core/state_file.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Vessivar;
using TestSupport::AsOrdinaryUser;
using TestSupport::randomImage;
using TestSupport::readFile;
namespace MessageBox = Common::MessageBox;

namespace {

// Size of a saved state in bytes; StateBytes makes images 512 bytes longer, so the tests also
// cover bytes past this size.
constexpr qint64 kStateSize = 130514;

// A saved state of zeros with some bytes put at 1-based positions.
struct StateBytes {
    QByteArray image = QByteArray(kStateSize + 512, '\0');
    // Overwrites bytes.size() bytes from a 1-based position, so put(5790, three bytes) changes
    // indexes 5789 to 5791; it returns the same object so calls can chain before .image is read.
    StateBytes &put(int position, const QByteArray &bytes)
    {
        image.replace(position - 1, bytes.size(), bytes);
        return *this;
    }
};

// A file in the test's folder, readable and writable by everyone.
QString stateFile(
    const TestSupport::StateFolder &folder, const QString &name, const QByteArray &bytes)
{
    // create gives an empty path on failure, and qFatal then stops the whole run, so no test goes
    // on to open a file that was never written.
    const QString path = folder.create(name, bytes);
    if (path.isEmpty())
        qFatal("cannot write %s", qPrintable(folder.filePath(name)));
    return path;
}

// Reads count bytes from a 1-based position, the inverse of put; mid returns fewer bytes, or none,
// past the end, so a short file fails the comparison instead of crashing.
QByteArray at(const QByteArray &image, int position, int count)
{
    return image.mid(position - 1, count);
}

} // namespace

// The party's fields through the real window: the values Open shows (clamped
// where a box could not hold them), the bytes Save writes for each, and no
// byte outside them.
class TestFieldBytes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openShowsClampedValues_data();
    void openShowsClampedValues();
    void openLeavesCheckBoxesAlone();
    void busyPointerWhileLoading();
    void saveWritesBytes_data();
    void saveWritesBytes();
    void saveWritesCheckedRanges();
    void saveShowsWhatTheFileHolds();
    void roundTripThroughTheWindow();
    void openAndSaveChangeOnlyListedBytes();
    void loadClampAndSaveAreNoEdits();

private:
    QLineEdit *box(const QString &name) const;
    QComboBox *list(const QString &name) const;
    QAbstractButton *check(const QString &name) const;
    void trigger(const char *action);
    QString openFile(const QByteArray &image, const QString &name = QStringLiteral("a.zst"));

    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestFieldBytes::initTestCase()
{
    // Class-wide fixture setup, run once before any test.
    TestSupport::WindowFixture<PartyWindow>::setUpTestCase();
}

void TestFieldBytes::init()
{
    // Each test gets a freshly set up window, and a failed setUp fails the test before its body
    // runs.
    QVERIFY(m_fixture.setUp());
}

void TestFieldBytes::cleanup()
{
    m_fixture.tearDown();
    // A load that leaves the busy cursor set fails whichever test caused it.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QLineEdit *TestFieldBytes::box(const QString &name) const
{
    // Unlike list and check, a missing line edit stops the run with its name, because tests call
    // methods on the result at once.
    auto *found = m_fixture.window->control<QLineEdit>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

QComboBox *TestFieldBytes::list(const QString &name) const
{
    return m_fixture.window->control<QComboBox>(name);
}

QAbstractButton *TestFieldBytes::check(const QString &name) const
{
    return m_fixture.window->control<QAbstractButton>(name);
}

void TestFieldBytes::trigger(const char *action)
{
    // Looks the action up by object name and triggers it synchronously, so its work is finished
    // when trigger returns.
    m_fixture.window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
}

QString TestFieldBytes::openFile(const QByteArray &image, const QString &name)
{
    const QString path = stateFile(*m_fixture.folder, name, image);
    // The queued name is the answer the Open dialog gives, so Open runs without user input.
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    return path;
}

void TestFieldBytes::openShowsClampedValues_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char *name, int position, const char *hex, const char *control,
                         const QString &shown) {
        QTest::newRow(name) << position << QByteArray::fromHex(hex) << QString::fromLatin1(control)
                            << shown;
    };
    // Values are read low byte first: 00 1b b7 is 0xb71b00 = 12000000, above the 9999999 the box
    // shows. Member records are 190 bytes apart, so 6176 + 190 is member 1's exp.
    row("exp 12000000 clamps to 9999999", 6176, "001bb7", "txtExp_0", "9999999");
    row("exp 16", 6176 + 190, "100000", "txtExp_1", "16");
    // ff ff ff ff is -1 as a signed 32-bit value and is shown as 0; ff c9 9a 3b is 0x3b9ac9ff =
    // 999999999 and is shown unchanged.
    row("next lvl -1 shows 0", 6179, "ffffffff", "txtNext_0", "0");
    row("next lvl 999999999", 6179 + 190 * 6, "ffc99a3b", "txtNext_6", "999999999");
    // dc 05 is 1500: the HP box shows its limit of 999, while the INT box in the next row shows
    // all of 1500.
    row("HP 1500 becomes the limit, not cut", 6098, "dc05", "txtHPL_0", "999");
    row("INT 1500 has no clamp", 6130, "dc05", "txtINTL_0", "1500");
    row("MGR 65535", 6174, "ffff", "txtMGRR_0", "65535");
    row("level 200 has no clamp", 6095, "c8", "txtLevel_0", "200");
    // One byte is read here, so ff, which is 255, is the largest value the field can hold.
    row("IP 256 cannot be stored, 255 stays", 6269, "ff", "txtIP_0", "255");
    row("record 7 HP from the right-hand place", 7448, "2a00", "txtCCHP", "42");
    row("record 7 exp", 7506, "050001", "txtCCExp", "65541");
    // 0x64 is 100, one above the 99 this box shows.
    row("record 7 level over 99", 7425, "64", "txtCCLevel", "99");
    row("capsule level", 130487 + 3, "07", "txtCLevel_3", "7");
    row("capsule exp over its limit", 130494 + 18, "ffffff", "txtCExp_6", "9999999");
    // 34 12 00 is 0x001234 = 4660; the coins bytes 00 00 01 are 0x010000 = 65536.
    row("gold", 5790, "341200", "txtGP", "4660");
    row("coins", 5993, "000001", "txtCoins", "65536");
    row("name as stored", 6081 + 190 * 2, "416c202020", "txtName_2", "Al   ");
    // Each zero byte in a name is expected to be shown as U+2400, so five bytes still give five
    // characters.
    row("capsule name with a zero byte", 130452, "5a00000000", "txtCName_0",
        QString::fromUtf8("Z\u2400\u2400\u2400\u2400"));
    // Only four bytes are put; the fifth stays zero from StateBytes and shows as U+2400.
    row("active capsule name", 7411, "50495020", "txtCCName", QString::fromUtf8("PIP \u2400"));
}

void TestFieldBytes::openShowsClampedValues()
{
    QFETCH(int, position);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    // Each row starts from an all-zero image holding only its own bytes, and opening it must show
    // no message box.
    openFile(StateBytes().put(position, bytes).image);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(box(control)->text(), shown);
}

void TestFieldBytes::openLeavesCheckBoxesAlone()
{
    // Set before Open so the checks below show that loading neither sets nor clears check buttons.
    check("chkSpells_3")->setChecked(true);
    check("chkWarp")->setChecked(true);
    // Seven class bytes from 7631, one per member: 0c, 07, 05, three zeros, then 0c.
    openFile(StateBytes().put(7631, QByteArray::fromHex("0c07050000000c")).image);
    QVERIFY(check("chkSpells_3")->isChecked());
    QVERIFY(check("chkWarp")->isChecked());
    QVERIFY(!check("chkSpells_0")->isChecked());
    // Byte 0c selects entry 6 and 05 selects entry 5, while 07 matches no entry and leaves the
    // list with none selected (-1).
    QCOMPARE(list("cboClass_0")->currentIndex(), 6);
    QCOMPARE(list("cboClass_0")->currentText(), QStringLiteral("12- Lvl 5!"));
    QCOMPARE(list("cboClass_1")->currentIndex(), -1);
    QCOMPARE(list("cboClass_2")->currentIndex(), 5);
    QCOMPARE(list("cboClass_6")->currentIndex(), 6);
}

void TestFieldBytes::busyPointerWhileLoading()
{
    std::optional<Qt::CursorShape> during;
    // Records the override cursor's shape each time the coins box changes text during the load;
    // the checks then require a wait cursor at that point and none afterwards.
    connect(box("txtCoins"), &QLineEdit::textChanged, this, [&] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            during = cursor->shape();
    });
    openFile(StateBytes().image);
    QCOMPARE(during, std::optional(Qt::WaitCursor));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestFieldBytes::saveWritesBytes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("bytes");
    const auto row = [](const char *name, const char *control, const QString &text, int position,
                         const char *hex) {
        QTest::newRow(name) << QString::fromLatin1(control) << text << position
                            << QByteArray::fromHex(hex);
    };
    // Names are padded with spaces to five bytes, so "Al" is written as 41 6c 20 20 20.
    row("name of two letters", "txtName_0", "Al", 6081, "416c202020");
    // Capsule names are upper-cased before they are written.
    row("capsule name upper-cased", "txtCName_2", "pip", 130462, "5049502020");
    // Halves go to the even neighbour: 3.5 gives 4 and 2.5 gives 2.
    row("level 3.5 rounds to 4", "txtLevel_1", "3.5", 6095 + 190, "04");
    row("level 2.5 rounds to 2", "txtLevel_1", "2.5", 6095 + 190, "02");
    // An empty box writes zero across the field's whole width, one byte here and two in the next
    // row.
    row("empty level", "txtLevel_4", "", 6095 + 190 * 4, "00");
    row("empty INT", "txtINTR_5", "", 6170 + 190 * 5, "0000");
    // -1 in a two-byte field is written as ff ff.
    row("INT -1", "txtINT", "-1", 7460, "ffff");
    row("exp 16", "txtExp_0", "16", 6176, "100000");
    // 9999999 is 0x98967f, written low byte first as 7f 96 98.
    row("exp 9999999", "txtExp_0", "9999999", 6176, "7f9698");
    row("record 7 exp is written", "txtCCExp", "4096", 7506, "001000");
    row("next lvl 999999999", "txtNext_0", "999999999", 6179, "ffc99a3b");
    row("HP right", "txtHPR_6", "300", 6118 + 190 * 6, "2c01");
    // "1e7" is 10000000, and it is written as 9999999, the same bytes as for exp above.
    row("gold", "txtGP", "1e7", 5790, "7f9698");
    row("capsule exp", "txtCExp_1", "65536", 130497, "000001");
    // "&HF" is read as hexadecimal 15; 6269 + 380 is member 2's IP byte.
    row("IP", "txtIP_2", "&HF", 6269 + 380, "0f");
}

void TestFieldBytes::saveWritesBytes()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QByteArray, bytes);
    // Only the row's own bytes are checked here; openAndSaveChangeOnlyListedBytes covers the rest
    // of the file.
    const QString path = openFile(StateBytes().image);
    box(control)->setText(text);
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(at(readFile(path), position, int(bytes.size())), bytes);
}

void TestFieldBytes::saveWritesCheckedRanges()
{
    // Starting from randomImage rather than zeros, so that ranges the save must keep are compared
    // with the original bytes.
    const QByteArray original = randomImage(kStateSize, 9);
    const QString path = openFile(original);
    // Entry 6 of member 4's class list is saved as 0c at 7631 + 4.
    list("cboClass_4")->setCurrentIndex(6);
    check("chkSpells_0")->setChecked(true);
    check("chkSpells_1")->setChecked(true);
    check("chkWarp")->setChecked(true);
    trigger("mnuFileSave");
    const QByteArray saved = readFile(path);
    QCOMPARE(at(saved, 7635, 1), QByteArray::fromHex("0c"));
    QByteArray spells0, spells1;
    // Each checked spell box writes 36 bytes: 2 to 37 for member 0 at 6231, and 1 to 36 for member
    // 1 at 6421, 190 bytes further on.
    for (int j = 0; j < 36; ++j) {
        spells0.append(char(j + 2));
        spells1.append(char(j + 1));
    }
    QCOMPARE(at(saved, 6231, 36), spells0);
    QCOMPARE(at(saved, 6421, 36), spells1);
    QCOMPARE(at(saved, 6611, 36), at(original, 6611, 36)); // member 2 not checked
    // ff is expected over 24 bytes from 5519 and at 5546, while the three bytes between keep their
    // original values.
    QCOMPARE(at(saved, 5519, 24), QByteArray(24, '\xff'));
    QCOMPARE(at(saved, 5543, 3), at(original, 5543, 3));
    QCOMPARE(at(saved, 5546, 1), QByteArray(1, '\xff'));
    // The boxes stay checked for the next save.
    QVERIFY(check("chkWarp")->isChecked());
}

void TestFieldBytes::saveShowsWhatTheFileHolds()
{
    // A class byte of 07 matches no entry, so before the save the list has none selected.
    openFile(StateBytes().put(7631, QByteArray::fromHex("07")).image);
    QCOMPARE(list("cboClass_0")->currentIndex(), -1);
    box("txtCName_5")->setText("ogre");
    box("txtCCName")->setText(QString::fromUtf8("ßab"));
    box("txtLevel_0")->setText("7.5");
    trigger("mnuFileSave");
    // After Save the boxes show what was written: upper-cased and space-padded to five characters,
    // and 7.5 rounded to 8.
    QCOMPARE(box("txtCName_5")->text(), "OGRE ");
    // ß stays as it is, while a and b are upper-cased and two spaces pad the name to five.
    QCOMPARE(box("txtCCName")->text(), QString::fromUtf8("ßAB  "));
    QCOMPARE(box("txtLevel_0")->text(), "8");
    // A class byte that is no class loads as no entry, so it saves as 0.
    QCOMPARE(list("cboClass_0")->currentIndex(), 0);
}

void TestFieldBytes::roundTripThroughTheWindow()
{
    // Values within every box's limit, names printable or not.
    QByteArray image = randomImage(kStateSize + 77, 21);
    // Puts in every field a value its box shows unchanged, so a save can give the same bytes back.
    for (const Codec::Field &f : Codec::stateFields()) {
        char *p = image.data() + f.offset;
        switch (f.encoding) {
        case Codec::Encoding::U8:
            // bounded excludes its upper end, so U8 values run from 1 to 98, below the 99 a box
            // shows.
            p[0] = char(QRandomGenerator::global()->bounded(1, 99));
            break;
        case Codec::Encoding::U16:
            // Low byte 1 to 255 and high byte 0 to 2 give at most 0x02ff = 767, below the 999
            // limit.
            p[0] = char(QRandomGenerator::global()->bounded(1, 256));
            p[1] = char(QRandomGenerator::global()->bounded(0, 3));
            break;
        // A top byte below 0x98 keeps the value at most 0x97ffff = 9961471, below 9999999.
        case Codec::Encoding::U24:
            p[0] = char(1);
            p[1] = char(QRandomGenerator::global()->bounded(0, 256));
            p[2] = char(QRandomGenerator::global()->bounded(0, 0x98));
            break;
        case Codec::Encoding::S32:
            // A top byte below 0x3b keeps the value non-negative and below 0x3b9ac9ff = 999999999;
            // the middle bytes keep their random values.
            p[3] = char(QRandomGenerator::global()->bounded(0, 0x3b));
            p[0] = char(1);
            break;
        case Codec::Encoding::Class:
            p[0] = char(QRandomGenerator::global()->bounded(0, 6));
            break;
        // Upper-cased names get five fixed bytes, some of them not printable; other names keep
        // their random bytes.
        case Codec::Encoding::Text5:
            if (f.upperCase)
                memcpy(p, "A\x01\x81 Z", 5);
            break;
        }
    }
    const QString path = openFile(image);
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    // The whole file, including the 77 bytes past kStateSize, must come back byte for byte.
    QCOMPARE(readFile(path), image);
}

void TestFieldBytes::openAndSaveChangeOnlyListedBytes()
{
    // The mask holds 1 over every field's bytes, indexed by 0-based offset, and 0 elsewhere.
    QByteArray writable(kStateSize + 4096, '\0');
    for (const Codec::Field &f : Codec::stateFields())
        writable.replace(f.offset, f.width, QByteArray(f.width, '\1'));
    for (quint32 seed = 1; seed <= 3; ++seed) {
        const QByteArray original = randomImage(writable.size(), seed);
        // Each seed gets its own file name, so every round opens a new file.
        const QString path = openFile(original, QStringLiteral("r%1.zs5").arg(seed));
        trigger("mnuFileSave");
        QCOMPARE(MessageBox::shownCount(), 0);
        const QByteArray saved = readFile(path);
        QCOMPARE(saved.size(), original.size());
        // Any byte outside the fields that differs fails the test, reported by its 1-based
        // position.
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (writable[i] == '\0' && saved[i] != original[i])
                QFAIL(qPrintable(QStringLiteral("position %1 changed").arg(i + 1)));
        }
    }
}

// Gold above the box's limit: the load's clamp changes the box's text, yet
// neither it nor a save counts as the user's edit.
void TestFieldBytes::loadClampAndSaveAreNoEdits()
{
    // 130514 + 64 equals kStateSize + 64; 0-based index 5789 is gold's 1-based position 5790, and
    // ff ff ff = 16777215 is above the box's limit.
    QByteArray image = randomImage(130514 + 64, 5);
    image.replace(5789, 3, QByteArray::fromHex("ffffff"));
    openFile(image, QStringLiteral("slot.zst"));
    // Loading leaves no unsaved edits, even though the clamp changed the box's text.
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    TestSupport::typeInto(*m_fixture.window, QStringLiteral("txtGP"), QStringLiteral("4321"));
    QVERIFY(m_fixture.window->hasUnsavedEdits());
    // A typed edit marks the window modified, so the title is the caption followed by the [*]
    // placeholder.
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption() + QStringLiteral("[*]"));
    trigger("mnuFileSave");
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    QVERIFY(!m_fixture.window->isWindowModified());
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption());
    // Closing with nothing unsaved must show no message box.
    m_fixture.window->close();
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(TestFieldBytes)
#include "tst_field_bytes.moc"
