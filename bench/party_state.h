#pragma once

// A synthetic saved state for the party editor: random bytes, with every field
// the editor shows set to a value within its box's limits, so that a Save
// after an Open writes back exactly what was read and never stops at a value
// that does not fit.

#include "bench/bench_support.h"
#include "common/test_support/emulator_states.h"
#include "party_editor/state_codec/field_table.h"

#include <QRandomGenerator>

#include <cstring>

namespace BenchSupport {

inline QByteArray partyStateImage(quint32 seed)
{
    QByteArray image = randomImage(kStateSize, seed);
    QRandomGenerator random(seed ^ 0x5a5a5a5au);
    for (const Vessivar::Codec::Field &f : Vessivar::Codec::stateFields()) {
        char *p = image.data() + f.offset;
        switch (f.encoding) {
        case Vessivar::Codec::Encoding::U8:
            p[0] = static_cast<char>(random.bounded(1, 99));
            break;
        case Vessivar::Codec::Encoding::U16:
            p[0] = static_cast<char>(random.bounded(1, 256));
            p[1] = static_cast<char>(random.bounded(0, 3));
            break;
        case Vessivar::Codec::Encoding::U24:
            p[0] = 1;
            p[1] = static_cast<char>(random.bounded(0, 256));
            p[2] = static_cast<char>(random.bounded(0, 0x98));
            break;
        case Vessivar::Codec::Encoding::S32:
            p[0] = 1;
            p[3] = static_cast<char>(random.bounded(0, 0x3b));
            break;
        case Vessivar::Codec::Encoding::Class:
            p[0] = static_cast<char>(random.bounded(0, 6));
            break;
        case Vessivar::Codec::Encoding::Text5:
            if (f.upperCase)
                std::memcpy(p, "A\x01\x81 Z", 5);
            break;
        }
    }
    return image;
}

// How much of the work RAM a compressor finds to shrink.
enum class WorkRam {
    Random, // as random as above: the worst case for a compressor
    Sample, // the real sample files' work RAM, with the fields as above
};

// The work RAM of partyStateImage() in another emulator's state, laid out as
// the Snes9x core writes its stream (823407 bytes; the other blocks, which
// the editors never read, are zeros), or for a chain of the bsnes family, a
// Mednafen slot or snes9x2005's data as the tests' writer lays them out.
inline QByteArray emulatorPartyState(
    TestSupport::Emulators::Chain chain, quint32 seed, WorkRam kind = WorkRam::Random)
{
    using TestSupport::Emulators::kZsnesWorkRamOffset;
    const QByteArray image = partyStateImage(seed);
    QByteArray ram = image.mid(kZsnesWorkRamOffset, TestSupport::Emulators::kWorkRamSize);
    if (kind == WorkRam::Sample) {
        ram = TestSupport::Emulators::sampleWorkRam();
        for (const Vessivar::Codec::Field &f : Vessivar::Codec::stateFields()) {
            const qsizetype at = f.offset - kZsnesWorkRamOffset;
            ram.replace(at, f.width, image.mid(f.offset, f.width));
        }
    }
    if (TestSupport::Emulators::isBsnes(chain)
        || chain == TestSupport::Emulators::Chain::MednafenGzip
        || chain == TestSupport::Emulators::Chain::Snes9x2005)
        return TestSupport::Emulators::stateFile(chain, ram);
    const QByteArray stream = TestSupport::Emulators::snes9xStream(
        {{"NAM", "Removed"}, {"CPU", QByteArray(48, '\0')}, {"REG", QByteArray(16, '\0')},
            {"PPU", QByteArray(2652, '\0')}, {"DMA", QByteArray(152, '\0')},
            {"VRA", QByteArray(65536, '\0')}, {"RAM", ram}, {"SRA", QByteArray(524288, '\0')},
            {"FIL", QByteArray(32768, '\0')}, {"SND", QByteArray(66560, '\0')},
            {"CTL", QByteArray(91, '\0')}, {"TIM", QByteArray(70, '\0')}});
    using namespace TestSupport::Emulators;
    return packed(chain, inContainer(chain) ? retroArchContainer(stream) : stream);
}

} // namespace BenchSupport
