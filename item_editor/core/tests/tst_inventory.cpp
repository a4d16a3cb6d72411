// The inventory module: the slot table written into an image of the file, and the file
// commands around it (open check, read once, write back in one step, and every failure).

#include "common/core/state_file.h"
#include "common/words/failure_words.h"
#include "item_editor/core/inventory.h"
#include "item_editor/core/item_lists.h"
#include "tests/support/item_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cmath>
#include <optional>
#include <set>

namespace Inventory = Ombrith::Inventory;

using namespace TestSupport;
using Inventory::FillMode;
using Inventory::InventoryRequest;
using Inventory::ItemList;

namespace {

using Slots = QList<QPair<int, int>>; // the (code, list byte) pairs expected from slot 0 on

// A box showing the list line with the given index (-1: no entry chosen).
Inventory::BoxChoice box(ItemList list, int index)
{
    // A negative index gives the default choice, which the tests treat as a box with no entry.
    if (index < 0)
        return {};
    return {Inventory::itemLines(list).at(index), index};
}

// Indexes the list does not reach count as -1. In the expected slots, boxes 0 to 7 draw from List
// #1 and boxes 8 to 15 from List #2, so {254, -1, -1, -1, -1, -1, -1, -1, 0} chooses the last List
// #1 line and the first List #2 line.
InventoryRequest boxesOnly(const QList<int> &indexes)
{
    InventoryRequest request;
    for (int k = 0; k < Inventory::kBoxCount; ++k) {
        const ItemList list = k < Inventory::kFirstList2Box ? ItemList::List1 : ItemList::List2;
        request.boxes[static_cast<std::size_t>(k)] = box(list, indexes.value(k, -1));
    }
    return request;
}

// Draws the given values one after the other, round and round.
Inventory::UniformDraw drawing(QList<float> values)
{
    // The lambda is mutable so its own counter advances with each call. The index wraps modulo the
    // list size, so a one-value list returns that value every time, and drawing({0.2, 0.7})
    // returns 0.2, 0.7, 0.2 and so on.
    return [values, next = qsizetype(0)]() mutable {
        const float r = values.at(next % values.size());
        ++next;
        return r;
    };
}

} // namespace

// Each slot named X_data fills the rows that slot X then runs once per row.
class TestInventory : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void leadingCode_data();
    void leadingCode();

    void firstSixteen_data();
    void firstSixteen();
    void combination_data();
    void combination();
    void fillsNeedTheirTab_data();
    void fillsNeedTheirTab();
    void randomCodes_data();
    void randomCodes();
    void randomReplacesTheBoxes();
    void randomDefaultGenerator_data();
    void randomDefaultGenerator();

    void writeImageStopsOnFailure_data();
    void writeImageStopsOnFailure();

    void openChecksWithoutReading();
    void openFailures_data();
    void openFailures();
    void saveWritesOnlyTheTable();
    void saveKeepsPermissions();
    void saveWithNothingToChangeLeavesTheFileAlone();
    void saveFailures_data();
    void saveFailures();
    void sizeBound_data();
    void sizeBound();
    void readOnlyFileIsReportedNotReplaced();
    void readOnlyFolderWritesInPlace();
    void writeFailureLeavesTheFile_data();
    void writeFailureLeavesTheFile();
};

// Runs after every test function. It puts back the default draw and write path so that a stub set
// by one test never reaches the next.
void TestInventory::cleanup()
{
    Inventory::setUniformDraw({});
    Common::setWriteWrapper({});
}

void TestInventory::leadingCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("one digit") << QStringLiteral("7-Antivenom") << 7;
    QTest::newRow("two digits") << QStringLiteral("12-Lucky Clover") << 12;
    QTest::newRow("three digits") << QStringLiteral("210-Last") << 210;
    QTest::newRow("highest") << QStringLiteral("255-Hero Shield") << 255;
    QTest::newRow("zero") << QStringLiteral("0-Leaf Shield") << 0;
    QTest::newRow("empty text") << QString() << 0;
    // Only the first three characters are read, so "1234" gives 123. For "5-2 Coins" the hyphen
    // stops the code at 5.
    QTest::newRow("only the first three characters") << QStringLiteral("1234") << 123;
    QTest::newRow("digits in the name are not the code") << QStringLiteral("5-2 Coins") << 5;
}

