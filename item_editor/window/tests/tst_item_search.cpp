// The item search of the "First 16 Slots" tab, driven through its text box and buttons:
// which list a text occurs in, how Next walks on, and the one position both lists share.

#include "tests/support/item_window_support.h"
#include "common/test_support/window_fixture.h"
#include "item_editor/core/item_lists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace Inventory = Ombrith::Inventory;

using Ombrith::ItemWindow;
using namespace TestSupport;

namespace {

struct Step {
    char button;   // 'F' for "Find it", 'N' for "Next"
    QString label; // lblItem afterwards
    int position;  // FoundPos afterwards
};

const QString kIn1 = QStringLiteral("Found in List #1");
const QString kIn2 = QStringLiteral("Found in List #2");
const QString kNowhere = QStringLiteral("Not Found!");

// Where the line of `code` starts in the text form of a list (CR LF after every line).
int lineStart(Inventory::ItemList list, int code)
{
    const QStringList &lines = Inventory::itemLines(list);
    const int firstCode = list == Inventory::ItemList::List1 ? 1 : 0;
    int position = 1;
    for (int i = 0; i < code - firstCode; ++i)
        position += static_cast<int>(lines.at(i).size()) + 2;
    return position;
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestItemSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void search_data();
    void search();
    void caseDoesNotMatter_data();
    void caseDoesNotMatter();
    void newTextContinuesFromTheOldPosition();
    void notFoundStartsNextFromTheTop();
    void searchChangesNothingElse();

private:
    void type(const QString &text);
    void press(char button);

    TestSupport::WindowFixture<ItemWindow> m_fixture;
    QLineEdit *m_find = nullptr;
    QLabel *m_result = nullptr;
};

void TestItemSearch::initTestCase()
{
    TestSupport::WindowFixture<ItemWindow>::setUpTestCase();
}

void TestItemSearch::init()
{
    QVERIFY(m_fixture.setUp());
    m_find = child<QLineEdit>(*m_fixture.window, QStringLiteral("txtFind"));
    m_result = child<QLabel>(*m_fixture.window, QStringLiteral("lblItem"));
    QCOMPARE(m_fixture.window->foundPos(), 0);
    QCOMPARE(m_result->text(), QString());
}

void TestItemSearch::cleanup()
{
    m_fixture.window.reset();
    QCOMPARE(Common::MessageBox::shownCount(), 0);
}

void TestItemSearch::type(const QString &text)
{
    m_find->selectAll();
    QTest::keyClick(m_find, Qt::Key_Delete);
    QTest::keyClicks(m_find, text);
    QCOMPARE(m_find->text(), text);
}

void TestItemSearch::press(char button)
{
    click(*m_fixture.window, button == 'F' ? QStringLiteral("cmdFind") : QStringLiteral("cmdNext"));
}

void TestItemSearch::search_data()
{
    using Inventory::ItemList;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Step>>("steps");

    // "Ruby" stands twice in List #1 (codes 209 and 253) and first in List #2 at code 42;
    // after that hit Next looks in List #1 from position 667 and finds code 209 again.
    const int ruby1 = lineStart(ItemList::List1, 209) + 4;
    const int ruby2 = lineStart(ItemList::List1, 253) + 4;
    const int ruby3 = lineStart(ItemList::List2, 42) + 3;
    QTest::newRow("in both lists")
        << QStringLiteral("ruby")
        << QList<Step> {{'F', kIn1, ruby1}, {'N', kIn1, ruby2}, {'N', kIn2, ruby3},
               {'N', kIn1, ruby1}, {'N', kIn1, ruby2}, {'N', kIn2, ruby3}};

    const int tiara = lineStart(ItemList::List2, 40) + 10; // 40-Silver Tiara
    QTest::newRow("only in List #2") << QStringLiteral(
        "Tiara") << QList<Step> {{'F', kIn2, tiara}, {'N', kIn2, tiara}, {'N', kIn2, tiara}};

    QTest::newRow("in neither list") << QStringLiteral(
        "Quenlow") << QList<Step> {{'F', kNowhere, 0}, {'N', kNowhere, 0}, {'F', kNowhere, 0}};

    // Found at the position searched from, so every Next moves on by one.
    QTest::newRow("empty text") << QString()
                                << QList<Step> {{'F', kIn1, 1}, {'N', kIn1, 2}, {'N', kIn1, 3},
                                       {'F', kIn1, 1}};

    QTest::newRow("a code with its hyphen finds that line")
        << QStringLiteral("17-")
        << QList<Step> {{'F', kIn1, lineStart(ItemList::List1, 17)},
               {'N', kIn1, lineStart(ItemList::List1, 117) + 1},
               {'N', kIn1, lineStart(ItemList::List1, 217) + 1},
               {'N', kIn2, lineStart(ItemList::List2, 17)}};

    QTest::newRow("the last code of List #1, then nothing further")
        << QStringLiteral("255-")
        << QList<Step> {{'F', kIn1, lineStart(ItemList::List1, 255)}, {'N', kNowhere, 0},
               {'N', kIn1, lineStart(ItemList::List1, 255)}};

    QTest::newRow("code 0 of List #2")
        << QStringLiteral("0-Leaf") << QList<Step> {{'F', kIn2, 1}, {'N', kIn2, 1}};

    // The blanks that pad a line belong to it.
    QTest::newRow("a padded name with its blanks") << QStringLiteral(
        "Idol       ") << QList<Step> {{'F', kIn2, lineStart(ItemList::List2, 169) + 4}};

    QTest::newRow("a name under two codes of List #2")
        << QStringLiteral("gate key")
        << QList<Step> {{'F', kIn2, lineStart(ItemList::List2, 179) + 4},
               {'N', kIn2, lineStart(ItemList::List2, 179) + 4}};
}

void TestItemSearch::search()
{
    QFETCH(QString, text);
    QFETCH(QList<Step>, steps);

    type(text);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        press(step.button);
        QVERIFY2(m_result->text() == step.label,
            qPrintable(QStringLiteral("step %1: %2").arg(i).arg(m_result->text())));
        QVERIFY2(m_fixture.window->foundPos() == step.position,
            qPrintable(QStringLiteral("step %1: position %2, expected %3")
                           .arg(i)
                           .arg(m_fixture.window->foundPos())
                           .arg(step.position)));
    }
}

