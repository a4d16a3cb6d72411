#pragma once

#include "common/core/state_file.h"
#include "common/core/state_save.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

// The module that touches the saved-state file. It never reads a value out of the file:
// File/Open only checks that the chosen file is a saved state Save can write, and
// File/Save writes the inventory the window describes into it.
namespace Ombrith::Inventory {

// The inventory is a table of 96 two-byte slots. A slot holds an item code and then a
// byte naming the item list (196 for List #1, 197 for List #2); an empty slot holds 0, 0.
inline constexpr qsizetype kSlotTableOffset = 5792; // 0x16A0, code byte of slot 0
inline constexpr int kSlotCount = 96;
inline constexpr qsizetype kSlotTableEnd = kSlotTableOffset + 2 * kSlotCount; // 5984, past the end
inline constexpr quint8 kList1Byte = 196;                                     // 0xC4
inline constexpr quint8 kList2Byte = 197;                                     // 0xC5

// The sixteen drop-down boxes of the "First 16 Slots" tab: boxes 0 to 7 offer List #1,
// boxes 8 to 15 List #2, and box k stands for slot k.
inline constexpr int kBoxCount = 16;
inline constexpr int kFirstList2Box = 8;

// A run of consecutive item codes offered as one combination fill.
struct Category {
    // As an option button's text ("&&" shows one ampersand), in English: the
    // command line's category names are made of it; the window translates it.
    const char *caption;
    int first;
    int last;
};

// The categories in the order of their option buttons.
extern const std::array<Category, 11> kList1Categories;
extern const std::array<Category, 7> kList2Categories;

// The random fill draws codes 1 to 254 of List #1 or 1 to 209 of List #2.
inline constexpr int kRandomLastCode1 = 254;
inline constexpr int kRandomLastCode2 = 209;

// The fill chosen on the "Misc. Features" tab; at most one at a time.
enum class FillMode { None, Combo1, Combo2, Random };

// What one drop-down box shows: its text and its list index (-1 with no entry chosen).
struct BoxChoice {
    QString text;
    int index = -1;
};

// Everything the save needs to know about the window.
struct InventoryRequest {
    bool useFirst16 = true;
    std::array<BoxChoice, kBoxCount> boxes {};
    FillMode mode = FillMode::None;
    int combo1Option = -1; // chosen option of the List #1 categories, -1 for none
    int combo2Option = -1; // chosen option of the List #2 categories, -1 for none
    int randomOption = -1; // 0 for List #1, 1 for List #2, -1 for none
};

// The item code at the start of a box's text: the leading decimal digits among its first
// three characters, 0 for an empty text.
[[nodiscard]] int leadingCode(const QString &boxText);

// Writes the inventory into an image of the whole file: the sixteen boxes while
// useFirst16 holds, then the chosen fill. A combination fill runs only off the first tab;
// the random fill runs whenever it is chosen. The image must reach kSlotTableEnd.
void applyInventory(QByteArray &image, const InventoryRequest &request);

// The inventory as a Save writes it into the state it reads.
class InventoryPatch : public Common::ImagePatch {
public:
    explicit InventoryPatch(const InventoryRequest &request)
        : m_request(request)
    {
    }
    [[nodiscard]] Common::EncodedImage applyTo(QByteArray image) const override
    {
        applyInventory(image, m_request);
        return {std::move(image), {}};
    }

private:
    InventoryRequest m_request;
};

// Puts one item into slot `slot` (0 to 95): its code, then its list's byte.
void writeSlot(QByteArray &image, int slot, int code, quint8 listByte);

// The sizes a state Save writes into may have: at least the slot table.
[[nodiscard]] Common::StateSize stateSize();

// The source of the random fill: uniform values in [0, 1). By default a generator seeded
// from the time of day at the start of every random fill; tests put their own in place
// (an empty function restores the default).
using UniformDraw = std::function<float()>;
void setUniformDraw(UniformDraw draw);

} // namespace Ombrith::Inventory
