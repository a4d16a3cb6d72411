/*
 * Tests PartyWindow's Open and Save through menu actions and keyboard shortcuts, on files in a
 * test folder: the values shown and written, and how each command fails. openFile writes an image,
 * queues it as the Open dialog's answer and triggers Open, and tests then read controls by object
 * name or read the saved file back through at. Failure tests count message boxes through
 * MessageBox::shownCount and lastShown, and require that the window keeps its current file and
 * typed values. setWriteWrapper swaps the device Save writes through for a FailDevice and is reset
 * straight after. Cleanup after each test requires that no override cursor is left.
 */
#include "common/test_support/party_support.h"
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

// Size of a saved state; openFailures expects a file one byte shorter to be refused with this
// number in the message.
constexpr qint64 kStateSize = 130514;

// A saved state of zeros with some bytes put at 1-based positions.
struct StateBytes {
    // Zero bytes, kStateSize plus 512 long, so bytes past the state's size are covered too.
    QByteArray image = QByteArray(kStateSize + 512, '\0');
    // Overwrites bytes from a 1-based position, so put(5790, three bytes) changes indexes 5789 to
    // 5791; it returns the same object so calls can chain.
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
    // An empty path means the file could not be written, and qFatal then stops the whole run.
    const QString path = folder.create(name, bytes);
    if (path.isEmpty())
        qFatal("cannot write %s", qPrintable(folder.filePath(name)));
    return path;
}

// Reads count bytes from a 1-based position, the inverse of put; past the end mid returns fewer
// bytes, so a short file fails the comparison.
QByteArray at(const QByteArray &image, int position, int count)
{
    return image.mid(position - 1, count);
}

} // namespace

