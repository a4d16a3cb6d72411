/*
 * Writes the inventory into a saved-state image, where slot k takes two bytes at kSlotTableOffset
 * + 2k: a code byte, then a list byte. applyInventory writes the sixteen boxes first when
 * useFirst16 holds, then the chosen fill. Each fill clears the whole table before writing, so a
 * random fill erases the boxes just written. The random fill draws from a replaceable function, or
 * else from a generator reseeded from the time of day at the start of every fill.
 */
#include "item_editor/core/inventory.h"

#include "common/core/state_file.h"

#include <QTime>

#include <algorithm>
#include <random>

namespace Ombrith::Inventory {

// Ranges are inclusive; Swords 54 to 112 fills 59 slots, and every range in both tables fits
// within the 96 slots.
const std::array<Category, 11> kList1Categories {{
    {QT_TRANSLATE_NOOP("ItemCategories", "Consumables"), 1, 27},
    {QT_TRANSLATE_NOOP("ItemCategories", "Balls && Misc."), 28, 53},
    {QT_TRANSLATE_NOOP("ItemCategories", "Swords"), 54, 112},
    {QT_TRANSLATE_NOOP("ItemCategories", "Axes"), 113, 121},
    {QT_TRANSLATE_NOOP("ItemCategories", "Rods"), 122, 136},
    {QT_TRANSLATE_NOOP("ItemCategories", "Whips"), 137, 145},
    {QT_TRANSLATE_NOOP("ItemCategories", "Spears"), 146, 153},
    {QT_TRANSLATE_NOOP("ItemCategories", "Tools"), 154, 159},
    {QT_TRANSLATE_NOOP("ItemCategories", "Bows"), 160, 163},
    {QT_TRANSLATE_NOOP("ItemCategories", "Armor"), 164, 226},
    {QT_TRANSLATE_NOOP("ItemCategories", "Shielding"), 227, 255},
}};

const std::array<Category, 7> kList2Categories {{
    {QT_TRANSLATE_NOOP("ItemCategories", "Shielding"), 0, 14},
    {QT_TRANSLATE_NOOP("ItemCategories", "Helmets"), 15, 66},
    {QT_TRANSLATE_NOOP("ItemCategories", "Rings"), 67, 104},
    {QT_TRANSLATE_NOOP("ItemCategories", "Rocks"), 105, 137},
    {QT_TRANSLATE_NOOP("ItemCategories", "Misc. Items"), 138, 172},
    {QT_TRANSLATE_NOOP("ItemCategories", "Keys"), 173, 191},
    {QT_TRANSLATE_NOOP("ItemCategories", "Scenario"), 192, 210},
}};

namespace {

qsizetype codeOffset(int slot)
{
    // For example, slot 3's code byte is at 5792 + 6 = 5798.
    return kSlotTableOffset + 2 * slot;
}

qsizetype listOffset(int slot)
{
    return codeOffset(slot) + 1;
}

void putByte(QByteArray &image, qsizetype offset, int value)
{
    // The assertion guards only debug builds; the cast stores the value's low byte.
    Q_ASSERT(value >= 0 && value <= 255);
    image[offset] = static_cast<char>(static_cast<unsigned char>(value));
}

// Box k fills slot k: first the code bytes, then the list bytes, of one list's boxes.
void writeBoxes(
    QByteArray &image, const InventoryRequest &request, int firstBox, int lastBox, quint8 listByte)
{
    for (int k = firstBox; k <= lastBox; ++k) {
        // leadingCode can return up to 999 from three digits, so the code is capped at 255 to stay
        // a byte; "300 x" writes 255.
        const int code = leadingCode(request.boxes[static_cast<std::size_t>(k)].text);
        putByte(image, codeOffset(k), std::min(code, 255));
    }
    for (int k = firstBox; k <= lastBox; ++k) {
        // A box without a chosen entry still gets its code from its text, but its list byte is 0.
        const bool chosen = request.boxes[static_cast<std::size_t>(k)].index >= 0;
        putByte(image, listOffset(k), chosen ? listByte : 0);
    }
}

void clearTable(QByteArray &image)
{
    for (qsizetype offset = kSlotTableOffset; offset < kSlotTableEnd; ++offset)
        putByte(image, offset, 0);
}

template<std::size_t N>
void writeCombination(
    QByteArray &image, const std::array<Category, N> &categories, int option, quint8 listByte)
{
    // Clearing comes before the option check, so an out-of-range option leaves an empty table
    // rather than the old contents.
    clearTable(image);
    if (option < 0 || option >= static_cast<int>(N))
        return;
    const Category &category = categories[static_cast<std::size_t>(option)];
    // Armor (164 to 226) gives 63 slots, codes 164 to 226 in slots 0 to 62, with slots 63 to 95
    // left at 0, 0.
    const int filled = std::min(category.last - category.first + 1, kSlotCount);
    for (int j = 0; j < filled; ++j)
        putByte(image, codeOffset(j), category.first + j);
    for (int j = 0; j < filled; ++j)
        putByte(image, listOffset(j), listByte);
}

UniformDraw &replacementDraw()
{
    // Empty until setUniformDraw installs a function; nextUniform tests it on every draw.
    static UniformDraw draw;
    return draw;
}

std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}

void seedFromTimeOfDay()
{
    generator().seed(
        static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

float nextUniform()
{
    if (replacementDraw())
        return replacementDraw()();
    // 24 random bits make every float of [0, 1) on the 2^-24 grid equally likely; 1 itself
    // cannot come out.
    return static_cast<float>(generator()() >> 8) * 0x1p-24f;
}

void writeRandom(QByteArray &image, int option)
{
    clearTable(image);
    if (option != 0 && option != 1)
        return;
    const int lastCode = option == 0 ? kRandomLastCode1 : kRandomLastCode2;
    const quint8 listByte = option == 0 ? kList1Byte : kList2Byte;
    // Reseeding on every fill means two fills in the same millisecond of the day draw the same
    // codes.
    seedFromTimeOfDay();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const float r = nextUniform();
        // With r = 0.5 and lastCode 254 the code is 1 + 127 = 128. The clamp keeps codes within 1
        // to lastCode if the product rounds up to lastCode, or if a replacement draw returns a
        // value outside [0, 1).
        const int code = 1 + static_cast<int>(r * static_cast<float>(lastCode));
        putByte(image, codeOffset(slot), std::clamp(code, 1, lastCode));
    }
    for (int slot = 0; slot < kSlotCount; ++slot)
        putByte(image, listOffset(slot), listByte);
}

} // namespace

int leadingCode(const QString &boxText)
{
    int code = 0;
    // Reading stops at the first non-digit: "12a" gives 12 and "abc" gives 0.
    for (const QChar c : QStringView(boxText).left(3)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        code = code * 10 + (c.unicode() - u'0');
    }
    return code;
}

void applyInventory(QByteArray &image, const InventoryRequest &request)
{
    // Only debug builds check the size; a shorter image in a release build would be written past
    // its end.
    Q_ASSERT(image.size() >= kSlotTableEnd);
    if (request.useFirst16) {
        writeBoxes(image, request, 0, kFirstList2Box - 1, kList1Byte);
        writeBoxes(image, request, kFirstList2Box, kBoxCount - 1, kList2Byte);
    }
    switch (request.mode) {
    case FillMode::Combo1:
        if (!request.useFirst16)
            writeCombination(image, kList1Categories, request.combo1Option, kList1Byte);
        break;
    case FillMode::Combo2:
        if (!request.useFirst16)
            writeCombination(image, kList2Categories, request.combo2Option, kList2Byte);
        break;
    // Unlike the combination fills, the random fill runs whatever useFirst16 says, replacing the
    // boxes.
    case FillMode::Random:
        writeRandom(image, request.randomOption);
        break;
    case FillMode::None:
        break;
    }
}

void setUniformDraw(UniformDraw draw)
{
    replacementDraw() = std::move(draw);
}

Common::StateSize stateSize()
{
    // Each slot is one range: its code byte and its list byte.
    std::vector<Common::ByteRange> slotRanges;
    for (int slot = 0; slot < kSlotCount; ++slot)
        slotRanges.push_back({codeOffset(slot), 2});
    return {kSlotTableEnd, Common::kLargestStateSize, std::move(slotRanges)};
}

void writeSlot(QByteArray &image, int slot, int code, quint8 listByte)
{
    // Both bytes pass through putByte, so the code must lie in 0 to 255.
    putByte(image, codeOffset(slot), code);
    putByte(image, listOffset(slot), listByte);
}

} // namespace Ombrith::Inventory
