#pragma once

#include "common/formats/state_blocks.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The bsnes serializer, in every version of it that players run: "BST1", a
// header whose shape depends on the bsnes release, then the machine's parts
// in a fixed order. The work RAM follows the cartridge's battery RAM and the
// CPU's registers, so its place is known once the header names a version
// whose layout the editors know and the data's length tells the battery
// RAM's size. Others of the family write the same signature: higan is told
// apart by its header and refused by name; the registry tries its other
// rows of the signature before this one.
namespace Common::Bsnes {

// True when data[from, end) begins with the serializer's signature, "BST1".
[[nodiscard]] bool startsLikeSerializer(const QByteArray &data, qsizetype from, qsizetype end);

// The first byte of the work RAM in the serializer data[from, end), or why
// the data is none the editors can edit ("a bsnes state of version 116, which
// this editor does not know", "a higan saved state (…), …").
[[nodiscard]] StateBlocks::Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

// What the header of a serializer the editors know says, for a reader.
struct Identity {
    QString writer;  // "bsnes 115", "bsnes v094 (Balanced)"; empty for none they know
    QString version; // "115", "27"
    QString profile; // "Balanced", or empty where the header names none
    qsizetype batteryRam = 0;
};
[[nodiscard]] Identity identify(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::Bsnes

namespace Common {
struct StateFormat;
// The registry's row: the serializer, as RetroArch's bsnes cores hand it over
// and inside the bsnes program's own state.
extern const StateFormat kBsnesSerializer;
} // namespace Common
