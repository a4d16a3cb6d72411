// The format layer that recognises and unwraps other emulators' saved states.
//
// Input layout:
//   byte 0       how the file is made from the rest of the input, by its value
//                modulo 20: 0 the rest as it stands; 1 the rest in gzip; 2 the
//                rest in a RetroArch container; 3 that container in RZIP
//                version 1; 4 the rest in RZIP version 2; 5 a Mesen state
//                whose packed body is a body with a work RAM and then the rest
//                (more records); 6 the rest as a Mesen header, then a plain
//                body with a work RAM; 7 the bsnes serializer of a cartridge
//                without battery RAM whose first bytes, up to its work RAM, are
//                the rest (a longer rest goes on after its end); 8 that
//                serializer in the bsnes program's `.bst`; 9 a `.bst` whose
//                run-length coded state is the rest; 10 the serializer of 7
//                as the one state of a bsnes archive, beside an entry that
//                holds the rest; 11 a bsnes archive of one entry, the rest;
//                12 the v094 serializer (Balanced, 8 KiB of battery RAM)
//                whose first bytes, up to its work RAM, are the rest; 13 a
//                Mednafen state of the snes_faust module whose sections after
//                the work RAM's section are the rest, in gzip; 14 a Mednafen state
//                whose sections are the rest; 15 Supafaust's data whose
//                first bytes, up to its work RAM, are the rest; 16 a Mesen-S
//                state whose ROM name is the rest; 17 the rest as Mesen-S's
//                header and blocks, then a work RAM; 18 snes9x2005's data
//                (64-bit) whose first bytes, up to its work RAM, are the rest,
//                its length kept; 19 ares's serializer (8 KiB of battery
//                RAM; by the rest's length modulo 5 version 125, v143.1,
//                v144 with the accurate PPU, v146, or v146 with the accurate
//                PPU) whose first bytes, up to its work RAM, are the rest,
//                its length kept. The packing
//                is done by the tests' own writer, so that the walk of the
//                blocks and records inside is reached as often as the
//                unpacking itself
//   byte 1       the bound on unpacked data: 64 KiB << (byte % 9), up to 16 MiB
//   bytes 2-4    a work RAM offset and byte 5 a value, for an edit
//   bytes 6..    the rest
//
// What must hold, for any input:
//  - no crash, no sanitizer report, and nothing unpacked beyond the bound;
//  - a refusal is one sentence about the file that says nothing was written,
//    with no image and no state;
//  - a file taken in place is its own image, byte for byte;
//  - another emulator's state gives an image of the work RAM at the ZSNES
//    place, zeros before it, and that work RAM is the unpacked data's at the
//    place it names;
//  - wrapping it again untouched and unwrapping the result gives back the same
//    unpacked bytes and image; with one byte of the work RAM edited, exactly
//    that byte of the unpacked data changes.

#include "fuzz/fuzz_support.h"

#include "common/formats/state_format.h"
#include "common/test_support/emulator_states.h"
#include "common/words/phrase_words.h"

#include <algorithm>
#include <cstdint>

using FuzzSupport::check;

