#pragma once

// A synthetic saved state for the party editor: random bytes, with every field
// the editor shows set to a value within its box's limits, so that a Save
// after an Open writes back exactly what was read and never stops at a value
// that does not fit.

#include "bench_support.h"
#include "field_table.h"

#include <QRandomGenerator>

#include <cstring>

namespace BenchSupport {

inline QByteArray partyStateImage(quint32 seed)
{
    QByteArray image = randomImage(kStateSize, seed);
    QRandomGenerator random(seed ^ 0x5a5a5a5au);
    for (const Vessivar::Process::Field &f : Vessivar::Process::stateFields()) {
        char *p = image.data() + f.position - 1;
        switch (f.encoding) {
        case Vessivar::Process::Encoding::U8:
            p[0] = static_cast<char>(random.bounded(1, 99));
            break;
        case Vessivar::Process::Encoding::U16:
            p[0] = static_cast<char>(random.bounded(1, 256));
            p[1] = static_cast<char>(random.bounded(0, 3));
            break;
        case Vessivar::Process::Encoding::U24:
            p[0] = 1;
            p[1] = static_cast<char>(random.bounded(0, 256));
            p[2] = static_cast<char>(random.bounded(0, 0x98));
            break;
        case Vessivar::Process::Encoding::S32:
            p[0] = 1;
            p[3] = static_cast<char>(random.bounded(0, 0x3b));
            break;
        case Vessivar::Process::Encoding::Class:
            p[0] = static_cast<char>(random.bounded(0, 6));
            break;
        case Vessivar::Process::Encoding::Text5:
            if (f.upperCase)
                std::memcpy(p, "A\x01\x81 Z", 5);
            break;
        }
    }
    return image;
}

} // namespace BenchSupport
