// The item lists built into the program: their line form, codes, lengths, the
// placeholder and padded lines, and how the fill categories divide them.

#include "item_editor/core/inventory.h"
#include "item_editor/core/item_lists.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace Inventory = Ombrith::Inventory;

using Inventory::ItemList;

// Registers ItemList so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Inventory::ItemList)

namespace {

// Reads the text before the first hyphen as a number, so "5-2 Coins" gives 5. Text that is not a
// number gives 0 by toInt.
int codeOf(const QString &line)
{
    return line.left(line.indexOf(QLatin1Char('-'))).toInt();
}

// Returns everything after the first hyphen, trailing blanks kept. A line without a hyphen gives
// the whole line, since indexOf returns -1 and mid starts at 0.
QString nameOf(const QString &line)
{
    return line.mid(line.indexOf(QLatin1Char('-')) + 1);
}

} // namespace

class TestItemLists : public QObject {
    Q_OBJECT

private slots:
    void lineForm_data();
    void lineForm();
    void textForm_data();
    void textForm();
    void placeholders();
    void paddedLines();
    void onlyPaddedLinesEndInBlanks_data();
    void onlyPaddedLinesEndInBlanks();
    void namesOccurringTwice_data();
    void namesOccurringTwice();
    void categoriesCoverEveryCode_data();
    void categoriesCoverEveryCode();
    void categoryTables_data();
    void categoryTables();
    void categoryNamesFitTheirCategory_data();
    void categoryNamesFitTheirCategory();
    void parseAcceptsEitherLineEnd_data();
    void parseAcceptsEitherLineEnd();
};

void TestItemLists::lineForm_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("longest");
    // List #1 has 255 lines, codes 1 to 255, and List #2 has 211 lines, codes 0 to 210.
    QTest::newRow("List #1") << ItemList::List1 << 255 << 1 << 17;
    QTest::newRow("List #2") << ItemList::List2 << 211 << 0 << 16;
}

// Code in decimal without leading zeros, a hyphen, and the name right after it; codes
// ascending without gaps; the longest line exactly as long as the window was designed for.
void TestItemLists::lineForm()
{
    QFETCH(ItemList, list);
    QFETCH(int, lines);
    QFETCH(int, firstCode);
    QFETCH(int, longest);

    const QStringList &items = Inventory::itemLines(list);
    QCOMPARE(items.size(), lines);
    // Zero alone or one to three digits with no leading zero, then a hyphen, then a name whose
    // first character is not a blank.
    static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]{0,2})-[^ ].*$"));
    qsizetype longestSeen = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &line = items.at(i);
        QVERIFY2(form.match(line).hasMatch(), qPrintable(line));
        // Line i must carry code firstCode + i, so any gap, repeat or swap in the order fails
        // here.
        QCOMPARE(codeOf(line), firstCode + static_cast<int>(i));
        for (const QChar c : line)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(line));
        longestSeen = std::max(longestSeen, line.size());
    }
    QCOMPARE(longestSeen, longest);
    // The range the window names for the list is the one its lines hold.
    const Inventory::CodeRange codes = Inventory::codeRange(list);
    QCOMPARE(codes.first, firstCode);
    QCOMPARE(codes.last, firstCode + lines - 1);
}

void TestItemLists::textForm_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::addColumn<int>("characters");
    // Each line adds 2 for CR LF. List #1 is 3427 characters of lines plus 510, and List #2 is
    // 2814 plus 422.
    QTest::newRow("List #1") << ItemList::List1 << 3937;
    QTest::newRow("List #2") << ItemList::List2 << 3236;
}