// Open and Save through the real window: the menu items and their shortcuts,
// the Open dialog's answer queued in advance, message boxes recorded.
class TestFileCommands : public QObject {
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
    void saveBeforeOpenDoesNothing();
    void cancelledOpenKeepsTheCurrentFile();
    void saveShowsWhatTheFileHolds();
    void roundTripThroughTheWindow();
    void openAndSaveChangeOnlyListedBytes();
    void shortcutsDoWhatTheMenuDoes();
    void openFailures_data();
    void openFailures();
    void saveFailures_data();
    void saveFailures();
    void saveThatFailsPartWayKeepsTheFile_data();
    void saveThatFailsPartWayKeepsTheFile();
    void loadClampAndSaveAreNoEdits();

private:
    QLineEdit *box(const QString &name) const;
    QComboBox *list(const QString &name) const;
    QAbstractButton *check(const QString &name) const;
    void trigger(const char *action);
    QString openFile(const QByteArray &image, const QString &name = QStringLiteral("a.zst"));

    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestFileCommands::initTestCase()
{
    // Class-wide fixture setup, run once before any test.
    TestSupport::WindowFixture<PartyWindow>::setUpTestCase();
}

void TestFileCommands::init()
{
    // A failed setUp fails the test before its body runs.
    QVERIFY(m_fixture.setUp());
}

void TestFileCommands::cleanup()
{
    m_fixture.tearDown();
    // A command that leaves the busy cursor set fails whichever test caused it.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QLineEdit *TestFileCommands::box(const QString &name) const
{
    // A missing line edit stops the run with its name, whereas list and check return the lookup
    // result as it is.
    auto *found = m_fixture.window->control<QLineEdit>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

QComboBox *TestFileCommands::list(const QString &name) const
{
    return m_fixture.window->control<QComboBox>(name);
}

QAbstractButton *TestFileCommands::check(const QString &name) const
{
    return m_fixture.window->control<QAbstractButton>(name);
}

void TestFileCommands::trigger(const char *action)
{
    // Found by object name and triggered synchronously, so the command's work, including any
    // message box, is done when this returns.
    m_fixture.window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
}

QString TestFileCommands::openFile(const QByteArray &image, const QString &name)
{
    const QString path = stateFile(*m_fixture.folder, name, image);
    // The queued name is what the Open dialog answers, so Open needs no user input.
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    return path;
}

void TestFileCommands::openShowsClampedValues_data()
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
    // Values are read low byte first: 00 1b b7 is 0xb71b00 = 12000000, shown as 9999999. Member
    // records are 190 bytes apart.
    row("exp 12000000 clamps to 9999999", 6176, "001bb7", "txtExp_0", "9999999");
    row("exp 16", 6176 + 190, "100000", "txtExp_1", "16");
    // ff ff ff ff is -1 as a signed 32-bit value, shown as 0; ff c9 9a 3b is 999999999.
    row("next lvl -1 shows 0", 6179, "ffffffff", "txtNext_0", "0");
    row("next lvl 999999999", 6179 + 190 * 6, "ffc99a3b", "txtNext_6", "999999999");
    // dc 05 is 1500: the HP box shows its limit of 999, and the INT box in the next row shows
    // 1500.
    row("HP 1500 becomes the limit, not cut", 6098, "dc05", "txtHPL_0", "999");
    row("INT 1500 has no clamp", 6130, "dc05", "txtINTL_0", "1500");
    row("MGR 65535", 6174, "ffff", "txtMGRR_0", "65535");
    row("level 200 has no clamp", 6095, "c8", "txtLevel_0", "200");
    // A single byte holds at most 255, so that is what the box shows.
    row("IP 256 cannot be stored, 255 stays", 6269, "ff", "txtIP_0", "255");
    row("record 7 HP from the right-hand place", 7448, "2a00", "txtCCHP", "42");
    row("record 7 exp", 7506, "050001", "txtCCExp", "65541");
    // 0x64 is 100, one above the 99 shown.
    row("record 7 level over 99", 7425, "64", "txtCCLevel", "99");
    row("capsule level", 130487 + 3, "07", "txtCLevel_3", "7");
    row("capsule exp over its limit", 130494 + 18, "ffffff", "txtCExp_6", "9999999");
    // 34 12 00 is 0x001234 = 4660; 00 00 01 is 65536.
    row("gold", 5790, "341200", "txtGP", "4660");
    row("coins", 5993, "000001", "txtCoins", "65536");
    row("name as stored", 6081 + 190 * 2, "416c202020", "txtName_2", "Al   ");
    // Zero bytes in a name are expected to be shown as U+2400, one character per byte.
    row("capsule name with a zero byte", 130452, "5a00000000", "txtCName_0",
        QString::fromUtf8("Z\u2400\u2400\u2400\u2400"));
    // The fifth byte is not put, so it stays zero and shows as U+2400.
    row("active capsule name", 7411, "50495020", "txtCCName", QString::fromUtf8("PIP \u2400"));
}

void TestFileCommands::openShowsClampedValues()
{
    QFETCH(int, position);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    // The image holds only the row's bytes, and opening it must show no message box.
    openFile(StateBytes().put(position, bytes).image);
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(box(control)->text(), shown);
}

void TestFileCommands::openLeavesCheckBoxesAlone()
{
    // Set before Open to show that loading neither sets nor clears check buttons.
    check("chkSpells_3")->setChecked(true);
    check("chkWarp")->setChecked(true);
    // One class byte per member from 7631: 0c, 07, 05, three zeros and 0c.
    openFile(StateBytes().put(7631, QByteArray::fromHex("0c07050000000c")).image);
    QVERIFY(check("chkSpells_3")->isChecked());
    QVERIFY(check("chkWarp")->isChecked());
    QVERIFY(!check("chkSpells_0")->isChecked());
    // 0c selects entry 6 and 05 entry 5; 07 matches no entry, giving -1.
    QCOMPARE(list("cboClass_0")->currentIndex(), 6);
    QCOMPARE(list("cboClass_0")->currentText(), QStringLiteral("12- Lvl 5!"));
    QCOMPARE(list("cboClass_1")->currentIndex(), -1);
    QCOMPARE(list("cboClass_2")->currentIndex(), 5);
    QCOMPARE(list("cboClass_6")->currentIndex(), 6);
}

void TestFileCommands::busyPointerWhileLoading()
{
    std::optional<Qt::CursorShape> during;
    // Records the override cursor's shape whenever the coins box changes text during the load.
    connect(box("txtCoins"), &QLineEdit::textChanged, this, [&] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            during = cursor->shape();
    });
    openFile(StateBytes().image);
    QCOMPARE(during, std::optional(Qt::WaitCursor));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestFileCommands::saveWritesBytes_data()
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
    // Names are space-padded to five bytes: "Al" gives 41 6c 20 20 20.
    row("name of two letters", "txtName_0", "Al", 6081, "416c202020");
    // Capsule names are upper-cased when written.
    row("capsule name upper-cased", "txtCName_2", "pip", 130462, "5049502020");
    // Halves go to the even neighbour: 3.5 gives 4, 2.5 gives 2.
    row("level 3.5 rounds to 4", "txtLevel_1", "3.5", 6095 + 190, "04");
    row("level 2.5 rounds to 2", "txtLevel_1", "2.5", 6095 + 190, "02");
    // An empty box writes zero over the field's full width.
    row("empty level", "txtLevel_4", "", 6095 + 190 * 4, "00");
    row("empty INT", "txtINTR_5", "", 6170 + 190 * 5, "0000");
    // -1 in a two-byte field is written as ff ff.
    row("INT -1", "txtINT", "-1", 7460, "ffff");
    row("exp 16", "txtExp_0", "16", 6176, "100000");
    // 9999999 = 0x98967f, written as 7f 96 98.
    row("exp 9999999", "txtExp_0", "9999999", 6176, "7f9698");
    row("record 7 exp is written", "txtCCExp", "4096", 7506, "001000");
    row("next lvl 999999999", "txtNext_0", "999999999", 6179, "ffc99a3b");
    row("HP right", "txtHPR_6", "300", 6118 + 190 * 6, "2c01");
    // "1e7" is 10000000 and is written as 9999999.
    row("gold", "txtGP", "1e7", 5790, "7f9698");
    row("capsule exp", "txtCExp_1", "65536", 130497, "000001");
    // "&HF" is hexadecimal 15; 6269 + 380 is member 2's IP byte.
    row("IP", "txtIP_2", "&HF", 6269 + 380, "0f");
}

void TestFileCommands::saveWritesBytes()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QByteArray, bytes);
    const QString path = openFile(StateBytes().image);
    box(control)->setText(text);
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(at(readFile(path), position, int(bytes.size())), bytes);
}