void TestInventory::leadingCode()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(Inventory::leadingCode(text), code);
}

void TestInventory::firstSixteen_data()
{
    QTest::addColumn<QList<int>>("indexes"); // list index per box, -1 for no entry
    QTest::addColumn<Slots>("expected");     // slots 0 to 15

    QTest::newRow("no box chosen empties slots 0 to 15") << QList<int> {} << Slots(16, {0, 0});

    Slots ends(16, {0, 0});
    // List #1 starts at code 1, so index 254 is code 255. List #2 starts at code 0, so index 0 is
    // code 0. The second number of each pair is the list byte: 196 for List #1 and 197 for List
    // #2.
    ends[0] = {255, 196};
    ends[8] = {0, 197};
    QTest::newRow("code 255 of List #1 and code 0 of List #2")
        << QList<int> {254, -1, -1, -1, -1, -1, -1, -1, 0} << ends;

    Slots all;
    QList<int> indexes;
    for (int k = 0; k < 8; ++k) {
        // In List #1 a code is its index plus one. For k = 7 the index is 216 and the code is 217.
        indexes << k * 30 + 6;
        all << qMakePair(k * 30 + 7, 196);
    }
    for (int k = 0; k < 8; ++k) {
        // In List #2 code and index are equal. For k = 7 both are 206, which stays within code
        // 210.
        indexes << k * 29 + 3;
        all << qMakePair(k * 29 + 3, 197);
    }
    QTest::newRow("every box chosen") << indexes << all;

    Slots padded(16, {0, 0});
    // Index 170 is one of the lines padded with trailing blanks, and 210 is the last line. Their
    // codes still come through intact.
    padded[9] = {170, 197};
    padded[15] = {210, 197};
    QTest::newRow("a padded line and the last line")
        << QList<int> {-1, -1, -1, -1, -1, -1, -1, -1, -1, 170, -1, -1, -1, -1, -1, 210} << padded;
}

// The sixteen boxes go to slots 0 to 15; nothing else of the image changes.
void TestInventory::firstSixteen()
{
    QFETCH(QList<int>, indexes);
    QFETCH(Slots, expected);

    const QByteArray before = patternImage();
    QByteArray image = before;
    Inventory::applyInventory(image, boxesOnly(indexes));

    for (int slot = 0; slot < 16; ++slot)
        QCOMPARE(slotOf(image, slot), expected.at(slot));
    // The test treats the 32 bytes from kSlotTableOffset as the home of slots 0 to 15. Every byte
    // from there to the end of the image must be unchanged, as must every byte before the table.
    QCOMPARE(
        image.mid(Inventory::kSlotTableOffset + 32), before.mid(Inventory::kSlotTableOffset + 32));
    QCOMPARE(image.left(Inventory::kSlotTableOffset), before.left(Inventory::kSlotTableOffset));
}

void TestInventory::combination_data()
{
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("listByte");

    // Option 2 of List #1 covers codes 54 to 112, which is 59 items.
    QTest::newRow("List #1 Swords") << FillMode::Combo1 << 2 << 54 << 59 << 196;
    QTest::newRow("List #1 Consumables") << FillMode::Combo1 << 0 << 1 << 27 << 196;
    // 227 + 29 - 1 = 255, so this row ends on the list's last code.
    QTest::newRow("List #1 Shielding, up to code 255")
        << FillMode::Combo1 << 10 << 227 << 29 << 196;
    QTest::newRow("List #2 Shielding, from code 0") << FillMode::Combo2 << 0 << 0 << 15 << 197;
    QTest::newRow("List #2 Scenario, up to code 210") << FillMode::Combo2 << 6 << 192 << 19 << 197;
    // With no option the whole table is emptied, so items is 0 and firstCode is never used.
    QTest::newRow("List #1 frame, no option chosen") << FillMode::Combo1 << -1 << 0 << 0 << 0;
    QTest::newRow("List #2 frame, no option chosen") << FillMode::Combo2 << -1 << 0 << 0 << 0;
}

