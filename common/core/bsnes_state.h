#pragma once

#include "common/core/state_blocks.h"

#include <QByteArray>
#include <QtGlobal>

// The bsnes serializer, as RetroArch's bsnes core hands it over: "BST1", the
// data's whole length, a version text, a description and two flags, then the
// machine's parts in a fixed order. The work RAM follows the cartridge's
// battery RAM and the CPU's registers, so its place is known once the
// version is one whose layout the editors know and the data's length tells
// the battery RAM's size.
namespace Common::Bsnes {

// Where the work RAM begins, from the serializer's start, for a cartridge
// without battery RAM; the battery RAM comes before it.
inline constexpr qsizetype kWorkRamWithoutBatteryRam = 644;

// True when data[from, end) begins with the serializer's signature, "BST1".
[[nodiscard]] bool startsLikeSerializer(const QByteArray &data, qsizetype from, qsizetype end);

// The first byte of the work RAM in the serializer data[from, end), or why
// the data is none the editors can edit ("a bsnes state of version 116, which
// this editor does not know").
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Bsnes
