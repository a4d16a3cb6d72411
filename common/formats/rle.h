#pragma once

#include "common/formats/compression.h"

#include <QByteArray>
#include <QtGlobal>

// The run-length code the bsnes program writes its saved states in (nall's
// RLE of one-byte words): the decoded length as a u64, then control bytes,
// each followed by its words. A control byte below 128 says that it and the
// next n words are literal (n + 1 words); one of 128 or more says that the
// one word after it stands (n & 127) + 4 times.
namespace Common::Compression {

// The stream that fills data[from, from + size) exactly, decoded; a run or a
// literal past the decoded length, a stream that ends early or holds bytes
// after its end is damaged. A length above the bound is refused before
// anything is decoded.
[[nodiscard]] Unpacked decodeRle(
    const QByteArray &data, qsizetype from, qsizetype size, qint64 bound);

// The data coded exactly as the bsnes program codes it: runs of four or more
// equal bytes (at most 131) become a run, everything else literals of at
// most 128 bytes, the literals written out before the run that ends them.
[[nodiscard]] QByteArray encodeRle(const QByteArray &data);

} // namespace Common::Compression