// A category fills the table from slot 0; everything after it is emptied.
void TestInventory::combination()
{
    QFETCH(FillMode, mode);
    QFETCH(int, option);
    QFETCH(int, firstCode);
    QFETCH(int, items);
    QFETCH(int, listByte);

    // The boxes are chosen but the tab is off. The expected slots show they are ignored, and the
    // rows with no option expect every slot empty.
    InventoryRequest request = boxesOnly({3, 4, 5});
    request.useFirst16 = false;
    request.mode = mode;
    // The other list's option is chosen as well: only the mode's own group counts.
    request.combo1Option = mode == FillMode::Combo1 ? option : 9;
    request.combo2Option = mode == FillMode::Combo2 ? option : 3;
    request.randomOption = 0;

    const QByteArray before = patternImage();
    QByteArray image = before;
    Inventory::applyInventory(image, request);

    // Slots below items hold consecutive codes. For Swords, slot 0 is 54, slot 58 is 112 and slot
    // 59 is empty.
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
        const auto expected
            = slot < items ? qMakePair(firstCode + slot, listByte) : qMakePair(0, 0);
        QCOMPARE(slotOf(image, slot), expected);
    }
    QCOMPARE(outsideTable(image), outsideTable(before));
}

void TestInventory::fillsNeedTheirTab_data()
{
    QTest::addColumn<FillMode>("mode");
    QTest::newRow("combination of List #1") << FillMode::Combo1;
    QTest::newRow("combination of List #2") << FillMode::Combo2;
    QTest::newRow("no mode") << FillMode::None;
}

// With the "First 16 Slots" tab in place a combination mode writes nothing beyond the
// sixteen boxes; off that tab, no mode at all changes nothing.
void TestInventory::fillsNeedTheirTab()
{
    QFETCH(FillMode, mode);
    const QByteArray before = patternImage();

    // useFirst16 is left at its default, which these checks take as the First 16 Slots tab. Box 0
    // gives code 1, box 1 stays empty and box 2 gives code 3.
    InventoryRequest request = boxesOnly({0, -1, 2});
    request.mode = mode;
    request.combo1Option = 2;
    request.combo2Option = 0;
    QByteArray image = before;
    Inventory::applyInventory(image, request);
    QCOMPARE(slotOf(image, 0), qMakePair(1, 196));
    QCOMPARE(slotOf(image, 1), qMakePair(0, 0));
    QCOMPARE(slotOf(image, 2), qMakePair(3, 196));
    QCOMPARE(
        image.mid(Inventory::kSlotTableOffset + 32), before.mid(Inventory::kSlotTableOffset + 32));

    // Off that tab, a combination mode rewrites the table, so the image must differ from the
    // pattern.
    request.useFirst16 = false;
    image = before;
    Inventory::applyInventory(image, request);
    if (mode == FillMode::None)
        QCOMPARE(image, before);
    else
        QVERIFY(image != before);
}

void TestInventory::randomCodes_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<QList<int>>("codes"); // expected codes of slots 0, 1, ... in turn
    QTest::addColumn<int>("listByte");

    // The largest float below 1 gives 1 + floor(0.99999994 × 254) = 254, never 255.
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    const QList<float> draws {0.0f, 0.5f, justBelowOne, 1.0f / 254.0f, 0.25f};
    // 0.5 × 254 = 127, giving 128. 1/254 × 254 gives 2, and 0.25 × 254 = 63.5, giving 64.
    QTest::newRow("List #1") << 0 << draws << QList<int> {1, 128, 254, 2, 64} << 196;
    // With 209: 0.5 gives 1 + 104 = 105, just below 1 gives 209, 1/254 gives 1 + 0 = 1, and 0.25
    // gives 1 + 52 = 53.
    QTest::newRow("List #2") << 1 << draws << QList<int> {1, 105, 209, 1, 53} << 197;
    // With no option chosen every slot becomes (0, 0), so the single code 0 cycles over all slots.
    QTest::newRow("no option chosen") << -1 << draws << QList<int> {0} << 0;
}

