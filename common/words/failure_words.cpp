#include "common/words/failure_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace Common {
namespace {

QString dataSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

// What a file that is no regular file is, in the user's words.
QString thingOf(const QString &thing)
{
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
    if (failure.holder.isEmpty())
        return QCoreApplication::translate("StateFile", "another of these editors");
    return QCoreApplication::translate("StateFile", "%1 (process %2)")
        .arg(failure.holder, QString::number(failure.process));
}

// The path and the numbers go in in one pass, so that a "%2" in a file name
// stays as it is.
QString fileSentence(FileFailure kind, const Failure &failure)
{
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
    case FileFailure::TooLarge:
        return QCoreApplication::translate("StateFile",
            "%1 is too large to be a saved state: it holds %2 bytes (%3), and a "
            "saved state has at most %4 bytes (%5).")
            .arg(path, QString::number(failure.size), dataSize(failure.size),
                QString::number(failure.limit), dataSize(failure.limit));
    case FileFailure::TooShort:
        return QCoreApplication::translate("StateFile",
            "%1 is too short to be a saved state: it holds %2 bytes, and at "
            "least %3 are needed.")
            .arg(path, QString::number(failure.size), QString::number(failure.limit));
    case FileFailure::HeldOpen:
        return QCoreApplication::translate("StateFile",
            "%1 is held open by another program (%2). Close it there, or "
            "save the state again from that program, then try again.")
            .arg(path, failure.reason);
    case FileFailure::ReadOnly:
        return QCoreApplication::translate("StateFile",
            "%1 cannot be opened for writing: %2. It is read-only, or you have "
            "no permission to change it.")
            .arg(path, failure.reason);
    case FileFailure::CannotOpen:
        return QCoreApplication::translate("StateFile", "Could not open %1: %2.")
            .arg(path, failure.reason);
    case FileFailure::CannotRead:
        return QCoreApplication::translate("StateFile", "Could not read %1: %2.")
            .arg(path, failure.reason);
    case FileFailure::OursWhileSaving:
        return QCoreApplication::translate("StateFile",
            "%1 is a file these editors keep beside %2 while they save it, not a "
            "saved state. Nothing was written.")
            .arg(path, quotedPath(failure.other));
    case FileFailure::WriteFailed:
        return QCoreApplication::translate(
            "StateFile", "Could not save %1: %2. The file was left as it was.")
            .arg(path, causeOf(failure));
    case FileFailure::BackupFailed:
        return causeOf(failure);
    }
    return {};
}

} // namespace

QString quotedPath(const QString &path)
{
    return QCoreApplication::translate("StateFile", "“%1”", "a file's path in quotation marks")
        .arg(QDir::toNativeSeparators(path));
}

QString causeOf(const Failure &failure)
{
    switch (failure.cause) {
    case WriteCause::System:
        return failure.reason;
    case WriteCause::InTheWay:
        return QCoreApplication::translate("StateFile", "%1 is in the way")
            .arg(quotedPath(failure.other));
    case WriteCause::HeldOpen:
        return QCoreApplication::translate(
            "StateFile", "another program holds it open (%1); close it there, then save again")
            .arg(failure.reason);
    case WriteCause::PermissionsUnreadable:
        return QCoreApplication::translate("StateFile", "its permissions could not be read");
    case WriteCause::CannotWrapAgain:
        return failure.said;
    }
    return failure.reason;
}

QString sentenceOf(const Failure &failure)
{
    if (const auto *kind = std::get_if<FileFailure>(&failure.kind))
        return fileSentence(*kind, failure);
    if (std::holds_alternative<FormatFailure>(failure.kind))
        return QStringLiteral("%1 %2").arg(quotedPath(failure.path), failure.said);
    if (std::holds_alternative<LockFailure>(failure.kind)) {
        return QCoreApplication::translate("StateFile",
            "%1 is being saved by %2 just now. Nothing was saved; "
            "try again in a moment.")
            .arg(quotedPath(failure.path), holderOf(failure));
    }
    if (std::holds_alternative<SaveFailure>(failure.kind))
        return QCoreApplication::translate("StateFile", "Nothing was saved. %1").arg(failure.said);
    return failure.said;
}

QString noBackupQuestion(const Failure &backup)
{
    return QCoreApplication::translate(
        "StateFile", "No backup could be made beside %1 (%2). Save without a backup?")
        .arg(quotedPath(backup.path), causeOf(backup));
}

} // namespace Common
