/*
 * Checks PartyWindow's guard on unsaved edits: a typed, chosen, checked or pressed edit followed
 * by Exit, Close or another Open, under each queued save choice. Saved states are built from
 * TestSupport::patternImage with a chosen gold byte, written to the fixture's folder and opened
 * through the File/Open action with the file dialog's next name queued. Common::MessageBox's hooks
 * queue the answer and count what is shown, so each test can tell whether the question came, how
 * it was worded, whether the file on disk changed and whether the window stayed.
 */
#include "common/test_support/party_support.h"
#include "party_editor/window/party_window.h"

#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/editor_main.h"
#include "common/widgets/unsaved_edits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Vessivar;
using TestSupport::readFile;
namespace MessageBox = Common::MessageBox;
using Choice = MessageBox::SaveChoice;
using TestSupport::Leave;

namespace {

constexpr qint64 kStateSize = 130514;
constexpr int kGoldPosition = 5790;

QByteArray stateWithGold(quint8 gold)
{
    // Puts the gold value in the first of the three bytes starting at index kGoldPosition - 1 and
    // zeros in the other two; gold 42 shows as "42" in txtGP, as fileOnTheCommandLine checks.
    QByteArray image = TestSupport::patternImage(kStateSize + 64);
    image.replace(kGoldPosition - 1, 3, QByteArray(1, char(gold)) + QByteArray(2, '\0'));
    return image;
}

// The edits a row can make; None is the row that makes no edit.
enum class Edit { None, TypedGold, ChosenClass, CheckedWarp, PressedSpells };

} // namespace

// Registers Edit with Qt's meta-type system, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Edit)

// Edits not yet saved, through the real window: the title's mark, and the
// question before Exit, closing or another Open would lose them.
class TestUnsavedEdits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leaving_data();
    void leaving();
    void nothingOpenEndsAtOnce();
    void loadClampAndSaveAreNoEdits();
    void failedSaveWhileClosingKeepsTheWindow_data();
    void failedSaveWhileClosingKeepsTheWindow();
    void fileOnTheCommandLine_data();
    void fileOnTheCommandLine();

private:
    void open(const QString &path);
    void makeEdit(Edit edit);
    void leave(Leave how, const QString &other);

    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestUnsavedEdits::initTestCase()
{
    TestSupport::WindowFixture<PartyWindow>::setUpTestCase();
}

void TestUnsavedEdits::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestUnsavedEdits::cleanup()
{
    m_fixture.tearDown();
}

void TestUnsavedEdits::open(const QString &path)
{
    // Queues the file name for the next file dialog and then triggers File/Open, so the open runs
    // through the menu's own path.
    Common::FileDialog::setNextFileName(path);
    m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
}