// 1 + the whole part of r times 254 (or 209) in every slot; codes 255, 0 and 210 never.
void TestInventory::randomCodes()
{
    QFETCH(int, option);
    QFETCH(QList<float>, draws);
    QFETCH(QList<int>, codes);
    QFETCH(int, listByte);

    Inventory::setUniformDraw(drawing(draws));
    InventoryRequest request;
    request.useFirst16 = false;
    request.mode = FillMode::Random;
    request.randomOption = option;
    // A List #1 combination option is set too, to show it has no effect in Random mode.
    request.combo1Option = 2;

    const QByteArray before = patternImage();
    QByteArray image = before;
    Inventory::applyInventory(image, request);
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
        // The expected codes assume one draw per slot in slot order. The five draws repeat, so
        // slot 5 gets code 1 again.
        const int code = codes.at(slot % codes.size());
        QCOMPARE(slotOf(image, slot), qMakePair(code, listByte));
    }
    QCOMPARE(outsideTable(image), outsideTable(before));
}

// On the "First 16 Slots" tab the random fill still runs, after the boxes, over them.
void TestInventory::randomReplacesTheBoxes()
{
    // Every draw is 0.5, which in List #2 is code 105 in every slot. None of the sixteen chosen
    // boxes survive.
    Inventory::setUniformDraw(drawing({0.5f}));
    InventoryRequest request = boxesOnly({10, 11, 12, 13, 14, 15, 16, 17, 1, 2, 3, 4, 5, 6, 7, 8});
    request.mode = FillMode::Random;
    request.randomOption = 1;
    QByteArray image = patternImage();
    Inventory::applyInventory(image, request);
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot)
        QCOMPARE(slotOf(image, slot), qMakePair(105, 197));
}

void TestInventory::randomDefaultGenerator_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("lastCode");
    QTest::addColumn<int>("listByte");
    QTest::newRow("List #1") << 0 << 254 << 196;
    QTest::newRow("List #2") << 1 << 209 << 197;
}

// The generator the program ships with, over many saves: codes within bounds, the right
// list byte, and a spread of different codes.
void TestInventory::randomDefaultGenerator()
{
    QFETCH(int, option);
    QFETCH(int, lastCode);
    QFETCH(int, listByte);

    InventoryRequest request;
    request.useFirst16 = false;
    request.mode = FillMode::Random;
    request.randomOption = option;
    std::set<int> seen;
    for (int save = 0; save < 300; ++save) {
        // The image is exactly kSlotTableEnd bytes, the smallest size the table fits in.
        QByteArray image = patternImage(Inventory::kSlotTableEnd);
        Inventory::applyInventory(image, request);
        for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
            const auto [code, list] = slotOf(image, slot);
            QVERIFY2(code >= 1 && code <= lastCode, qPrintable(QString::number(code)));
            QCOMPARE(list, listByte);
            seen.insert(code);
        }
    }
    // 300 saves over every slot must produce more than 40 distinct codes. A generator stuck on a
    // few values fails here.
    QVERIFY(seen.size() > 40);
}

void TestInventory::writeImageStopsOnFailure_data()
{
    QTest::addColumn<qint64>("limit");
    // FailDevice accepts limit bytes into the buffer and then fails with the error string checked
    // below.
    QTest::newRow("fails at once") << qint64(0);
    QTest::newRow("fails after one byte") << qint64(1);
    QTest::newRow("fails before the slot table") << qint64(Inventory::kSlotTableOffset);
    // The row names treat 8191 as the last byte, which makes the pattern image 8192 bytes by
    // default.
    QTest::newRow("fails on the last byte") << qint64(8191);
}