void TestFileCommands::saveWritesCheckedRanges()
{
    // Starting from randomImage rather than zeros, so kept ranges are compared with the original
    // bytes.
    const QByteArray original = randomImage(kStateSize, 9);
    const QString path = openFile(original);
    // Entry 6 is saved as 0c at 7631 + 4, member 4's class byte.
    list("cboClass_4")->setCurrentIndex(6);
    check("chkSpells_0")->setChecked(true);
    check("chkSpells_1")->setChecked(true);
    check("chkWarp")->setChecked(true);
    trigger("mnuFileSave");
    const QByteArray saved = readFile(path);
    QCOMPARE(at(saved, 7635, 1), QByteArray::fromHex("0c"));
    QByteArray spells0, spells1;
    // Checked spell boxes write 36 bytes: 2 to 37 for member 0 at 6231, 1 to 36 for member 1 at
    // 6421.
    for (int j = 0; j < 36; ++j) {
        spells0.append(char(j + 2));
        spells1.append(char(j + 1));
    }
    QCOMPARE(at(saved, 6231, 36), spells0);
    QCOMPARE(at(saved, 6421, 36), spells1);
    QCOMPARE(at(saved, 6611, 36), at(original, 6611, 36)); // member 2 not checked
    // ff is expected over 24 bytes from 5519 and at 5546, with the three bytes between kept.
    QCOMPARE(at(saved, 5519, 24), QByteArray(24, '\xff'));
    QCOMPARE(at(saved, 5543, 3), at(original, 5543, 3));
    QCOMPARE(at(saved, 5546, 1), QByteArray(1, '\xff'));
    // The boxes stay checked for the next save.
    QVERIFY(check("chkWarp")->isChecked());
}

void TestFileCommands::saveBeforeOpenDoesNothing()
{
    // With no file open, Save shows no message, sets no current file and creates nothing in the
    // folder.
    box("txtGP")->setText("5");
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(m_fixture.window->currentFile(), QString());
    QCOMPARE(QDir(m_fixture.folder->path()).entryList(QDir::Files), QStringList());
}

void TestFileCommands::cancelledOpenKeepsTheCurrentFile()
{
    const QString first = openFile(StateBytes().put(5790, QByteArray::fromHex("0a0000")).image);
    QCOMPARE(box("txtGP")->text(), "10");
    // An empty queued name makes Open act as cancelled, so the current file and the values it
    // loaded stay.
    Common::FileDialog::setNextFileName(QString());
    trigger("mnuFileOpen");
    QCOMPARE(m_fixture.window->currentFile(), first);
    QCOMPARE(box("txtGP")->text(), "10");
    box("txtGP")->setText("11");
    trigger("mnuFileSave");
    // The save still goes to the file opened first, with 11 written as 0b 00 00.
    QCOMPARE(at(readFile(first), 5790, 3), QByteArray::fromHex("0b0000"));
}

