/*
 * Turns a Common::Failure into the JSON object a script reads. kindName visits the failure's
 * variant kind and hands it to the nameOf overload for that enum, giving a fixed, untranslated
 * name; an empty kind gives an empty name. errorJson starts with that name, then adds each datum
 * only when it is set: texts when not empty, numbers when not negative, the port when not zero,
 * and the lock holder, process and write cause only for the kinds that carry them. It ends with
 * the same sentence standard error prints, taken from cliSentenceOf, and fileErrorJson wraps the
 * object with the file it concerns.
 */
#include "cli/failure_json.h"
#include "cli/cli_words.h"

#include "common/words/failure_words.h"

#include <QJsonArray>

namespace Cli {
namespace {

using namespace Common;

QString nameOf(FileFailure kind)
{
    // Every enumerator is listed and there is no default, so a compiler that warns on unhandled
    // enumerators points here when a kind is added; the final return is reached only by a value
    // outside the enum.
    switch (kind) {
    case FileFailure::Missing:
        return QStringLiteral("missing");
    case FileFailure::Gone:
        return QStringLiteral("gone");
    case FileFailure::NotAFile:
        return QStringLiteral("not-a-file");
    case FileFailure::TooLarge:
        return QStringLiteral("too-large");
    case FileFailure::TooShort:
        return QStringLiteral("too-short");
    case FileFailure::HeldOpen:
        return QStringLiteral("held-open");
    case FileFailure::ReadOnly:
        return QStringLiteral("read-only");
    case FileFailure::CannotOpen:
        return QStringLiteral("cannot-open");
    case FileFailure::CannotRead:
        return QStringLiteral("cannot-read");
    // The JSON name need not follow the enumerator's name; scripts see only the string.
    case FileFailure::OursWhileSaving:
        return QStringLiteral("editors-save-file");
    case FileFailure::WriteFailed:
        return QStringLiteral("write-failed");
    case FileFailure::BackupFailed:
        return QStringLiteral("backup-failed");
    }
    return {};
}

QString nameOf(FormatFailure kind)
{
    switch (kind) {
    case FormatFailure::NotAState:
        return QStringLiteral("not-a-state");
    case FormatFailure::NotEditable:
        return QStringLiteral("not-editable");
    case FormatFailure::UnknownVersion:
        return QStringLiteral("unknown-version");
    case FormatFailure::Damaged:
        return QStringLiteral("damaged");
    case FormatFailure::ChooseEntry:
        return QStringLiteral("choose-entry");
    }
    return {};
}

QString nameOf(LockFailure kind)
{
    switch (kind) {
    case LockFailure::Held:
        return QStringLiteral("locked");
    }
    return {};
}

QString nameOf(SaveFailure kind)
{
    switch (kind) {
    case SaveFailure::ValueDoesNotFit:
        return QStringLiteral("value-does-not-fit");
    }
    return {};
}

QString nameOf(GameFailure kind)
{
    switch (kind) {
    case GameFailure::NoAddress:
        return QStringLiteral("no-address");
    case GameFailure::HostNotFound:
        return QStringLiteral("host-not-found");
    case GameFailure::NotAnswering:
        return QStringLiteral("not-answering");
    case GameFailure::NotTrusted:
        return QStringLiteral("not-trusted");
    case GameFailure::UntrustworthyReply:
        return QStringLiteral("untrustworthy-reply");
    case GameFailure::NoGame:
        return QStringLiteral("no-game");
    case GameFailure::OtherConsole:
        return QStringLiteral("other-console");
    case GameFailure::SeveralDevices:
        return QStringLiteral("several-devices");
    case GameFailure::NoDeviceOfThatName:
        return QStringLiteral("no-such-device");
    case GameFailure::MemoryNotReadable:
        return QStringLiteral("memory-not-readable");
    case GameFailure::NotWorkRam:
        return QStringLiteral("not-work-ram");
    case GameFailure::WriteNotTaken:
        return QStringLiteral("write-not-taken");
    case GameFailure::NotWritableThere:
        return QStringLiteral("not-writable-there");
    case GameFailure::SaveCutShort:
        return QStringLiteral("save-cut-short");
    case GameFailure::OtherGameLoaded:
        return QStringLiteral("other-game-loaded");
    case GameFailure::Unreachable:
        return QStringLiteral("unreachable");
    case GameFailure::OutsideWorkRam:
        return QStringLiteral("outside-work-ram");
    }
    return {};
}

QString causeName(WriteCause cause)
{
    // Used only for WriteFailed and BackupFailed, the kinds errorJson gives a cause.
    switch (cause) {
    case WriteCause::System:
        return QStringLiteral("system");
    case WriteCause::InTheWay:
        return QStringLiteral("in-the-way");
    case WriteCause::HeldOpen:
        return QStringLiteral("held-open");
    case WriteCause::PermissionsUnreadable:
        return QStringLiteral("permissions-unreadable");
    case WriteCause::CannotWrapAgain:
        return QStringLiteral("cannot-wrap-again");
    }
    return {};
}

void insertText(QJsonObject &object, const char *key, const QString &text)
{
    // An empty text means unset, so its key is left out rather than written as "".
    if (!text.isEmpty())
        object.insert(QLatin1String(key), text);
}

void insertNumber(QJsonObject &object, const char *key, qint64 number)
{
    // A negative number means unset; zero is kept, so an offset of 0 is still written while a size
    // of -1 is left out.
    if (number >= 0)
        object.insert(QLatin1String(key), number);
}

} // namespace

QString kindName(const Failure &failure)
{
    return std::visit(
        [](auto kind) -> QString {
            // std::monostate has no nameOf, so if constexpr must discard that call when the lambda
            // is instantiated for it.
            if constexpr (std::is_same_v<decltype(kind), std::monostate>)
                return {};
            else
                return nameOf(kind);
        },
        failure.kind);
}

QJsonObject errorJson(const Failure &failure)
{
    // "kind" is always present, empty for a failure without a kind.
    QJsonObject error {{QStringLiteral("kind"), kindName(failure)}};
    insertText(error, "path", failure.path);
    insertText(error, "other", failure.other);
    insertText(error, "thing", failure.thing);
    insertNumber(error, "size", failure.size);
    insertNumber(error, "limit", failure.limit);
    insertText(error, "emulator", failure.emulator);
    insertText(error, "version", failure.version);
    insertText(error, "host", failure.host);
    // A port of 0 means no port was recorded.
    if (failure.port != 0)
        error.insert(QStringLiteral("port"), failure.port);
    // The place and the reason go out as readable words, and are left out when those words are
    // empty.
    insertText(error, "place", wordsOf(failure.place));
    insertNumber(error, "offset", failure.offset);
    insertNumber(error, "count", failure.count);
    // The holder and its process are only read for a held lock.
    if (failure.is(LockFailure::Held)) {
        insertText(error, "holder", failure.holder);
        insertNumber(error, "process", failure.process);
    }
    // The cause is written, as its fixed name, only for the two write failures.
    if (failure.is(FileFailure::WriteFailed) || failure.is(FileFailure::BackupFailed))
        error.insert(QStringLiteral("cause"), causeName(failure.cause));
    if (!failure.choices.isEmpty())
        error.insert(QStringLiteral("choices"), QJsonArray::fromStringList(failure.choices));
    insertText(error, "reason", wordsOf(failure.reason));
    // "message" is always present, the same sentence standard error shows.
    error.insert(QStringLiteral("message"), cliSentenceOf(failure));
    return error;
}

QJsonObject fileErrorJson(const QString &file, const Failure &failure)
{
    // The shape saveFiles and runDiff put in their arrays for a file that failed.
    return {{QStringLiteral("file"), file}, {QStringLiteral("error"), errorJson(failure)}};
}

} // namespace Cli