void TestInventory::writeImageStopsOnFailure()
{
    QFETCH(qint64, limit);
    const QByteArray image = patternImage();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FailDevice device(&buffer, limit);
    QVERIFY(!Common::writeImage(device, image));
    QCOMPARE(device.errorString(), QStringLiteral("No space left on the test device"));
    // The bytes before the failure reach the buffer, and writing stops there with nothing after
    // them.
    QCOMPARE(buffer.data(), image.left(qsizetype(limit)));

    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    // A limit equal to the image size lets the whole image through, so the wrapper alone does not
    // cause failures.
    FailDevice roomy(&whole, image.size());
    QVERIFY(Common::writeImage(roomy, image));
    QCOMPARE(whole.data(), image);
}

void TestInventory::openChecksWithoutReading()
{
    StateFolder folder;
    const QString path = folder.create(QStringLiteral("game.zs1"), patternImage());
    // An unchanged modification time and unchanged contents show that opening wrote nothing.
    const QDateTime modified = QFileInfo(path).lastModified();
    const FileResult outcome = openItemState(path);
    QVERIFY(outcome.ok());
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(readFile(path), patternImage());
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

void TestInventory::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing file") << QStringLiteral("missing") << QStringLiteral("does not exist");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("is a folder");
    // Open fails on a file it can only read, so it needs write access as well.
    QTest::newRow("read-only file") << QStringLiteral("read-only") << deniedWords();
}

void TestInventory::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    StateFolder folder;
    const QString path = folder.filePath(QStringLiteral("game.zs2"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    if (kind == QLatin1String("read-only")) {
        QVERIFY(writeFile(path, patternImage()));
        // The file is made read-only for everyone, owner included.
        QVERIFY(setMode(path, 0444));
    }

    std::optional<AsOrdinaryUser> binding;
    if (kind == QLatin1String("read-only")) {
        binding.emplace();
        // binding() tells whether permission bits bind under AsOrdinaryUser. Where they do not,
        // the read-only row proves nothing and is skipped.
        if (!binding->binding())
            QSKIP("Permission bits do not bind for this user");
    }
    const FileResult outcome = openItemState(path);
    // The binding is given up as soon as the call returns, so the file checks below run without
    // it.
    binding.reset();
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error.contains(says), qPrintable(outcome.error));
    QVERIFY(outcome.error.contains(QDir::toNativeSeparators(path)));
    // A missing file is not created.
    QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
}

