#pragma once

#include "common/formats/compression.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// The saved states of the emulators the editors know, recognised by what the
// file holds, never by its name:
//   RetroArch's RZIP  ("#RZIPv", version 1 or 2, "#") around a RetroArch
//                     container or a core's bare data;
//   gzip              (1F 8B 08) around a Snes9x stream, as Snes9x writes it;
//   RetroArch's container ("RASTATE", 1) whose core data is a Snes9x stream
//                     or the bsnes serializer;
//   a Snes9x stream   ("#!s9xsnp:" or "#!snes9x:", four digits, a line feed);
//   the bsnes serializer ("BST1"), as RetroArch's bsnes cores hand it over,
//                     in every version players run (bsnes_state.h);
//   the bsnes program's state (00 00 22 5A): the serializer run-length coded,
//                     alone or as an entry of the ZIP archive the program
//                     keeps a game's states in;
//   a Mesen state     ("MSS") of the Super Nintendo, its body packed or not;
//   a Mesen-S state   ("MSS", format 9), as RetroArch's Mesen-S core hands it over;
//   a Mednafen state  ("MDFNSVST"), bare (Beetle bsnes) or in gzip (Mednafen);
//   Supafaust's state ("MDFNRINP"), Mednafen's fast form;
//   a snes9x2005 state, no signature: known by its exact length and checked;
//   anything else     a ZSNES state, edited in place as it always was, unless
//                     it is plainly another emulator's state or an archive.
//
// Every position the editors know is a ZSNES position, and every field lies in
// the console's work RAM, which a ZSNES state holds raw from kZsnesWorkRamOffset.
// So the editors always see a ZSNES image: the file itself, or for another
// emulator's state an image that holds that state's work RAM at
// kZsnesWorkRamOffset and zeros before it. A save puts the image's work RAM back
// where it came from and wraps it exactly as it was read.
namespace Common {

inline constexpr qsizetype kZsnesWorkRamOffset = 0xC13;

// Files that begin with these four bytes are Zstandard archives.
inline constexpr char kZstandardMagic[] = "\x28\xB5\x2F\xFD";

// The first line of the lock file a save keeps beside a state
// (common/core/state_lock.h), by which the editors know one and never read
// it as a state.
inline constexpr char kLockMagic[] = "Tarnveil state lock";

// How another emulator's state was wrapped, with everything a save needs to
// wrap it again.
struct EmulatorState {
    // Whose data holds the work RAM.
    enum class Core { Snes9x, Bsnes, Mesen, MesenS, Mednafen, Supafaust, Snes9x2005 };
    // Zlib: Mesen's packed body, after its two sizes. Rle: the bsnes
    // program's state, its serializer run-length coded.
    enum class Packing { None, Gzip, Rzip, Zlib, Rle };
    Core core = Core::Snes9x;
    Packing packing = Packing::None;
    Compression::GzipHeader gzip;
    Compression::RzipHeader rzip;
    bool inRetroArchContainer = false;
    QByteArray kept;         // the file's bytes before its data, written again as they are
    QByteArray unpacked;     // the data unpacked: a RetroArch container, a core's data, a body
    qsizetype coreAt = 0;    // where the core's data (a stream, the serializer, a body) begins
    qsizetype coreSize = 0;  // and its length
    qsizetype workRamAt = 0; // where its work RAM begins
    QByteArray fileBytes;    // the file as read: what a backup keeps
    QByteArray preview;      // the bsnes program's coded preview, written again as it is
    QString archiveEntry;    // the entry of the bsnes program's archive, or empty

    // "a Snes9x saved state in gzip", "a Mesen saved state", "a bsnes saved
    // state “Quick/Slot 1.bst” in a ZIP archive", for messages and tests.
    [[nodiscard]] QString description() const;
    // "Snes9x", "Mesen-S", "snes9x2005": whose data it is.
    [[nodiscard]] QString coreName() const;
};

struct UnwrappedState {
    QByteArray image;                              // a ZSNES image of the state
    std::shared_ptr<const EmulatorState> emulator; // null for a state edited in place
    // Why the file is refused, as the rest of a sentence that begins with its
    // name: "is a Mesen saved state, ... Nothing was written." Empty when taken.
    QString refusal;
    // The bsnes program's archive of several states, none named: its states,
    // newest first, to choose from. The refusal then lists them too.
    QStringList entries;
};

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
    const EmulatorState &state, const QByteArray &image, QString *problem);

} // namespace Common