void TestItemSearch::caseDoesNotMatter_data()
{
    QTest::addColumn<QString>("lower");
    QTest::newRow("item in List #1") << QStringLiteral("mirror shield");
    QTest::newRow("item in List #2") << QStringLiteral("key27");
    QTest::newRow("nowhere") << QStringLiteral("mirrat");
}

void TestItemSearch::caseDoesNotMatter()
{
    QFETCH(QString, lower);
    QList<QPair<QString, int>> results;
    for (const QString &text : {lower, lower.toUpper()}) {
        type(text);
        press('F');
        results.append({m_result->text(), m_fixture.window->foundPos()});
        press('N');
        results.append({m_result->text(), m_fixture.window->foundPos()});
    }
    QCOMPARE(results.mid(2), results.mid(0, 2));
}

// A new text does not reset the position: Next goes on from the old hit.
void TestItemSearch::newTextContinuesFromTheOldPosition()
{
    type(QStringLiteral("armor"));
    press('F');
    QCOMPARE(m_fixture.window->foundPos(),
        lineStart(Inventory::ItemList::List1, 175) + 9); // 175-Iron Armor
    // "Healroot" stands before that position in List #1 only.
    type(QStringLiteral("healroot"));
    press('N');
    QCOMPARE(m_result->text(), kNowhere);
    QCOMPARE(m_fixture.window->foundPos(), 0);
    press('N');
    QCOMPARE(m_result->text(), kIn1);
    QCOMPARE(m_fixture.window->foundPos(), 3);
}

// After "Not Found!" the position is 0, so Next searches both lists from their start.
void TestItemSearch::notFoundStartsNextFromTheTop()
{
    type(QStringLiteral("ruby"));
    press('F');
    press('N');
    QVERIFY(m_fixture.window->foundPos() > 3000);
    type(QStringLiteral("no such thing"));
    press('F');
    QCOMPARE(m_result->text(), kNowhere);
    QCOMPARE(m_fixture.window->foundPos(), 0);
    type(QStringLiteral("iron ball"));
    press('N');
    QCOMPARE(m_result->text(), kIn1);
    QCOMPARE(m_fixture.window->foundPos(), lineStart(Inventory::ItemList::List1, 28) + 3);
}

// The search only sets its label: no box, tab or fill mode changes.
void TestItemSearch::searchChangesNothingElse()
{
    type(QStringLiteral("sword"));
    press('F');
    press('N');
    QVERIFY(m_fixture.window->useFirst16());
    QCOMPARE(m_fixture.window->fillMode(), Inventory::FillMode::None);
    for (int k = 0; k < 16; ++k)
        QCOMPARE(child<QComboBox>(*m_fixture.window, QStringLiteral("cboItems_%1").arg(k))
                     ->currentIndex(),
            -1);
    QCOMPARE(child<QLabel>(*m_fixture.window, QStringLiteral("lblSel"))->text(),
        QStringLiteral("Selected:"));
}

QTEST_MAIN(TestItemSearch)
#include "tst_item_search.moc"
