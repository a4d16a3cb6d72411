#pragma once

// What the item editor's tests add to the shared test support: the slot table
// seen in an image of the file, and the item editor's Open and Save through the
// file layer alone.

#include "common/core/state_file.h"
#include "common/test_support/state_test_support.h"
#include "common/words/failure_words.h"
#include "item_editor/core/inventory.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace TestSupport {

// Code byte and list byte of one inventory slot.
inline std::pair<int, int> slotOf(const QByteArray &image, int slot)
{
    const qsizetype at = Ombrith::Inventory::kSlotTableOffset + 2 * slot;
    return {static_cast<unsigned char>(image.at(at)), static_cast<unsigned char>(image.at(at + 1))};
}

// The image with everything outside the slot table, for comparing what must not change.
inline QByteArray outsideTable(const QByteArray &image)
{
    return image.left(Ombrith::Inventory::kSlotTableOffset)
        + image.mid(Ombrith::Inventory::kSlotTableEnd);
}

// The item editor's Open: the file checked as a save will need it.
inline FileResult openItemState(const QString &path)
{
    return {Common::sentenceOf(Common::checkStateFile(path, Ombrith::Inventory::stateSize()))};
}

// The item editor's Save without its window: the file read once for a save,
// the inventory written into that image, stored back in one atomic step
// unless nothing changed (no backup: that is the window's).
inline FileResult writeInventory(
    const QString &path, const Ombrith::Inventory::InventoryRequest &request)
{
    Common::StateImage state
        = Common::readStateFile(path, Ombrith::Inventory::stateSize(), Common::ReadFor::Save);
    if (state.failed())
        return {Common::sentenceOf(state.failure)};
    const QByteArray before = state.bytes;
    Ombrith::Inventory::applyInventory(state.bytes, request);
    if (state.bytes == before)
        return {};
    return {Common::sentenceOf(Common::writeState(path, state))};
}

} // namespace TestSupport
