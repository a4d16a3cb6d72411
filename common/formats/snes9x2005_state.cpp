#include "common/formats/snes9x2005_state.h"

#include "common/formats/format.h"
#include "common/formats/zsnes_state.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace Common::Snes9x2005 {
namespace {

using StateBlocks::Found;
using StateBlocks::kWorkRamSize;

// One build: its length, where its work RAM begins, and where the CPU
// structure keeps its three memory speeds (each a `long`: 8 bytes on a 64-bit
// build, 4 on a 32-bit one). Measured on states the core wrote, built for
// each (x86-64 and i686 natively, 32-bit ARM under qemu; AArch64 lays its
// structures out as x86-64 does): snes9x2005-core is the x86-64 plain build,
// snes9x2005-plus-arm32 the ARM plus build.
struct Build {
    const char *name;
    qsizetype length;
    qsizetype workRamAt;
    qsizetype speedsAt; // the memory speed, twice it, the fast ROM's speed
    qsizetype wordSize;
};

constexpr std::array kBuilds {
    Build {"snes9x2005, 64-bit", 562192, 68684, 80, 8},
    Build {"snes9x2005 plus, 64-bit", 564544, 68684, 80, 8},
    Build {"snes9x2005, 32-bit ARM", 529132, 68624, 44, 4},
    Build {"snes9x2005 plus, 32-bit ARM", 531668, 68624, 44, 4},
    Build {"snes9x2005, 32-bit x86", 529128, 68624, 44, 4},
    Build {"snes9x2005 plus, 32-bit x86", 531664, 68624, 44, 4},
};

const Build *buildOf(qsizetype length)
{
    const auto found = std::find_if(
        kBuilds.cbegin(), kBuilds.cend(), [length](const Build &b) { return b.length == length; });
    return found == kBuilds.cend() ? nullptr : &*found;
}

// A `long` of the build that holds a small number: its other bytes are zero.
bool smallNumber(const QByteArray &data, qsizetype at, qsizetype wordSize, int &value)
{
    value = static_cast<unsigned char>(data[at]);
    for (qsizetype i = 1; i < wordSize; ++i) {
        if (data[at + i] != '\0')
            return false;
    }
    return true;
}

} // namespace

bool hasKnownLength(const QByteArray &data, qsizetype from, qsizetype end)
{
    Q_UNUSED(data);
    return buildOf(end - from) != nullptr;
}

Found findWorkRam(const QByteArray &data, qsizetype from, qsizetype end)
{
    const Build *build = buildOf(end - from);
    if (build == nullptr) {
        return StateBlocks::notFound(PHRASE("StateFormat",
            "a state of %1 bytes, the length of no snes9x2005 build this editor "
            "knows")
                                         .arg(end - from));
    }
    // Nothing in the state names the core, so its CPU structure must: the
    // memory speed the core sets (6, 8 or 12 master cycles), twice that, and
    // the fast ROM's speed (6 or 8), each a whole `long` with nothing in its
    // other bytes. With the exact length, another core's data or another
    // build's layout passes all three by chance far less than once in 2^40.
    int speed = 0;
    int twice = 0;
    int fastRom = 0;
    const qsizetype at = from + build->speedsAt;
    const bool agrees = smallNumber(data, at, build->wordSize, speed)
        && smallNumber(data, at + build->wordSize, build->wordSize, twice)
        && smallNumber(data, at + 2 * build->wordSize, build->wordSize, fastRom)
        && (speed == 6 || speed == 8 || speed == 12) && twice == 2 * speed
        && (fastRom == 6 || fastRom == 8);
    if (!agrees) {
        return StateBlocks::notFound(PHRASE("StateFormat",
            "a state of %1 bytes, the length of a %2 state, whose CPU data is not "
            "what that core writes")
                                         .arg(end - from)
                                         .arg(QLatin1String(build->name)));
    }
    return {from + build->workRamAt, kWorkRamSize, {}};
}

} // namespace Common::Snes9x2005

namespace Common {
namespace {

// snes9x2005's data has no signature: a length one of its builds writes, a
// ZSNES state of that length aside.
bool hasSnes9x2005Length(const QByteArray &data, qsizetype from, qsizetype end)
{
    return Snes9x2005::hasKnownLength(data, from, end) && !startsLikeZsnesState(data, from, end);
}

} // namespace

const StateFormat kSnes9x2005State {
    .name = "snes9x2005",
    .retroArchCore = "snes9x2005",
    .within = Within::File | Within::Rzip | Within::RetroArchContainer,
    .recognises = hasSnes9x2005Length,
    .findWorkRam = Snes9x2005::findWorkRam,
    .describe = describeCoreData,
};

} // namespace Common
