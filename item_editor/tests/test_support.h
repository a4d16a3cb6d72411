#pragma once

// What the item editor's tests add to the shared test support: the slot table seen in an
// image of the file.

#include "common/test_support/state_test_support.h"
#include "item_editor/core/inventory.h"

#include <QByteArray>

#include <utility>

namespace TestSupport {

// Code byte and list byte of one inventory slot.
inline std::pair<int, int> slotOf(const QByteArray &image, int slot)
{
    const qsizetype at = Ombrith::Inventory::SlotTableOffset + 2 * slot;
    return {static_cast<unsigned char>(image.at(at)), static_cast<unsigned char>(image.at(at + 1))};
}

// The image with everything outside the slot table, for comparing what must not change.
inline QByteArray outsideTable(const QByteArray &image)
{
    return image.left(Ombrith::Inventory::SlotTableOffset)
        + image.mid(Ombrith::Inventory::SlotTableEnd);
}

} // namespace TestSupport