void TestInventory::saveWritesOnlyTheTable()
{
    StateFolder folder;
    // The file is exactly as long as the table needs, the smallest size a save accepts.
    const QByteArray before = patternImage(Inventory::kSlotTableEnd);
    const QString path = folder.create(QStringLiteral("game.zst"), before);

    // Box 0 index 254 gives code 255, box 2 index 0 gives code 1, and box 8 index 0 gives List #2
    // code 0.
    const FileResult outcome = writeInventory(path, boxesOnly({254, -1, 0, -1, -1, -1, -1, -1, 0}));
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    const QByteArray after = readFile(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(slotOf(after, 0), qMakePair(255, 196));
    QCOMPARE(slotOf(after, 1), qMakePair(0, 0));
    QCOMPARE(slotOf(after, 2), qMakePair(1, 196));
    QCOMPARE(slotOf(after, 8), qMakePair(0, 197));
    QCOMPARE(after.left(Inventory::kSlotTableOffset), before.left(Inventory::kSlotTableOffset));
    QCOMPARE(
        after.mid(Inventory::kSlotTableOffset + 32), before.mid(Inventory::kSlotTableOffset + 32));
    // The folder holds only the saved file, so no temporary or backup file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("game.zst")});
}

void TestInventory::saveKeepsPermissions()
{
    StateFolder folder;
    const QString path = folder.create(QStringLiteral("game.zs3"), patternImage());
    // 0640 differs from a usual default mode, so a save that replaced the file would show a
    // different mode.
    QVERIFY(setMode(path, 0640));
    QVERIFY(writeInventory(path, boxesOnly({5})).ok());
    QCOMPARE(slotOf(readFile(path), 0), qMakePair(6, 196));
    QCOMPARE(modeOf(path), asTheSystemKeeps(0640));
}

void TestInventory::saveWithNothingToChangeLeavesTheFileAlone()
{
    StateFolder folder;
    QByteArray image = patternImage();
    // The file already holds what an empty request writes, so the save has nothing to change.
    Inventory::applyInventory(image, boxesOnly({}));
    const QString path = folder.create(QStringLiteral("game.zs4"), image);
    const QDateTime modified = QFileInfo(path).lastModified();
    // The 20 ms pause makes any rewrite show as a later modification time.
    QTest::qWait(20);
    QVERIFY(writeInventory(path, boxesOnly({})).ok());
    QCOMPARE(readFile(path), image);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

void TestInventory::saveFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("file gone since Open")
        << QStringLiteral("missing")
        << QStringList {QStringLiteral("no longer exists"), QStringLiteral("was not saved")};
    QTest::newRow("folder in the file's place")
        << QStringLiteral("folder") << QStringList {QStringLiteral("folder")};
    // kSlotTableEnd is 5984, so a file of kSlotTableEnd - 1 = 5983 bytes is refused and the
    // message names both sizes.
    QTest::newRow("one byte short of the slot table") << QStringLiteral(
        "short") << QStringList {QStringLiteral("5983 bytes"), QStringLiteral("at least 5984")};
    QTest::newRow("empty file") << QStringLiteral(
        "empty") << QStringList {QStringLiteral("0 bytes"), QStringLiteral("at least 5984")};
}

// Each failure is reported with the file's path; nothing is created, changed or left behind.
void TestInventory::saveFailures()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, says);
    StateFolder folder;
    // A name with a place marker in it is shown as it is.
    const QString path = folder.filePath(QStringLiteral("game %2.zs5"));
    QByteArray before;
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("short"))
        before = patternImage(Inventory::kSlotTableEnd - 1);
    // In the empty row before stays empty and is written as a 0-byte file.
    if (kind == QLatin1String("short") || kind == QLatin1String("empty"))
        QVERIFY(writeFile(path, before));

    const FileResult outcome = writeInventory(path, boxesOnly({1, 2, 3}));
    QVERIFY(!outcome.ok());
    QVERIFY(outcome.error.contains(QDir::toNativeSeparators(path)));
    for (const QString &part : says)
        QVERIFY2(outcome.error.contains(part), qPrintable(outcome.error));

    if (kind == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(readFile(path), before);
    const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A missing file leaves the folder empty; every other row leaves only the file or folder that
    // was there.
    QCOMPARE(left.size(), kind == QLatin1String("missing") ? 0 : 1);
}

void TestInventory::sizeBound_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("taken");
    // The messages in the failing row give the bound as 16777216 bytes.
    QTest::newRow("one byte below the bound") << Common::kLargestStateSize - 1 << true;
    QTest::newRow("at the bound") << Common::kLargestStateSize << true;
    QTest::newRow("one byte above the bound") << Common::kLargestStateSize + 1 << false;
}

// Files up to 16 MiB are opened and saved; a larger one is refused by both commands with
// its size, and keeps every byte. A place marker in the name is shown as it is.
void TestInventory::sizeBound()
{
    QFETCH(qint64, size);
    QFETCH(bool, taken);
    StateFolder folder;
    // A sparse file of the given size reads back as zeros, which before mirrors.
    const QString path = folder.sparse(QStringLiteral("big %2.zst"), size);
    QVERIFY(!path.isEmpty());
    const QByteArray before(qsizetype(size), '\0');

    const FileResult opened = openItemState(path);
    // Both commands run on the same file. The save in the taken rows writes box 0 index 4, which
    // is code 5.
    const FileResult saved = writeInventory(path, boxesOnly({4}));
    QCOMPARE(opened.ok(), taken);
    QCOMPARE(saved.ok(), taken);
    const QByteArray after = readFile(path);
    QCOMPARE(after.size(), size);
    if (taken) {
        QCOMPARE(slotOf(after, 0), qMakePair(5, 196));
        QCOMPARE(outsideTable(after), outsideTable(before));
        return;
    }
    for (const QString &problem : {opened.error, saved.error}) {
        QVERIFY2(problem.contains(Common::quotedPath(path)), qPrintable(problem));
        QVERIFY2(problem.contains(QStringLiteral("too large")), qPrintable(problem));
        QVERIFY2(problem.contains(QStringLiteral("16777217 bytes")), qPrintable(problem));
        QVERIFY2(problem.contains(QStringLiteral("at most 16777216 bytes")), qPrintable(problem));
    }
    // A refused save leaves all 16777217 zero bytes as they were.
    QVERIFY(after == before);
}

