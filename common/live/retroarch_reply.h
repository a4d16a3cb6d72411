#pragma once

#include "common/live/network_text.h"

#include "common/failures/phrase.h"
#include <QByteArray>
#include <QByteArrayView>

#include <QString>
#include <QtGlobal>

// RetroArch's network commands as text: the commands these editors send, and
// the one function of each reply that decides what it says. A reply comes
// from the network, so it is trusted no further than a file: it must echo
// the command and the address asked, and carry exactly the bytes asked, each
// as two hex digits; anything else is a problem in words, never a value.
namespace Common::RetroArch {

// The two pairs of memory commands: READ/WRITE_CORE_MEMORY on the console's
// addresses (bank $7E/$7F is the work RAM), which need the core's memory map,
// and the older READ/WRITE_CORE_RAM on the work RAM's own offsets.
enum class MemoryCommands { CoreMemory, CoreRam };

// "READ_CORE_MEMORY 7e0a8a 3". Addresses are written in lower-case hex, as
// RetroArch echoes them.
[[nodiscard]] QByteArray readCommand(MemoryCommands commands, quint32 address, int count);
// "WRITE_CORE_MEMORY 7e0a8a C6 CD D4": built only from bytes, never from text
// given to us (RetroArch 1.14 writes zeros for a byte it cannot read).
[[nodiscard]] QByteArray writeCommand(
    MemoryCommands commands, quint32 address, QByteArrayView bytes);

// What GET_STATUS said.
struct Status {
    enum class Game { Playing, Paused, None };
    Game game = Game::None;
    QString system;  // "super_nes"
    QString content; // the content's name, "t" for t.sfc
    QString crc32;   // "50f476dc"
    Phrase problem;  // why the reply is none RetroArch gives; the rest is then empty
};
[[nodiscard]] Status parseStatus(QByteArrayView reply);

// What a read said.
struct ReadReply {
    enum class Kind {
        Bytes,   // `bytes` holds exactly the count asked
        Refused, // "-1 …": RetroArch read nothing; `refusal` is its words ("no memory map defined")
        Malformed // `problem` says why the reply is not trusted
    };
    Kind kind = Kind::Malformed;
    QByteArray bytes;
    QString refusal;
    Phrase problem;
};
[[nodiscard]] ReadReply parseRead(
    QByteArrayView reply, MemoryCommands commands, quint32 address, int count);

// What WRITE_CORE_MEMORY said: the count written, or -1 with `problem`.
struct WriteReply {
    qint64 written = -1;
    Phrase problem;
};
[[nodiscard]] WriteReply parseWrite(QByteArrayView reply, quint32 address);

// The start of a reply as it may be quoted to the user: printable, short.
using Live::quoted;

} // namespace Common::RetroArch
