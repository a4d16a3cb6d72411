// Choices not yet saved, through the real window: the title's mark, and the question
// before Exit, closing or another Open would lose them; a file named on the command line.

#include "common/test_support/item_window_support.h"
#include "common/test_support/window_fixture.h"
#include "common/test_support/window_test_support.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/editor_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace TestSupport;
using Ombrith::ItemWindow;
namespace MessageBox = Common::MessageBox;
using Choice = MessageBox::SaveChoice;
using TestSupport::Leave;

namespace {

// The window's title while nothing is unsaved; with unsaved edits the test expects "[*]" after it,
// the placeholder where Qt draws its modified mark.
const QString kTitle = QStringLiteral("Tarnveil Item Editor v1.0");

// The edits makeEdit can make. None makes no edit and gives the rows where nothing is unsaved;
// each of the others goes through a different kind of control: an item box, a fill option, or a
// frame's bare area.
enum class Edit { None, ChosenItem, ChosenOption, ClickedFrame };

} // namespace

// Registering Edit lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Edit)

class TestUnsavedEdits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leaving_data();
    void leaving();
    void nothingOpenEndsAtOnce();
    void fileOnTheCommandLine_data();
    void fileOnTheCommandLine();

private:
    void makeEdit(Edit edit);

    TestSupport::WindowFixture<ItemWindow> m_fixture;
};

void TestUnsavedEdits::initTestCase()
{
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

void TestUnsavedEdits::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestUnsavedEdits::cleanup()
{
    m_fixture.tearDown();
}

// Makes the edit the way a user would, with keys and mouse clicks, so it passes through the same
// signals that the window watches.
void TestUnsavedEdits::makeEdit(Edit edit)
{
    switch (edit) {
    case Edit::None:
        return;
    case Edit::ChosenItem: {
        // The Down key moves the box's choice only while the box has focus, so focus is given
        // first.
        auto *box = child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_3"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        return;
    }
    case Edit::ChosenOption:
        // The fill options and frames are on the second tab, so that tab is clicked before them.
        clickTab(*m_fixture.window, 1);
        click(*m_fixture.window, QStringLiteral("optCombo_2"));
        return;
    case Edit::ClickedFrame:
        clickTab(*m_fixture.window, 1);
        // clickFrame presses near the frame's bottom-right corner, where no option lies. The
        // window's event filter counts that press as choosing the frame's mode.
        clickFrame(*m_fixture.window, QStringLiteral("Frame2"));
        return;
    }
}

void TestUnsavedEdits::leaving_data()
{
    // The three edits become rows, with Edit::None as the unedited case. Each row also gives a way
    // of leaving (how) and the preset answer to the save question.
    TestSupport::addLeavingRows<Edit>(
        {{"chosen item", Edit::ChosenItem}, {"chosen option", Edit::ChosenOption},
            {"clicked frame", Edit::ClickedFrame}},
        Edit::None);
}

void TestUnsavedEdits::leaving()
{
    QFETCH(Edit, edit);
    QFETCH(Leave, how);
    QFETCH(Choice, answer);
    const QByteArray original = patternImage();
    const QString path = m_fixture.folder->create(QStringLiteral("slot.zs1"), original);
    // The second file is only used when the way of leaving is Open.
    const QString other = m_fixture.folder->create(QStringLiteral("other.zs1"), patternImage());
    open(*m_fixture.window, path);
    QCOMPARE(m_fixture.window->currentFile(), path);

    makeEdit(edit);
    const bool edited = edit != Edit::None;
    QCOMPARE(m_fixture.window->hasUnsavedEdits(), edited);
    QCOMPARE(m_fixture.window->windowTitle(), edited ? kTitle + QStringLiteral("[*]") : kTitle);
    // The box's choice is kept to show later that leaving, even when cancelled, does not reset the
    // boxes.
    const int item
        = child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_3"))->currentIndex();

    // Earlier dialogs are forgotten and the answer to the coming save question is preset, so the
    // checks below see only what leaving showed.
    MessageBox::forgetShown();
    MessageBox::setNextSaveChoice(answer);
    switch (how) {
    case Leave::Exit:
        trigger(*m_fixture.window, "mnuFileExit");
        break;
    case Leave::Close:
        m_fixture.window->close();
        break;
    case Leave::Open:
        open(*m_fixture.window, other);
        break;
    }

    // With nothing unsaved, no question is asked: Exit and Close hide the window at once, and Open
    // keeps it.
    if (!edited) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(m_fixture.window->isVisible(), how == Leave::Open);
        QCOMPARE(readFile(path), original);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().text,
        how == Leave::Open
            ? QStringLiteral("Save the changes to “slot.zs1” before opening another saved state?")
            : QStringLiteral("Save the changes to “slot.zs1” before closing?"));
    // A chosen item writes its slot; a chosen fill mode, off the first tab, its fill.
    QCOMPARE(readFile(path) != original, answer == Choice::Save);
    // The window stays only when the question was cancelled or the leaving was an Open.
    QCOMPARE(m_fixture.window->isVisible(), answer == Choice::Cancel || how == Leave::Open);
    QCOMPARE(
        child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_3"))->currentIndex(), item);
    // A cancelled Open keeps the first file; any other answer to an Open moves to the other file.
    QCOMPARE(m_fixture.window->currentFile(),
        answer != Choice::Cancel && how == Leave::Open ? other : path);
    // Cancelled, the choices are still unsaved; saved, or left for another file, they are not.
    if (answer == Choice::Cancel || answer == Choice::Save || how == Leave::Open)
        QCOMPARE(m_fixture.window->hasUnsavedEdits(), answer == Choice::Cancel);
}

// With no file open, a changed box is not counted as an unsaved edit, so Exit closes without
// asking.
void TestUnsavedEdits::nothingOpenEndsAtOnce()
{
    makeEdit(Edit::ChosenItem);
    QVERIFY(!m_fixture.window->hasUnsavedEdits());
    trigger(*m_fixture.window, "mnuFileExit");
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(!m_fixture.window->isVisible());
}

void TestUnsavedEdits::fileOnTheCommandLine_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("a saved state") << true;
    QTest::newRow("a folder") << false;
}

void TestUnsavedEdits::fileOnTheCommandLine()
{
    QFETCH(bool, good);
    // The bad case is a folder given a state file's name.
    const QString path = good ? m_fixture.folder->create(QStringLiteral("slot.zs1"), patternImage())
                              : m_fixture.folder->folder(QStringLiteral("saves.zs1"));
    Common::openAtStart(*m_fixture.window, path);
    // The file named at start may be opened after this call returns, so the test waits for either
    // an opened file or a dialog.
    QTRY_VERIFY(MessageBox::shownCount() > 0 || !m_fixture.window->currentFile().isEmpty());
    if (good) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(m_fixture.window->currentFile(), path);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastShown().title, "Could not open the saved state");
    QVERIFY(MessageBox::lastShown().text.contains("is a folder"));
    QVERIFY(m_fixture.window->currentFile().isEmpty());
}

QTEST_MAIN(TestUnsavedEdits)
#include "tst_unsaved_edits.moc"