void TestInventory::readOnlyFileIsReportedNotReplaced()
{
    StateFolder folder;
    const QByteArray before = patternImage();
    const QString path = folder.create(QStringLiteral("game.zs6"), before);
    QVERIFY(setMode(path, 0444));
    {
        const AsOrdinaryUser binding;
        if (!binding.binding())
            QSKIP("Permission bits do not bind for this user");
        // The folder stays writable, so this shows the save neither writes into a read-only file
        // nor puts a new file in its place.
        const FileResult outcome = writeInventory(path, boxesOnly({7, 7, 7}));
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.error.contains(QStringLiteral("cannot be opened for writing")),
            qPrintable(outcome.error));
        QVERIFY2(outcome.error.contains(deniedWords()), qPrintable(outcome.error));
    }
    QCOMPARE(readFile(path), before);
    // The mode is still 0444, another sign the file was not replaced.
    QCOMPARE(modeOf(path), mode_t(0444));
}

// Where the folder takes no temporary file but the file itself is writable, the image is
// written into the file.
void TestInventory::readOnlyFolderWritesInPlace()
{
    StateFolder folder;
    const QByteArray before = patternImage();
    const QString path = folder.create(QStringLiteral("game.zs7"), before);
    QVERIFY(setMode(path, 0666));
    // A 0555 folder refuses new entries, so no temporary file can be made there, while the 0666
    // file can still be written.
    QVERIFY(setMode(folder.path(), 0555));
    FileResult outcome;
    bool binding = false;
    {
        const AsOrdinaryUser bind;
        binding = bind.binding();
        if (binding)
            outcome = writeInventory(path, boxesOnly({99}));
    }
    // The folder is made writable again before any check that can end the test early.
    QVERIFY(setMode(folder.path(), 0755));
    if (!binding)
        QSKIP("Permission bits do not bind for this user");

    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    const QByteArray after = readFile(path);
    // Index 99 of List #1 is code 100.
    QCOMPARE(slotOf(after, 0), qMakePair(100, 196));
    QCOMPARE(outsideTable(after), outsideTable(before));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("game.zs7")});
}

void TestInventory::writeFailureLeavesTheFile_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("nothing written") << qint64(0);
    QTest::newRow("stops inside the slot table") << qint64(Inventory::kSlotTableOffset + 10);
    QTest::newRow("stops on the last byte") << qint64(8191);
}

void TestInventory::writeFailureLeavesTheFile()
{
    QFETCH(qint64, limit);
    StateFolder folder;
    const QByteArray before = patternImage();
    const QString path = folder.create(QStringLiteral("game.zs8"), before);
    // Every device the save writes through is wrapped in a FailDevice that stops after limit
    // bytes.
    Common::setWriteWrapper(
        [limit](QIODevice &file) { return std::make_unique<FailDevice>(&file, limit); });

    const FileResult outcome = writeInventory(path, boxesOnly({1, 2, 3}));
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error.contains(QStringLiteral("No space left on the test device")),
        qPrintable(outcome.error));
    // The device's message appears once, not repeated by the layers that report the failure.
    QCOMPARE(outcome.error.count(QStringLiteral("No space left")), 1);
    QVERIFY(outcome.error.contains(QDir::toNativeSeparators(path)));
    // Whatever the point of failure, the file keeps every byte of its old contents and no other
    // file is left.
    QCOMPARE(readFile(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("game.zs8")});
}

QTEST_GUILESS_MAIN(TestInventory)
#include "tst_inventory.moc"