// Every line followed by CR LF, the last one included.
void TestItemLists::textForm()
{
    QFETCH(ItemList, list);
    QFETCH(int, characters);

    const QString text = Inventory::itemListText(Inventory::itemLines(list));
    QCOMPARE(text.size(), characters);
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    // Splitting on CR LF leaves one empty piece after the final line end, hence the + 1.
    QCOMPARE(text.split(QStringLiteral("\r\n")).size(), Inventory::itemLines(list).size() + 1);
    // Equal counts mean no LF stands without a CR before it and no CR stands alone.
    QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    QCOMPARE(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n")));
}

void TestItemLists::placeholders()
{
    const QStringList &items = Inventory::itemLines(ItemList::List2);
    // In List #2 a line's index equals its code, so at(198) is code 198.
    QCOMPARE(items.at(198), QStringLiteral("198-Key26"));
    QCOMPARE(items.at(199), QStringLiteral("199-Key27"));
    QCOMPARE(items.at(200), QStringLiteral("200-Key28"));
    QCOMPARE(items.at(201), QStringLiteral("201-Key29"));
    QCOMPARE(items.at(202), QStringLiteral("202-Key30"));
    QCOMPARE(items.constLast(), QStringLiteral("210-Last"));
}

// Codes 167 to 171 of List #2 carry trailing blanks up to 15 characters of line.
void TestItemLists::paddedLines()
{
    const QStringList &items = Inventory::itemLines(ItemList::List2);
    for (int code = 167; code <= 171; ++code) {
        // Each padded line is exactly 15 characters, ends in a blank, and still has a name after
        // the hyphen once trimmed.
        const QString &line = items.at(code);
        QCOMPARE(line.size(), 15);
        QVERIFY2(line.endsWith(QLatin1Char(' ')), qPrintable(line));
        QVERIFY2(!line.trimmed().endsWith(QLatin1Char('-')), qPrintable(line));
    }
}

void TestItemLists::onlyPaddedLinesEndInBlanks_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::newRow("List #1") << ItemList::List1;
    QTest::newRow("List #2") << ItemList::List2;
}

void TestItemLists::onlyPaddedLinesEndInBlanks()
{
    QFETCH(ItemList, list);
    const QStringList &items = Inventory::itemLines(list);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool padded = list == ItemList::List2 && i >= 167 && i <= 171;
        QCOMPARE(items.at(i).endsWith(QLatin1Char(' ')), padded);
    }
}

void TestItemLists::namesOccurringTwice_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::newRow("List #1") << ItemList::List1;
    QTest::newRow("List #2") << ItemList::List2;
}

// Some names stand under two codes; no name stands under more than two.
void TestItemLists::namesOccurringTwice()
{
    QFETCH(ItemList, list);
    QHash<QString, int> seen;
    for (const QString &line : Inventory::itemLines(list))
        ++seen[nameOf(line).trimmed()];
    int twice = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        QVERIFY2(it.value() <= 2, qPrintable(it.key()));
        if (it.value() == 2)
            ++twice;
    }
    // At least two names must occur twice, and the loop above has already checked that none occurs
    // three times.
    QVERIFY(twice >= 2);
}

void TestItemLists::categoriesCoverEveryCode_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::newRow("List #1") << ItemList::List1;
    QTest::newRow("List #2") << ItemList::List2;
}

// The categories follow one another and together take every code of their list once.
void TestItemLists::categoriesCoverEveryCode()
{
    QFETCH(ItemList, list);
    const QStringList &items = Inventory::itemLines(list);
    // The lambda is generic because the two category tables are separate objects that check
    // accepts as auto.
    const auto check = [&items](const auto &categories) {
        // The walk starts at the list's first code, 1 or 0, and each category must begin where the
        // previous one ended plus one.
        int next = codeOf(items.constFirst());
        for (const Inventory::Category &category : categories) {
            QCOMPARE(category.first, next);
            QVERIFY(category.last >= category.first);
            // A category can fill the table from slot 0 only if it has no more items than there
            // are slots.
            QVERIFY(category.last - category.first + 1 <= Inventory::kSlotCount);
            next = category.last + 1;
        }
        // The last category must end on the list's last code, so no code is left over at the end.
        QCOMPARE(next - 1, codeOf(items.constLast()));
    };
    if (list == ItemList::List1)
        check(Inventory::kList1Categories);
    else
        check(Inventory::kList2Categories);
}

