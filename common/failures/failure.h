#pragma once

#include "common/failures/phrase.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <variant>

// A failure as a value: what happened, a kind of one concern, and what it
// happened to (the path, the sizes, the emulator and its version, the host
// and port, the devices). No layer below the front ends words a failure: the
// windows and the command line each say a Failure in their own words
// (common/words/ holds the sentences they share, common/widgets/window_words.cpp
// what only a window adds), and the command line also hands it to scripts as
// JSON. What only a format or a reply's parser can tell (which field of a
// header is wrong) travels as a Phrase: named below, said above.
namespace Common {

// The storage of a file: its read, its write, its backup.
enum class FileFailure {
    Missing,         // no file of that name
    Gone,            // it was there, and is no longer when a Save writes it
    NotAFile,        // a folder, a pipe, a socket or a device (`thing`)
    TooLarge,        // `size` bytes, and a saved state has at most `limit`
    TooShort,        // `size` bytes, and at least `limit` are needed
    HeldOpen,        // another program holds it open (`reason`, the system's words)
    ReadOnly,        // it cannot be opened for writing (`reason`)
    CannotOpen,      // `reason`
    CannotRead,      // `reason`
    OursWhileSaving, // a file these editors keep beside `other` while they save it
    WriteFailed,     // `cause`; the file kept every byte it had
    BackupFailed,    // no backup could be made (`other`), for `cause`: nothing was written
};

// Why a write (of a state or its backup) did not go through.
enum class WriteCause {
    System,                // `reason`, the system's words
    InTheWay,              // `other` is something of that name that is no file of ours
    HeldOpen,              // another program holds it open (`reason`)
    PermissionsUnreadable, // the file's permissions could not be read
    CannotWrapAgain,       // the emulator's state cannot be written again (`detail`)
};

// What a file's content is, when it is no saved state these editors edit.
enum class FormatFailure {
    NotAState,   // no emulator's state these editors know
    NotEditable, // a state they know, of a kind they do not edit (another console, BizHawk, higan)
    UnknownVersion, // `emulator`'s state of `version`, which is not known
    Damaged,        // a damaged or cut state, a container that does not unpack
    ChooseEntry,    // a bsnes archive of several states, none named (`choices`)
};

// Another of these editors' writers.
enum class LockFailure {
    Held, // `holder` is saving the file just now
};

// A Save's values.
enum class SaveFailure {
    ValueDoesNotFit, // a value does not fit its field (`detail`)
};

// A running game.
enum class GameFailure {
    NoAddress,          // the text is no address of a running game
    HostNotFound,       // no machine of that name
    NotAnswering,       // nothing answers at `host`:`port`
    NotTrusted,         // the bridge does not trust this page's address yet
    UntrustworthyReply, // a reply that cannot be believed
    NoGame,             // nothing loaded, or no device behind the bridge
    OtherConsole,       // a game of another console
    SeveralDevices,     // the address may mean any of `choices`
    NoDeviceOfThatName, // the device named is not there
    MemoryNotReadable,  // the core lets no program read the game's memory
    NotWorkRam,         // the buffer handed over reads as zeros
    WriteNotTaken,      // a write read back otherwise
    NotWritableThere,   // the game can be read there, not written (a bridge's limit)
    SaveCutShort,       // a Save stopped part way: what may have been written
    OtherGameLoaded,    // another game runs now than the one shown
    Unreachable,        // this platform cannot reach that way (no UDP on a page)
    OutsideWorkRam,     // offsets beyond the work RAM were asked (`offset`, `count`)
};

struct Failure {
    std::variant<std::monostate, FileFailure, FormatFailure, LockFailure, SaveFailure, GameFailure>
        kind;

    QString path;      // the file, or the game's address as the user gave it
    QString other;     // the file it stands beside, the backup
    QString thing;     // what a file that is no regular file is: "folder", "pipe", ...
    qint64 size = -1;  // bytes it holds
    qint64 limit = -1; // bytes allowed: the most, or the least
    QString emulator;  // "ares", "Mesen"
    QString version;   // the version text it names
    QString host;      // a running game's host, and its port
    quint16 port = 0;
    Phrase place;       // "RetroArch at 127.0.0.1:55355", a running game's place
    qint64 offset = -1; // into the work RAM
    qint64 count = -1;  // bytes
    QString holder;     // the program that holds the lock (empty: unknown), and its process
    qint64 process = -1;
    WriteCause cause = WriteCause::System;
    QStringList choices;
    // A running game: the way it was reached ("retroarch", "usb2snes"),
    // "HOST:PORT", the device behind a bridge, the game running now and what
    // tells it from another (a CRC-32), and the same of the game shown.
    QString way;
    QString hostPort;
    QString device;
    QString game;
    QString identity;
    QString shownGame;
    QString shownIdentity;
    QString system; // the console a game of another console is for
    // What was asked of the game's program, what it answered, whether it
    // closed the connection then, and the seconds a wait lasted.
    QString asked;
    QString answer;
    bool closed = false;
    int seconds = 0;
    // A Save of a running game that stopped: whether what it wrote before
    // was put back (nothing saved), and, when not, what stopped it.
    bool nothingSaved = false;
    std::shared_ptr<const Failure> during;
    // The system's or the other program's own words; for a reply not
    // believed, what its parser found wrong with it.
    Phrase reason;
    // What a lower layer found, named there and said by the front end: a
    // format's refusal (the rest of a sentence that begins with the file's
    // name), why a text is no address, a value that does not fit.
    Phrase detail;

    [[nodiscard]] bool failed() const { return !std::holds_alternative<std::monostate>(kind); }
    template<typename Kind> [[nodiscard]] bool is(Kind which) const
    {
        const Kind *held = std::get_if<Kind>(&kind);
        return held != nullptr && *held == which;
    }
};

} // namespace Common
