#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace TestSupport::Emulators {

// Writes bytes[i] = i * step + start from `from` to the end: the filler the
// tests' writers put where an emulator keeps data the editors never read.
// The pattern repeats every 256 bytes, so one period is made and copied:
// the fuzzers make such fillers on every input.
inline void writePattern(QByteArray &bytes, qsizetype from, int step, int start)
{
    if (from >= bytes.size())
        return;
    char period[256];
    for (int i = 0; i < 256; ++i)
        period[i] = static_cast<char>((from + i) * step + start);
    char *at = bytes.data() + from;
    for (qsizetype left = bytes.size() - from; left > 0; left -= 256, at += 256)
        std::memcpy(at, period, size_t(std::min<qsizetype>(256, left)));
}

} // namespace TestSupport::Emulators
