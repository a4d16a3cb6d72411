/*
 * Turns each failure record into the sentence the user reads. sentenceOf chooses the text by the
 * kind the failure's variant holds. File kinds go to fileSentence, and game kinds go to
 * gameSentence only when the failure brings no detail words of its own. Every text comes from
 * QCoreApplication::translate under a context for its source (the state file, the game source,
 * each channel), so translators see the texts in groups. Small helpers render the pieces the
 * sentences share: a quoted native path, a data size, a hex offset, a quoted device list and a
 * write cause. Many game texts choose between two wordings by whether the failure came over the
 * bridge way.
 */
#include "common/words/failure_words.h"

#include "common/words/phrase_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace Common {
namespace {

// Uses the C locale, so the size reads the same in every language, with one decimal and binary
// units: 1536 bytes gives "1.5 KiB".
QString dataSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

// What a file that is no regular file is, in the user's words.
QString thingOf(const QString &thing)
{
    // Matches the thing name the failure carries; any other name, the empty one included, falls
    // back to the generic "no regular file".
    if (thing == QLatin1String("folder"))
        return QCoreApplication::translate("StateFile", "a folder");
    if (thing == QLatin1String("pipe"))
        return QCoreApplication::translate("StateFile", "a named pipe");
    if (thing == QLatin1String("socket"))
        return QCoreApplication::translate("StateFile", "a socket");
    if (thing == QLatin1String("device"))
        return QCoreApplication::translate("StateFile", "a device");
    return QCoreApplication::translate("StateFile", "no regular file");
}

QString holderOf(const Failure &failure)
{
    // With no holder name the text says only "another of these editors" and leaves out the process
    // number; otherwise holder "x" with process 42 gives "x (process 42)".
    if (failure.holder.isEmpty())
        return QCoreApplication::translate("StateFile", "another of these editors");
    return QCoreApplication::translate("StateFile", "%1 (process %2)")
        .arg(failure.holder, QString::number(failure.process));
}

// The path and the numbers go in in one pass, so that a "%2" in a file name
// stays as it is.
QString fileSentence(FileFailure kind, const Failure &failure)
{
    // Quoted once before the switch, since almost every case starts with the path; BackupFailed
    // never uses it and returns only the cause.
    const QString path = quotedPath(failure.path);
    switch (kind) {
    case FileFailure::Missing:
        return QCoreApplication::translate("StateFile", "%1 does not exist.").arg(path);
    case FileFailure::Gone:
        return QCoreApplication::translate("StateFile",
            "%1 no longer exists, so it was not saved. Open the saved state "
            "again to go on.")
            .arg(path);
    case FileFailure::NotAFile:
        return QCoreApplication::translate("StateFile", "%1 is %2, not a saved state.")
            .arg(path, thingOf(failure.thing));
    // Both numbers appear as raw bytes and in IEC units, so a file of 3670016 bytes shows as
    // "3670016 bytes (3.5 MiB)".
    case FileFailure::TooLarge:
        return QCoreApplication::translate("StateFile",
            "%1 is too large to be a saved state: it holds %2 bytes (%3), and a "
            "saved state has at most %4 bytes (%5).")
            .arg(path, QString::number(failure.size), dataSize(failure.size),
                QString::number(failure.limit), dataSize(failure.limit));
    // Unlike TooLarge, this case gives bytes only, and limit is the least size needed rather than
    // the most allowed.
    case FileFailure::TooShort:
        return QCoreApplication::translate("StateFile",
            "%1 is too short to be a saved state: it holds %2 bytes, and at "
            "least %3 are needed.")
            .arg(path, QString::number(failure.size), QString::number(failure.limit));
    // The reason, detail and place fields are put into words by wordsOf from phrase_words, here
    // and in the texts below.
    case FileFailure::HeldOpen:
        return QCoreApplication::translate("StateFile",
            "%1 is held open by another program (%2). Close it there, or "
            "save the state again from that program, then try again.")
            .arg(path, wordsOf(failure.reason));
    case FileFailure::ReadOnly:
        return QCoreApplication::translate("StateFile",
            "%1 cannot be opened for writing: %2. It is read-only, or you have "
            "no permission to change it.")
            .arg(path, wordsOf(failure.reason));
    case FileFailure::CannotOpen:
        return QCoreApplication::translate("StateFile", "Could not open %1: %2.")
            .arg(path, wordsOf(failure.reason));
    case FileFailure::CannotRead:
        return QCoreApplication::translate("StateFile", "Could not read %1: %2.")
            .arg(path, wordsOf(failure.reason));
    case FileFailure::OursWhileSaving:
        return QCoreApplication::translate("StateFile",
            "%1 is a file these editors keep beside %2 while they save it, not a "
            "saved state. Nothing was written.")
            .arg(path, quotedPath(failure.other));
    // WriteFailed and BackupFailed take their cause from causeOf, so a write cause reads the same
    // here as in the no-backup question.
    case FileFailure::WriteFailed:
        return QCoreApplication::translate(
            "StateFile", "Could not save %1: %2. The file was left as it was.")
            .arg(path, causeOf(failure));
    case FileFailure::BackupFailed:
        return causeOf(failure);
    }
    // Reached only for a value outside the enumeration, and the caller then gets the empty text as
    // it is.
    return {};
}

// Gives upper-case hex with a 0x prefix: offset 255 gives "0xFF", and 4660 gives "0x1234".
QString offsetText(qint64 offset)
{
    return QStringLiteral("0x") + QString::number(offset, 16).toUpper();
}

// Any other way, the empty one included, takes the non-bridge wording in every text that branches
// on this test.
bool overBridge(const Failure &failure)
{
    return failure.way == QLatin1String("usb2snes");
}

// Shared closing sentence for the texts about a core whose memory cannot be used; it is always
// appended last.
QString saveAStateInstead()
{
    return QCoreApplication::translate("RetroArchChannel",
        "Save a state in RetroArch and open that file instead, or run the game with a "
        "core that publishes its memory, such as bsnes-mercury.");
}

// Devices as a list, each quoted, joined by commas: “a”, “b”, “c”.
QString deviceList(const QStringList &devices)
{
    // Two devices "a" and "b" give “a”, “b”; an empty list gives an empty text.
    QStringList quoted;
    for (const QString &device : devices)
        quoted << QStringLiteral("“%1”").arg(device);
    return quoted.join(QStringLiteral(", "));
}

// Chooses one of four texts: the non-bridge one with place and port, then for the bridge a closed
// connection, an unanswered request, or no bridge at all.
QString notAnswering(const Failure &failure)
{
    if (!overBridge(failure)) {
        return QCoreApplication::translate("RetroArchChannel",
            "%1 is not answering. Is RetroArch running there, with its network commands on? "
            "They are off by default: turn on Settings → Network → Network Commands (or set "
            "network_cmd_enable = \"true\" in retroarch.cfg), and check that its port "
            "(network_cmd_port) is %2.")
            .arg(wordsOf(failure.place))
            .arg(failure.port);
    }
    // closed is tested before asked, so a closed connection reports its reason even when a request
    // was named.
    if (failure.closed) {
        return QCoreApplication::translate("Usb2SnesChannel",
            "The usb2snes bridge at %1 closed the connection when asked “%2”, saying “%3”. "
            "Nothing was written; check that the game still runs behind it and try again.")
            .arg(failure.hostPort, failure.asked, wordsOf(failure.reason));
    }
    // A non-empty asked names the request that got no answer, and seconds gives the time that was
    // waited.
    if (!failure.asked.isEmpty()) {
        return QCoreApplication::translate("Usb2SnesChannel",
            "The usb2snes bridge at %1 did not answer “%2” within %3 s. Is the game still "
            "running behind it? Nothing was written; try again.")
            .arg(failure.hostPort, failure.asked)
            .arg(failure.seconds);
    }
    // With no reason words the cause falls back to the timeout: 5 seconds gives "no answer within
    // 5 s".
    const QString cause = !wordsOf(failure.reason).isEmpty()
        ? wordsOf(failure.reason)
        : QCoreApplication::translate("Usb2SnesChannel", "no answer within %1 s")
              .arg(failure.seconds);
    return QCoreApplication::translate("Usb2SnesChannel",
        "No usb2snes bridge answers at %1 (%2). Is QUsb2Snes or SNI running there? Start it, "
        "and check the port it listens on: 23074 unless its settings name another.")
        .arg(failure.hostPort, cause);
}

// A non-negative size means the reply had the wrong length, and that case comes before the choice
// of way; a negative size leads to the bridge or non-bridge wording, which quotes the request.
QString untrustworthy(const Failure &failure)
{
    // Asking for 16 bytes at offset 255 and getting 12 reads "The game gave 12 bytes where 16 were
    // asked, at offset 0xFF".
    if (failure.size >= 0) {
        return QCoreApplication::translate("GameSource",
            "The game gave %1 bytes where %2 were asked, at offset %3 of the work RAM. "
            "Nothing was written; try again.")
            .arg(failure.size)
            .arg(failure.count)
            .arg(offsetText(failure.offset));
    }
    if (overBridge(failure)) {
        return QCoreApplication::translate("Usb2SnesChannel",
            "The usb2snes bridge at %1 gave a reply that cannot be trusted: asked “%2”, %3. "
            "Nothing was written; try again.")
            .arg(failure.hostPort, failure.asked, wordsOf(failure.reason));
    }
    return QCoreApplication::translate("RetroArchChannel",
        "%1 gave a reply that cannot be trusted: asked “%2”, it answered “%3”, and %4. "
        "Nothing was written; try again.")
        .arg(wordsOf(failure.place), failure.asked, failure.answer, wordsOf(failure.reason));
}

// What only a running game's failures say; an empty text for the kinds whose
// words the channels still give themselves.
QString gameSentence(GameFailure kind, const Failure &failure)
{
    // Several kinds choose their wording by overBridge; the others have a single text whatever the
    // way.
    switch (kind) {
    case GameFailure::NotWorkRam:
        if (overBridge(failure)) {
            return QCoreApplication::translate("Usb2SnesChannel",
                "“%1” behind %2 hands over a work RAM that reads as nothing but zeros where the "
                "fields lie: it is not the game's. Nothing was read from it or written to it. "
                "Check that Tarnveil is running there.")
                .arg(failure.device, wordsOf(failure.place));
        }
        return QCoreApplication::translate("RetroArchChannel",
            "The core that %1 runs hands over a buffer that is not the game's work RAM: where "
            "the fields lie it reads as nothing but zeros. Nothing was read from it or written "
            "to it. %2")
            .arg(wordsOf(failure.place), saveAStateInstead());
    // The chained arg calls each fill the lowest marker left: hostPort fills %1, count fills %2,
    // and the offset and device fill %3 and %4.
    case GameFailure::WriteNotTaken:
        if (overBridge(failure)) {
            return QCoreApplication::translate("Usb2SnesChannel",
                "The usb2snes bridge at %1 did not take the write: after %2 bytes were written "
                "at offset %3 of the work RAM, “%4” holds other bytes there.")
                .arg(failure.hostPort)
                .arg(failure.count)
                .arg(offsetText(failure.offset), failure.device);
        }
        return QCoreApplication::translate("RetroArchChannel",
            "%1 did not take the write: after %2 bytes were written at offset %3 of the work "
            "RAM, the game holds other bytes there. RetroArch's achievements in hardcore mode, "
            "or a core whose memory is not the game's, keep a write from reaching the game.")
            .arg(wordsOf(failure.place))
            .arg(failure.count)
            .arg(offsetText(failure.offset));
    case GameFailure::OtherGameLoaded:
        if (overBridge(failure)) {
            return QCoreApplication::translate("Usb2SnesChannel",
                "“%1” behind %2 now runs “%3”, not the game whose values were shown (“%4”). "
                "Nothing was written.")
                .arg(failure.device, wordsOf(failure.place), failure.game, failure.shownGame);
        }
        return QCoreApplication::translate("RetroArchChannel",
            "RetroArch now runs “%1” (CRC-32 %2), not the game whose values were shown (CRC-32 "
            "%3). Nothing was written.")
            .arg(failure.game, failure.identity, failure.shownIdentity);
    // The inner failure's plain sentence, from sentenceOf, leads; with no inner failure the marker
    // becomes empty and the text opens with the second sentence.
    case GameFailure::SaveCutShort:
        return QCoreApplication::translate("GameSource",
            "%1 The values written before it could not be put back: the game may hold part of "
            "this Save.")
            .arg(failure.during ? sentenceOf(*failure.during) : QString());
    case GameFailure::NotAnswering:
        return notAnswering(failure);
    case GameFailure::HostNotFound:
        return QCoreApplication::translate("RetroArchChannel",
            "No machine called “%1” is found on the network (%2). Check the name in "
            "the address, or give the machine's IP address.")
            .arg(failure.host, wordsOf(failure.reason));
    case GameFailure::NotTrusted:
        return QCoreApplication::translate("Usb2SnesChannel",
            "The usb2snes bridge at %1 does not trust this page's address yet. QUsb2Snes asks "
            "whether to allow it: allow it there, then connect again. Nothing was written.")
            .arg(failure.hostPort);
    case GameFailure::UntrustworthyReply:
        return untrustworthy(failure);
    case GameFailure::NoGame:
        if (overBridge(failure)) {
            return QCoreApplication::translate("Usb2SnesChannel",
                "The usb2snes bridge at %1 lists no device: no game is running behind the "
                "bridge. Start Tarnveil in RetroArch (with its network commands on), in an "
                "emulator with network access, or on the console with its FXPak Pro, then try "
                "again.")
                .arg(failure.hostPort);
        }
        return QCoreApplication::translate("RetroArchChannel",
            "%1 has no game loaded. Load Tarnveil in RetroArch, with a core of the "
            "Super Nintendo, then try again.")
            .arg(wordsOf(failure.place));
    case GameFailure::OtherConsole:
        return QCoreApplication::translate("RetroArchChannel",
            "%1 is running “%2”, a game of another console (%3). These editors edit "
            "Tarnveil, a game of the Super Nintendo.")
            .arg(wordsOf(failure.place), failure.game, failure.system);
    // The %n form is chosen by the number of choices, so translators can give a plural for each
    // count; answer supplies the example name. Two choices read "lists 2 devices: “a”, “b”".
    case GameFailure::SeveralDevices:
        return QCoreApplication::translate("Usb2SnesChannel",
            "The usb2snes bridge at %1 lists %n devices: %2. Name the one that runs the game in "
            "the address, such as %3.",
            nullptr, int(failure.choices.size()))
            .arg(failure.hostPort, deviceList(failure.choices), failure.answer);
    case GameFailure::NoDeviceOfThatName:
        return QCoreApplication::translate("Usb2SnesChannel",
            "The usb2snes bridge at %1 lists no device “%2”; it lists %3. Name one of them in "
            "the address.")
            .arg(failure.hostPort, failure.device, deviceList(failure.choices));
    case GameFailure::MemoryNotReadable:
        return QCoreApplication::translate("RetroArchChannel",
            "The core that %1 runs lets no program read the game's memory: %2. %3")
            .arg(wordsOf(failure.place), wordsOf(failure.reason), saveAStateInstead());
    case GameFailure::NotWritableThere:
        return QCoreApplication::translate("Usb2SnesChannel",
            "“%1” is a console with an FXPak Pro or SD2SNES cartridge behind QUsb2Snes, which "
            "writes only the cartridge's copy of the work RAM, never the console's own: the game "
            "would not see the change. Nothing was written. To edit the game on the console, run "
            "SNI as the bridge in place of QUsb2Snes: it has the console write its own work RAM.")
            .arg(failure.device);
    case GameFailure::Unreachable:
        return QCoreApplication::translate("WebChannels",
            "A page in a browser cannot reach RetroArch's network commands: browsers give pages "
            "no UDP. Connect through a usb2snes bridge (QUsb2Snes, SNI) that runs beside "
            "RetroArch.");
    // These offsets are decimal and inclusive: offset 100 with count 8 gives "Offsets 100 to 107".
    case GameFailure::OutsideWorkRam:
        return QCoreApplication::translate(
            "GameSource", "Offsets %1 to %2 lie outside the work RAM.")
            .arg(failure.offset)
            .arg(failure.offset + failure.count - 1);
    // NoAddress has no text here, so sentenceOf is left with the detail it already found empty,
    // plus the nothing-saved note if one applies.
    case GameFailure::NoAddress:
        return {};
    }
    return {};
}

} // namespace