void TestItemLists::categoryTables_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("items");

    // Builds a row named after the list and caption. The caption must match the table's string
    // exactly, so "&&" is part of it.
    const auto row = [](ItemList list, int option, const char *caption, int first, int items) {
        QTest::addRow("%s: %s", list == ItemList::List1 ? "List #1" : "List #2", caption)
            << list << option << QString::fromUtf8(caption) << first << items;
    };
    row(ItemList::List1, 0, "Consumables", 1, 27);
    row(ItemList::List1, 1, "Balls && Misc.", 28, 26);
    row(ItemList::List1, 2, "Swords", 54, 59);
    row(ItemList::List1, 3, "Axes", 113, 9);
    row(ItemList::List1, 4, "Rods", 122, 15);
    row(ItemList::List1, 5, "Whips", 137, 9);
    row(ItemList::List1, 6, "Spears", 146, 8);
    row(ItemList::List1, 7, "Tools", 154, 6);
    row(ItemList::List1, 8, "Bows", 160, 4);
    row(ItemList::List1, 9, "Armor", 164, 63);
    row(ItemList::List1, 10, "Shielding", 227, 29);
    row(ItemList::List2, 0, "Shielding", 0, 15);
    row(ItemList::List2, 1, "Helmets", 15, 52);
    row(ItemList::List2, 2, "Rings", 67, 38);
    row(ItemList::List2, 3, "Rocks", 105, 33);
    row(ItemList::List2, 4, "Misc. Items", 138, 35);
    row(ItemList::List2, 5, "Keys", 173, 19);
    row(ItemList::List2, 6, "Scenario", 192, 19);
}

void TestItemLists::categoryTables()
{
    QFETCH(ItemList, list);
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(int, first);
    QFETCH(int, items);

    // The option number is the index into that list's category table.
    const Inventory::Category category = list == ItemList::List1
        ? Inventory::kList1Categories.at(static_cast<std::size_t>(option))
        : Inventory::kList2Categories.at(static_cast<std::size_t>(option));
    QCOMPARE(QString::fromLatin1(category.caption), caption);
    QCOMPARE(category.first, first);
    // The item count is last - first + 1. For List #1 Armor that is 226 - 164 + 1 = 63.
    QCOMPARE(category.last - category.first + 1, items);
}

void TestItemLists::categoryNamesFitTheirCategory_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("word");
    QTest::newRow("List #1 axes") << ItemList::List1 << 113 << 121 << QStringLiteral("Axe");
    QTest::newRow("List #1 bows") << ItemList::List1 << 160 << 163 << QStringLiteral("Bow");
    QTest::newRow("List #1 balls") << ItemList::List1 << 28 << 37 << QStringLiteral("Ball");
    QTest::newRow("List #2 rings") << ItemList::List2 << 67 << 104 << QStringLiteral("Ring");
    QTest::newRow("List #2 keys") << ItemList::List2 << 173 << 191 << QStringLiteral("Key");
    QTest::newRow("List #2 placeholders") << ItemList::List2 << 198 << 202 << QStringLiteral("Key");
}

// A category's lines hold the items the category is named for: a line shifted by one code
// would show here.
void TestItemLists::categoryNamesFitTheirCategory()
{
    QFETCH(ItemList, list);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, word);
    const QStringList &items = Inventory::itemLines(list);
    // Subtracting the first code turns a code into an index: 1 for List #1 and 0 for List #2.
    const int offset = codeOf(items.constFirst());
    for (int code = first; code <= last; ++code) {
        const QString &line = items.at(code - offset);
        QVERIFY2(nameOf(line).contains(word), qPrintable(line));
    }
    // The lines just outside the range must not carry the word, so a category shifted by one code
    // fails. Each check is skipped at a list end.
    if (first - offset > 0)
        QVERIFY(!nameOf(items.at(first - offset - 1)).contains(word));
    if (last - offset + 1 < items.size())
        QVERIFY(!nameOf(items.at(last - offset + 1)).contains(word));
}

void TestItemLists::parseAcceptsEitherLineEnd_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("lines");
    const QStringList two {QStringLiteral("1-Herb"), QStringLiteral("2-Lens   ")};
    QTest::newRow("LF") << QByteArray("1-Herb\n2-Lens   \n") << two;
    QTest::newRow("CR LF") << QByteArray("1-Herb\r\n2-Lens   \r\n") << two;
    // The last line needs no line end, and its trailing blanks are kept.
    QTest::newRow("no end on the last line") << QByteArray("1-Herb\n2-Lens   ") << two;
    // Empty contents give no lines rather than one empty line.
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestItemLists::parseAcceptsEitherLineEnd()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, lines);
    QCOMPARE(Inventory::parseItemLines(contents), lines);
}

QTEST_GUILESS_MAIN(TestItemLists)
#include "tst_item_lists.moc"