namespace {

namespace Emulators = TestSupport::Emulators;

constexpr qsizetype kImageSize = Common::kZsnesWorkRamOffset + Emulators::kWorkRamSize;

// The bsnes serializer of 7: the rest over its first bytes, up to its work RAM.
QByteArray bsnesOver(const QByteArray &rest)
{
    const qsizetype before = Emulators::kBsnesWorkRamWithoutBatteryRam;
    QByteArray data = Emulators::bsnesSerializer(Emulators::sampleWorkRam());
    data.replace(0, std::min(before, rest.size()), rest.left(before));
    return data + rest.mid(before);
}

// Data of a known layout whose first bytes, up to `before`, are the rest; a
// longer rest goes on after its end, unless the length must stay.
QByteArray over(QByteArray data, qsizetype before, const QByteArray &rest, bool keepLength = false)
{
    data.replace(0, std::min(before, rest.size()), rest.left(before));
    return keepLength ? data : data + rest.mid(before);
}

QByteArray makeFile(std::uint8_t how, const QByteArray &rest)
{
    const QByteArray ram = Emulators::sampleWorkRam();
    switch (how % 20) {
    case 13:
        return Emulators::gzipped(
            Emulators::mednafenState(Emulators::mednafenSection("SNES", {{"WRAM", ram}}) + rest));
    case 14:
        return Emulators::mednafenState(rest);
    case 15:
        return over(Emulators::supafaustState(ram), Emulators::kWorkRamInSupafaust, rest, true);
    case 16:
        return Emulators::mesenSState(ram, rest.left(200));
    case 17:
        return rest + ram;
    case 18:
        return over(Emulators::snes9x2005State(ram, Emulators::kSnes9x2005X64),
            Emulators::kSnes9x2005X64.workRamAt, rest, true);
    case 19: {
        struct AresShape {
            const char *version;
            bool accuratePpu;
        };
        constexpr AresShape shapes[]
            = {{"125", false}, {"v143.1", false}, {"v144", true}, {"v146", false}, {"v146", true}};
        const AresShape shape = shapes[rest.size() % 5];
        return over(Emulators::aresState(ram, 0x2000, shape.version, shape.accuratePpu),
            Emulators::aresWorkRamAt(shape.version, 0x2000), rest, true);
    }
    case 5:
        return Emulators::mesenState(
            Emulators::mesenHeader(), Emulators::mesenBody(Emulators::sampleWorkRam()) + rest);
    case 6:
        return rest + Emulators::mesenBody(Emulators::sampleWorkRam());
    case 7:
        return bsnesOver(rest);
    case 8:
        return Emulators::bsnesProgramState(bsnesOver(rest));
    case 9:
        return Emulators::bsnesProgramState({}, rest.isEmpty() ? QByteArray(8, '\0') : rest);
    case 10:
        return Emulators::zipArchive(
            {{"Quick/Slot 1.bst", Emulators::bsnesProgramState(bsnesOver({}))}, {"notes", rest}});
    case 11:
        return Emulators::zipArchive({{"Quick/Slot 1.bst", rest}});
    case 12: {
        const qsizetype before = Emulators::numberedWorkRamAt(27) + 0x2000;
        QByteArray data = Emulators::bsnesNumbered(
            Emulators::sampleWorkRam(), 0x2000, Emulators::kMercuryBalanced);
        data.replace(0, std::min(before, rest.size()), rest.left(before));
        return data + rest.mid(before);
    }
    case 1:
        return Emulators::gzipped(rest);
    case 2:
        return Emulators::retroArchContainer(rest);
    case 3:
        return Emulators::rzipped(Emulators::retroArchContainer(rest), 1, 65536);
    case 4:
        return Emulators::rzipped(rest, 2, 65536);
    default:
        return rest;
    }
}

void checkTaken(const QByteArray &file, const Common::UnwrappedState &state, qint64 bound,
    qsizetype editAt, char editValue)
{
    if (!state.emulator) {
        check(state.image == file, "a file taken in place is its own image");
        return;
    }
    const Common::EmulatorState &emulator = *state.emulator;
    check(emulator.fileBytes == file, "the state keeps the file's bytes for the backup");
    check(emulator.unpacked.size() <= bound, "nothing unpacked beyond the bound");
    check(state.image.size() == kImageSize, "the image is a ZSNES image of the work RAM");
    check(std::all_of(state.image.cbegin(), state.image.cbegin() + Common::kZsnesWorkRamOffset,
              [](char c) { return c == '\0'; }),
        "zeros before the work RAM");
    check(emulator.workRamAt >= 0
            && emulator.workRamAt + Emulators::kWorkRamSize <= emulator.unpacked.size(),
        "the work RAM lies inside the unpacked data");
    check(state.image.mid(Common::kZsnesWorkRamOffset)
            == emulator.unpacked.mid(emulator.workRamAt, Emulators::kWorkRamSize),
        "the image holds the unpacked work RAM");

    Common::Phrase problem;
    const QByteArray again = Common::rewrapState(emulator, state.image, &problem);
    check(problem.isEmpty() && !again.isEmpty(), "an untouched state wraps again",
        Common::wordsOf(problem));
    const Common::UnwrappedState reread = Common::unwrapState(again, bound);
    check(Common::wordsOf(reread.refusal).isEmpty() && reread.emulator,
        "a rewrapped state is taken", Common::wordsOf(reread.refusal));
    check(reread.emulator->unpacked == emulator.unpacked, "rewrapping keeps the unpacked bytes");
    check(reread.image == state.image, "rewrapping keeps the image");

    QByteArray edited = state.image;
    edited[Common::kZsnesWorkRamOffset + editAt] = editValue;
    const QByteArray saved = Common::rewrapState(emulator, edited, &problem);
    check(problem.isEmpty() && !saved.isEmpty(), "an edited state wraps again",
        Common::wordsOf(problem));
    const Common::UnwrappedState after = Common::unwrapState(saved, bound);
    check(Common::wordsOf(after.refusal).isEmpty() && after.emulator, "an edited state is taken",
        Common::wordsOf(after.refusal));
    QByteArray expected = emulator.unpacked;
    expected[emulator.workRamAt + editAt] = editValue;
    check(after.emulator->unpacked == expected, "an edit changes exactly its byte");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::ByteReader input(data, size);
    const std::uint8_t how = input.byte();
    const qint64 bound = qint64(65536) << (input.byte() % 9);
    const auto editAt = static_cast<qsizetype>(input.number(3) % Emulators::kWorkRamSize);
    const auto editValue = static_cast<char>(input.byte());
    const QByteArray rest(reinterpret_cast<const char *>(data) + std::min<std::size_t>(size, 6),
        static_cast<qsizetype>(size - std::min<std::size_t>(size, 6)));
    const QByteArray file = makeFile(how, rest);
    // The file layer refuses a file above the bound before it is unwrapped.
    if (file.size() > bound)
        return 0;

    const Common::UnwrappedState state = Common::unwrapState(file, bound);
    if (!Common::wordsOf(state.refusal).isEmpty()) {
        check(state.image.isEmpty() && !state.emulator, "a refusal gives nothing to edit");
        check(Common::wordsOf(state.refusal).endsWith(QLatin1Char('.')), "a refusal is a sentence",
            Common::wordsOf(state.refusal));
        check(Common::wordsOf(state.refusal).startsWith(QLatin1String("is "))
                || Common::wordsOf(state.refusal).startsWith(QLatin1String("would "))
                || Common::wordsOf(state.refusal).startsWith(QLatin1String("looks ")),
            "a refusal goes on from the file's name", Common::wordsOf(state.refusal));
        return 0;
    }
    checkTaken(file, state, bound, editAt, editValue);
    return 0;
}