void TestFileCommands::saveShowsWhatTheFileHolds()
{
    openFile(StateBytes().put(7631, QByteArray::fromHex("07")).image);
    QCOMPARE(list("cboClass_0")->currentIndex(), -1);
    box("txtCName_5")->setText("ogre");
    box("txtCCName")->setText(QString::fromUtf8("ßab"));
    box("txtLevel_0")->setText("7.5");
    trigger("mnuFileSave");
    QCOMPARE(box("txtCName_5")->text(), "OGRE ");
    QCOMPARE(box("txtCCName")->text(), QString::fromUtf8("ßAB  "));
    QCOMPARE(box("txtLevel_0")->text(), "8");
    // A class byte that is no class loads as no entry, so it saves as 0.
    QCOMPARE(list("cboClass_0")->currentIndex(), 0);
}

void TestFileCommands::roundTripThroughTheWindow()
{
    // Values within every box's limit, names printable or not.
    QByteArray image = randomImage(kStateSize + 77, 21);
    for (const Codec::Field &f : Codec::stateFields()) {
        char *p = image.data() + f.offset;
        switch (f.encoding) {
        case Codec::Encoding::U8:
            p[0] = char(QRandomGenerator::global()->bounded(1, 99));
            break;
        case Codec::Encoding::U16:
            p[0] = char(QRandomGenerator::global()->bounded(1, 256));
            p[1] = char(QRandomGenerator::global()->bounded(0, 3));
            break;
        case Codec::Encoding::U24:
            p[0] = char(1);
            p[1] = char(QRandomGenerator::global()->bounded(0, 256));
            p[2] = char(QRandomGenerator::global()->bounded(0, 0x98));
            break;
        case Codec::Encoding::S32:
            p[3] = char(QRandomGenerator::global()->bounded(0, 0x3b));
            p[0] = char(1);
            break;
        case Codec::Encoding::Class:
            p[0] = char(QRandomGenerator::global()->bounded(0, 6));
            break;
        case Codec::Encoding::Text5:
            if (f.upperCase)
                memcpy(p, "A\x01\x81 Z", 5);
            break;
        }
    }
    const QString path = openFile(image);
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readFile(path), image);
}

void TestFileCommands::openAndSaveChangeOnlyListedBytes()
{
    QByteArray writable(kStateSize + 4096, '\0');
    for (const Codec::Field &f : Codec::stateFields())
        writable.replace(f.offset, f.width, QByteArray(f.width, '\1'));
    for (quint32 seed = 1; seed <= 3; ++seed) {
        const QByteArray original = randomImage(writable.size(), seed);
        const QString path = openFile(original, QStringLiteral("r%1.zs5").arg(seed));
        trigger("mnuFileSave");
        QCOMPARE(MessageBox::shownCount(), 0);
        const QByteArray saved = readFile(path);
        QCOMPARE(saved.size(), original.size());
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (writable[i] == '\0' && saved[i] != original[i])
                QFAIL(qPrintable(QStringLiteral("position %1 changed").arg(i + 1)));
        }
    }
}

void TestFileCommands::shortcutsDoWhatTheMenuDoes()
{
    // Key clicks reach the window's shortcuts only while it is active, so the test waits for that
    // before pressing Ctrl+O.
    QApplication::setActiveWindow(m_fixture.window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_fixture.window.get()));
    const QString path = stateFile(*m_fixture.folder, "k.zst", StateBytes().image);
    Common::FileDialog::setNextFileName(path);
    QTest::keyClick(m_fixture.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_fixture.window->currentFile(), path);
    QCOMPARE(box("txtGP")->text(), "0");
    box("txtGP")->setText("258");
    QTest::keyClick(m_fixture.window.get(), Qt::Key_S, Qt::ControlModifier);
    // 258 is 0x000102, written low byte first as 02 01 00.
    QCOMPARE(at(readFile(path), 5790, 3), QByteArray::fromHex("020100"));
}

void TestFileCommands::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // 130513 is kStateSize - 1, the length the "short" case writes.
    QTest::newRow("too short") << "short"
                               << "it holds 130513 bytes, and at least 130514 are needed";
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("folder") << "folder"
                            << "is a folder";
    QTest::newRow("no permission") << "unreadable"
                                   << "Could not open";
}

