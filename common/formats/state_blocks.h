#pragma once

#include "common/console.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The block structures inside other emulators' saved states: the Snes9x
// stream (a text header, then named blocks, one of them the work RAM) and
// RetroArch's container (tagged blocks, one of them the core's data). Both
// are walked from their start, block by block; nothing is searched for.
namespace Common::StateBlocks {

using Common::kWorkRamSize;

// Where something was found in the data, or -1 and, for the user, what the
// data is instead ("a Snes9x saved state without work RAM").
struct Found {
    qsizetype at = -1;
    qsizetype size = 0;
    QString problem;
};

// Nothing found, and why.
[[nodiscard]] inline Found notFound(const QString &problem)
{
    return {-1, 0, problem};
}

// Whether a cartridge has battery RAM of that size: none, or 2 KiB to 128 KiB.
[[nodiscard]] bool isBatteryRamSize(qsizetype size);

// The text of a NUL-padded field of `size` bytes at `at`: printable ASCII
// ended by a NUL within the field. Empty when the field holds anything else.
[[nodiscard]] QByteArray textField(QByteArrayView data, qsizetype at, qsizetype size);

// A serializer's version text: digits with dots between them ("115", "115.1").
[[nodiscard]] bool isVersionText(QByteArrayView text);

// "a, b and c", for the lists a refusal names.
[[nodiscard]] QString inWords(const QStringList &items);

// True when data[from, end) begins with a Snes9x stream header: "#!s9xsnp:"
// or "#!snes9x:", four digits and a line feed.
[[nodiscard]] bool looksLikeSnes9xStream(const QByteArray &data, qsizetype from, qsizetype end);

// True when data[from, end) begins with the text of a Snes9x stream header,
// well formed or not.
[[nodiscard]] bool startsLikeSnes9xStream(const QByteArray &data, qsizetype from, qsizetype end);

// The first byte of the work RAM in the Snes9x stream data[from, end),
// found by walking its blocks to the one named RAM, which must hold exactly
// kWorkRamSize bytes.
[[nodiscard]] Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end);

// True when the data begins with "RASTATE", whatever its version byte.
[[nodiscard]] bool startsLikeRetroArch(const QByteArray &data);

// The core's data (the block "MEM ") of a RetroArch container of version 1.
[[nodiscard]] Found findCoreData(const QByteArray &data);

} // namespace Common::StateBlocks

namespace Common {
struct StateFormat;
// The registry's rows: the Snes9x stream, and RetroArch's container around a core's data.
extern const StateFormat kSnes9xStream;
extern const StateFormat kRetroArchContainer;
} // namespace Common
