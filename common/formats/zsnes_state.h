#pragma once

#include "common/formats/format.h"

// ZSNES's saved states (*.zst, *.zs1 ... *.zs9): the editors' own image,
// edited in place, its work RAM raw from kZsnesWorkRamOffset. Whatever no
// other row recognises is taken as one, as the editors always did.
namespace Common {

extern const StateFormat kZsnesState;

// True when data[from, end) begins with ZSNES's header text.
[[nodiscard]] bool startsLikeZsnesState(const QByteArray &data, qsizetype from, qsizetype end);

// "a ZSNES saved state (0.51)", or, for a file without ZSNES's header, that
// it is edited in place as one.
[[nodiscard]] Phrase describeZsnesImage(const QByteArray &image);

} // namespace Common