void TestFileCommands::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // A good file with gold 42 is open and an HP box edited to 5, so the checks can show a failed
    // open replaces neither.
    const QString good = openFile(StateBytes().put(5790, QByteArray::fromHex("2a0000")).image);
    box("txtHPL_0")->setText("5");

    // Only a path: the "missing" case creates nothing at it.
    QString bad = m_fixture.folder->filePath("bad.zst");
    if (kind == "short") {
        stateFile(*m_fixture.folder, "bad.zst", QByteArray(kStateSize - 1, '\x7f'));
    } else if (kind == "folder") {
        QVERIFY(QDir(m_fixture.folder->path()).mkdir("bad.zst"));
    } else if (kind == "unreadable") {
        stateFile(*m_fixture.folder, "bad.zst", QByteArray(kStateSize, '\x7f'));
        // Empty permissions take away read access to the file.
        QFile::setPermissions(bad, QFileDevice::Permissions());
    }
    {
        // AsOrdinaryUser is in scope only for the Open, so the checks after it run without it.
        AsOrdinaryUser user;
        Common::FileDialog::setNextFileName(bad);
        trigger("mnuFileOpen");
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY2(
        MessageBox::lastShown().text.contains(message), qPrintable(MessageBox::lastShown().text));
    // The message names the file by its native path.
    QVERIFY(MessageBox::lastShown().text.contains(QDir::toNativeSeparators(bad)));
    QCOMPARE(MessageBox::lastShown().title, "Could not open the saved state");
    QCOMPARE(m_fixture.window->currentFile(), good);
    QCOMPARE(box("txtGP")->text(), "42");
    QCOMPARE(box("txtHPL_0")->text(), "5");
    // A failed open neither creates nor removes the file.
    QCOMPARE(QFileInfo::exists(bad), kind != "missing");
}

void TestFileCommands::saveFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Typing -3 into member 0's level box; the message names the field and the range 0 to 255.
    QTest::newRow("value does not fit")
        << "value" << QString::fromUtf8("Level, Corwyn: −3 is not between 0 and 255");
    // "1e5" is 100000, more than the 65535 two bytes can hold.
    QTest::newRow("INT too large") << "int"
                                   << "INT (right), Orrin: 100000 is not between";
    // Ω has no byte to be written as in a name.
    QTest::newRow("name character without a byte")
        << "name" << QString::fromUtf8("Name, Feyl: the character “Ω”");
    QTest::newRow("vanished") << "vanished"
                              << "no longer exists";
    QTest::newRow("read-only") << "readonly"
                               << "read-only";
    QTest::newRow("shortened since open") << "shortened"
                                          << "is too short to be a saved state";
    QTest::newRow("folder in its place") << "folder"
                                         << "is a folder";
}

void TestFileCommands::saveFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Level byte 5 gives the level box a known value to compare with after the failure.
    const QByteArray original = StateBytes().put(6095, QByteArray::fromHex("05")).image;
    const QString path = openFile(original);
    box("txtGP")->setText("77");

    // Each kind breaks the save in one way: a value or name that cannot be written, a removed
    // file, read permission only (0x4444, no write bit), a file cut to 1000 bytes, or a folder in
    // the file's place.
    if (kind == "value")
        box("txtLevel_0")->setText("-3");
    else if (kind == "int")
        box("txtINTR_6")->setText("1e5");
    else if (kind == "name")
        box("txtName_3")->setText(QString::fromUtf8("Ωx"));
    else if (kind == "vanished")
        QVERIFY(QFile::remove(path));
    else if (kind == "readonly")
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x4444)));
    else if (kind == "shortened")
        QVERIFY(QFile::resize(path, 1000));
    else if (kind == "folder")
        QVERIFY(QFile::remove(path) && QDir(m_fixture.folder->path()).mkdir("a.zst"));
    // Whatever readFile gives now must be what it gives after the failed save.
    const QByteArray before = readFile(path);
    {
        AsOrdinaryUser user;
        trigger("mnuFileSave");
    }
    // Every kind shows exactly one message box.
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY2(
        MessageBox::lastShown().text.contains(message), qPrintable(MessageBox::lastShown().text));
    QCOMPARE(MessageBox::lastShown().title, "Could not save the saved state");
    // The failed save leaves the file as it was.
    QCOMPARE(readFile(path), before);
    if (kind == "vanished")
        QVERIFY(!QFileInfo::exists(path));
    // The window keeps what the user typed and stays usable.
    QCOMPARE(box("txtGP")->text(), "77");
    // Only the "value" case typed into the level box; the other cases still show the 5 that was
    // loaded.
    QCOMPARE(box("txtLevel_0")->text(), kind == "value" ? "-3" : "5");
    QCOMPARE(m_fixture.window->currentFile(), path);
}

