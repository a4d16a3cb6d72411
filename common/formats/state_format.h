#pragma once

#include "common/formats/format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The registry of the formats the editors read: one row a format, each in the
// file of its format (format.h says what a row is), in the order they are
// tried. Adding a format is one file pair with its row and one line of the
// table in state_format.cpp.
//
// Every position the editors know is a ZSNES position, and every field lies in
// the console's work RAM, which a ZSNES state holds raw from kZsnesWorkRamOffset.
// So the editors always see a ZSNES image: the file itself, or for another
// emulator's state an image that holds that state's work RAM at
// kZsnesWorkRamOffset and zeros before it. A save puts the image's work RAM back
// where it came from and wraps it exactly as it was read.
namespace Common {

// Every row, in the order a file is tried against them.
[[nodiscard]] QList<const StateFormat *> stateFormats();

// The programs and RetroArch's cores whose states the editors read, in
// words: "bsnes, Mednafen, ... and ZSNES and RetroArch's Beetle bsnes, ...
// cores".
[[nodiscard]] Phrase formatsInWords();

// What the file is, in words, with the versions and the like its format
// names: `bytes` is the image for a state edited in place (`emulator` null).
[[nodiscard]] Phrase describeInFull(const QByteArray &bytes, const EmulatorState *emulator);

// The Open dialogs' entries after the ZSNES one, "NAME (PATTERNS)" each with
// its name translated, and "All Files (*)".
[[nodiscard]] QList<Phrase> openFilters();
// The file-name patterns of those entries, one list a format: "*.mc? *.mca".
[[nodiscard]] QStringList openPatterns();

// Recognises the file's bytes and unwraps them. Nothing unpacked ever grows
// beyond `bound` bytes. `entry` names the state to take from a bsnes
// program's archive; an archive of one state needs none.
[[nodiscard]] UnwrappedState unwrapState(
    const QByteArray &file, qint64 bound, const QString &entry = {});

// The file's new bytes: `image`'s work RAM put back into the state and wrapped
// again as it was read (an RZIP chunk with no change keeps its compressed
// bytes). Every other byte of the unpacked state stays as it was; the result
// is unpacked once more and compared before it is returned. Empty, with the
// reason in `problem`, when that cannot be done.
[[nodiscard]] QByteArray rewrapState(
    const EmulatorState &state, const QByteArray &image, Phrase *problem);

} // namespace Common