void TestUnsavedEdits::makeEdit(Edit edit)
{
    switch (edit) {
    case Edit::None:
        return;
    case Edit::TypedGold: {
        auto *gold = m_fixture.window->control<QLineEdit>(QStringLiteral("txtGP"));
        // Shows the control's panel before it is typed into or clicked.
        TestSupport::selectPanelOf(*m_fixture.window, gold);
        // Selects all the text so that the keys replace it.
        gold->selectAll();
        QTest::keyClicks(gold, QStringLiteral("4321"));
        return;
    }
    case Edit::ChosenClass: {
        auto *list = m_fixture.window->control<QComboBox>(QStringLiteral("cboClass_0"));
        TestSupport::selectPanelOf(*m_fixture.window, list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        return;
    }
    case Edit::CheckedWarp: {
        auto *warp = m_fixture.window->control<QCheckBox>(QStringLiteral("chkWarp"));
        TestSupport::selectPanelOf(*m_fixture.window, warp);
        QTest::mouseClick(warp, Qt::LeftButton);
        return;
    }
    case Edit::PressedSpells: {
        auto *spells = m_fixture.window->control<QPushButton>(QStringLiteral("chkSpells_0"));
        TestSupport::selectPanelOf(*m_fixture.window, spells);
        QTest::mouseClick(spells, Qt::LeftButton);
        return;
    }
    }
}

void TestUnsavedEdits::leave(Leave how, const QString &other)
{
    switch (how) {
    case Leave::Exit:
        m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileExit"))->trigger();
        return;
    case Leave::Close:
        m_fixture.window->close();
        return;
    case Leave::Open:
        // Opens the second file, so the question is about opening another saved state.
        open(other);
        return;
    }
}

void TestUnsavedEdits::leaving_data()
{
    // addLeavingRows makes the rows from these four named edits together with Edit::None.
    TestSupport::addLeavingRows<Edit>(
        {{"typed gold", Edit::TypedGold}, {"chosen class", Edit::ChosenClass},
            {"checked warp", Edit::CheckedWarp}, {"pressed spells", Edit::PressedSpells}},
        Edit::None);
}

void TestUnsavedEdits::leaving()
{
    QFETCH(Edit, edit);
    QFETCH(Leave, how);
    QFETCH(Choice, answer);
    // Two files: slot.zst with gold 42 is opened first, and other.zst with gold 77 serves the Open
    // rows.
    const QByteArray original = stateWithGold(42);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), original);
    const QString other = m_fixture.folder->create(QStringLiteral("other.zst"), stateWithGold(77));
    open(path);
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption());
    QVERIFY(!m_fixture.window->isWindowModified());

    makeEdit(edit);
    const bool edited = edit != Edit::None;
    QCOMPARE(m_fixture.window->hasUnsavedEdits(), edited);
    QCOMPARE(m_fixture.window->isWindowModified(), edited);
    const QString gold = m_fixture.window->control<QLineEdit>(QStringLiteral("txtGP"))->text();

    // Clears the record, so shownCount counts only what leaving shows.
    MessageBox::forgetShown();
    MessageBox::setNextSaveChoice(answer);
    leave(how, other);

    // With no edit nothing is asked: Open keeps the window, Exit and Close hide it, and the file
    // stays untouched.
    if (!edited) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(m_fixture.window->isVisible(), how == Leave::Open);
        QCOMPARE(readFile(path), original);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown asked = MessageBox::lastShown();
    QCOMPARE(asked.title, Common::UnsavedEdits::questionTitle());
    QCOMPARE(asked.text,
        how == Leave::Open
            ? QStringLiteral("Save the changes to “slot.zst” before opening another saved state?")
            : QStringLiteral("Save the changes to “slot.zst” before closing?"));

    // Only Save writes the file; any other answer leaves its bytes as they were created.
    const bool written = answer == Choice::Save;
    QCOMPARE(readFile(path) != original, written);
    // After typing 4321, the three gold bytes on disk must be e1 10 00.
    if (edit == Edit::TypedGold && written)
        QCOMPARE(readFile(path).mid(kGoldPosition - 1, 3), QByteArray::fromHex("e11000"));
    // The window stays on Cancel, and also on Open whatever the answer, because Open loads the
    // next file into the same window.
    const bool stays = answer == Choice::Cancel || how == Leave::Open;
    QCOMPARE(m_fixture.window->isVisible(), stays);
    if (answer == Choice::Cancel) {
        // Every value is still there, still unsaved, and the file is still current.
        QCOMPARE(m_fixture.window->control<QLineEdit>(QStringLiteral("txtGP"))->text(), gold);
        QVERIFY(m_fixture.window->hasUnsavedEdits());
        QCOMPARE(m_fixture.window->currentFile(), path);
    } else if (how == Leave::Open) {
        QCOMPARE(m_fixture.window->currentFile(), other);
        QCOMPARE(m_fixture.window->control<QLineEdit>(QStringLiteral("txtGP"))->text(), "77");
        QVERIFY(!m_fixture.window->hasUnsavedEdits());
        QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption());
    }
}