void TestFileCommands::saveThatFailsPartWayKeepsTheFile_data()
{
    QTest::addColumn<qint64>("failAfter");
    // Same length as StateBytes' image, so the rows fail before the first byte, after one, at half
    // and one byte short of the end.
    const qint64 size = kStateSize + 512;
    QTest::newRow("no byte written") << qint64(0);
    QTest::newRow("one byte written") << qint64(1);
    QTest::newRow("half written") << size / 2;
    QTest::newRow("all but the last byte written") << size - 1;
}

void TestFileCommands::saveThatFailsPartWayKeepsTheFile()
{
    QFETCH(qint64, failAfter);
    const QByteArray original = StateBytes().put(5790, QByteArray::fromHex("0a0000")).image;
    const QString path = openFile(original);
    box("txtGP")->setText("4242");
    box("txtName_1")->setText("Vel");
    check("chkWarp")->setChecked(true);

    // The wrapper gives Save a FailDevice over its file that fails after failAfter bytes; the
    // empty wrapper set after the trigger lets the second save below write normally.
    Common::setWriteWrapper([failAfter](QIODevice &file) {
        return std::make_unique<TestSupport::FailDevice>(&file, failAfter);
    });
    trigger("mnuFileSave");
    Common::setWriteWrapper({});

    // The failure shows one message naming the file by its native path, with the device's error
    // text.
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown shown = MessageBox::lastShown();
    QCOMPARE(shown.title, "Could not save the saved state");
    QVERIFY2(shown.text.contains(QDir::toNativeSeparators(path)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains("No space left on the test device"), qPrintable(shown.text));
    // The file is unchanged whatever failAfter is, from no byte written to all but the last.
    QCOMPARE(readFile(path), original);
    // No temporary file is left; the backup made before the write holds the
    // file as it still is.
    QCOMPARE(QDir(m_fixture.folder->path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList {"a.zst", "a.zst.bak"}));
    // The .bak beside the file holds the original bytes.
    QCOMPARE(readFile(path + ".bak"), original);
    // The window keeps what was typed, and the next save writes it.
    QCOMPARE(box("txtGP")->text(), "4242");
    QCOMPARE(box("txtName_1")->text(), "Vel");
    QVERIFY(check("chkWarp")->isChecked());
    // The window keeps its file, so the next Save goes to the same path.
    QCOMPARE(m_fixture.window->currentFile(), path);
    trigger("mnuFileSave");
    // The count stays at 1, so the second save shows no message.
    QCOMPARE(MessageBox::shownCount(), 1);
    // 4242 is 0x001092, written as 92 10 00.
    QCOMPARE(at(readFile(path), 5790, 3), QByteArray::fromHex("921000"));
}

// Gold above the box's limit: the load's clamp changes the box's text, yet
// neither it nor a save counts as the user's edit.
void TestFileCommands::loadClampAndSaveAreNoEdits()
{
    // Same size as kStateSize + 64; 0-based index 5789 is gold's position 5790, and ff ff ff =
    // 16777215 is above the box's limit.
    QByteArray image = randomImage(130514 + 64, 5);
    image.replace(5789, 3, QByteArray::fromHex("ffffff"));
    openFile(image, QStringLiteral("slot.zst"));
    // Loading leaves no unsaved edits, even though the clamp changed the box's text.
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    TestSupport::typeInto(*m_fixture.window, QStringLiteral("txtGP"), QStringLiteral("4321"));
    QVERIFY(m_fixture.window->hasUnsavedEdits());
    // A typed edit shows in the title as the [*] placeholder after the caption.
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption() + QStringLiteral("[*]"));
    trigger("mnuFileSave");
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    QVERIFY(!m_fixture.window->isWindowModified());
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption());
    // Closing with nothing unsaved must show no message box.
    m_fixture.window->close();
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