// Separators become native before quoting, so "C:/games/slot.zst" shows as “C:\games\slot.zst” on
// Windows. The third argument tells translators what the text is, and they may swap the quotation
// marks.
QString quotedPath(const QString &path)
{
    return QCoreApplication::translate("StateFile", "“%1”", "a file's path in quotation marks")
        .arg(QDir::toNativeSeparators(path));
}

QString causeOf(const Failure &failure)
{
    // Each write cause chooses its own words. CannotWrapAgain uses detail rather than reason, and
    // a value outside the enumeration falls back to the reason's words.
    switch (failure.cause) {
    case WriteCause::System:
        return wordsOf(failure.reason);
    case WriteCause::InTheWay:
        return QCoreApplication::translate("StateFile", "%1 is in the way")
            .arg(quotedPath(failure.other));
    case WriteCause::HeldOpen:
        return QCoreApplication::translate(
            "StateFile", "another program holds it open (%1); close it there, then save again")
            .arg(wordsOf(failure.reason));
    case WriteCause::PermissionsUnreadable:
        return QCoreApplication::translate("StateFile", "its permissions could not be read");
    case WriteCause::CannotWrapAgain:
        return wordsOf(failure.detail);
    }
    return wordsOf(failure.reason);
}

QString sentenceOf(const Failure &failure)
{
    if (const auto *kind = std::get_if<FileFailure>(&failure.kind))
        return fileSentence(*kind, failure);
    // A format failure is the quoted path followed by its detail words, with no translated frame
    // of its own.
    if (std::holds_alternative<FormatFailure>(failure.kind))
        return QStringLiteral("%1 %2").arg(quotedPath(failure.path), wordsOf(failure.detail));
    if (std::holds_alternative<LockFailure>(failure.kind)) {
        return QCoreApplication::translate("StateFile",
            "%1 is being saved by %2 just now. Nothing was saved; "
            "try again in a moment.")
            .arg(quotedPath(failure.path), holderOf(failure));
    }
    // A save failure puts its detail words after a note that nothing was saved.
    if (std::holds_alternative<SaveFailure>(failure.kind))
        return QCoreApplication::translate("StateFile", "Nothing was saved. %1")
            .arg(wordsOf(failure.detail));
    // For every other kind the detail words come first, and only a game failure without them falls
    // back to gameSentence; any other kind with no detail gives an empty sentence.
    QString sentence = wordsOf(failure.detail);
    if (const auto *kind = std::get_if<GameFailure>(&failure.kind); kind && sentence.isEmpty())
        sentence = gameSentence(*kind, failure);
    // The note is appended after whatever sentence was built, even an empty one.
    if (failure.nothingSaved)
        return QCoreApplication::translate("GameSource", "%1 Nothing was saved.").arg(sentence);
    return sentence;
}

// The backup failure's own path and cause fill the question, so cause InTheWay gives "(“x.bak” is
// in the way)".
QString noBackupQuestion(const Failure &backup)
{
    return QCoreApplication::translate(
        "StateFile", "No backup could be made beside %1 (%2). Save without a backup?")
        .arg(quotedPath(backup.path), causeOf(backup));
}

} // namespace Common