void TestUnsavedEdits::nothingOpenEndsAtOnce()
{
    // With no file open, typing gold counts as no edit: the title has no mark and Exit closes
    // without a question.
    makeEdit(Edit::TypedGold);
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption());
    m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileExit"))->trigger();
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(!m_fixture.window->isVisible());
}

void TestUnsavedEdits::loadClampAndSaveAreNoEdits()
{
    // Gold above the box's limit: the load's clamp changes the box's text.
    QByteArray image = stateWithGold(0);
    image.replace(kGoldPosition - 1, 3, QByteArray::fromHex("ffffff"));
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), image);
    open(path);
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    makeEdit(Edit::TypedGold);
    QVERIFY(m_fixture.window->hasUnsavedEdits());
    // The edit adds the "[*]" placeholder to the title; Save removes it, and close then asks
    // nothing.
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption() + QStringLiteral("[*]"));
    m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    QVERIFY(!m_fixture.window->isWindowModified());
    QCOMPARE(m_fixture.window->windowTitle(), PartyWindow::caption());
    m_fixture.window->close();
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestUnsavedEdits::failedSaveWhileClosingKeepsTheWindow_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("a value Save refuses") << "value";
    QTest::newRow("the file is gone") << "gone";
}

void TestUnsavedEdits::failedSaveWhileClosingKeepsTheWindow()
{
    QFETCH(QString, failure);
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zst"), stateWithGold(42));
    open(path);
    auto *level = m_fixture.window->control<QLineEdit>(QStringLiteral("txtLevel_0"));
    TestSupport::selectPanelOf(*m_fixture.window, level);
    level->selectAll();
    // The "value" row types -3, which Save refuses; the "gone" row types a valid 7 and deletes the
    // file so that writing fails.
    QTest::keyClicks(level, failure == "value" ? QStringLiteral("-3") : QStringLiteral("7"));
    if (failure == "gone")
        QVERIFY(QFile::remove(path));

    MessageBox::forgetShown();
    MessageBox::setNextSaveChoice(Choice::Save);
    m_fixture.window->findChild<QAction *>(QStringLiteral("mnuFileExit"))->trigger();
    QCOMPARE(MessageBox::shownCount(), 2); // the question, then why Save failed
    QCOMPARE(MessageBox::lastShown().title, "Could not save the saved state");
    // A failed Save cancels the exit: the window stays and the edits remain unsaved.
    QVERIFY(m_fixture.window->isVisible());
    QVERIFY(m_fixture.window->hasUnsavedEdits());
}

void TestUnsavedEdits::fileOnTheCommandLine_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("a saved state") << true;
    QTest::newRow("a file too short") << false;
}

// A file named on the command line opens once the window shows, as File/Open
// would: its values, or its refusal over an empty window.
void TestUnsavedEdits::fileOnTheCommandLine()
{
    QFETCH(bool, good);
    // The bad row is 100 zero bytes, too short for a saved state.
    const QString path = m_fixture.folder->create(
        QStringLiteral("slot.zst"), good ? stateWithGold(42) : QByteArray(100, '\0'));
    Common::openAtStart(*m_fixture.window, path);
    // openAtStart opens the file only once the window shows, so the test waits until either a
    // message box appears or a file becomes current.
    QTRY_VERIFY(MessageBox::shownCount() > 0 || !m_fixture.window->currentFile().isEmpty());
    auto *gold = m_fixture.window->control<QLineEdit>(QStringLiteral("txtGP"));
    if (good) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(gold->text(), "42");
        QCOMPARE(m_fixture.window->currentFile(), path);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, "Could not open the saved state");
    QVERIFY(MessageBox::lastShown().text.contains("too short"));
    // A refused file leaves the box empty and no file current.
    QCOMPARE(gold->text(), QString());
    QVERIFY(m_fixture.window->currentFile().isEmpty());
}

QTEST_MAIN(TestUnsavedEdits)
#include "tst_unsaved_edits.moc"
