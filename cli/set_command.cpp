// tarnveil-cli set: writes the named fields into each file, each value read by
// the reading rule and checked against its field's range as Vessivar's Save
// does, every value of a file checked before any byte of it is written.

#include "cli/cli_output.h"
#include "cli/cli_words.h"
#include "cli/commands.h"
#include "cli/failure_json.h"
#include "cli/field_names.h"

#include "party_editor/state_codec/field_codec.h"

#include "common/core/backup.h"
#include "common/core/source_choice.h"
#include "common/words/failure_words.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Cli {
namespace {

namespace Codec = Vessivar::Codec;

// `field` points into the table namedFields() returns. `text` is the value as given on the command
// line or as made from JSON.
struct Assignment {
    const NamedField *field;
    QString text;
    // A class's stored byte, as show --json gives it, written as it is
    // (the class box reads only the values 0 to 99); -1 for none.
    int classByte = -1;
};

// The words a check button's range takes.
bool isOn(const QString &text)
{
    // Matched after trimming and lower-casing, so " YES " counts as on.
    static const QStringList on = {
        QStringLiteral("on"), QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("true")};
    return on.contains(text.trimmed().toLower());
}

// "feyl.hp (txtHPL_3): 120 → 999", for a dry run.
QString changeText(const NamedField &named, const QByteArray &before, const QByteArray &after)
{
    // A range has no value to decode, so a dry run only says that it is written.
    if (named.field == nullptr)
        return QCoreApplication::translate("Cli", "%1 (%2): written")
            .arg(named.readable, named.objectName);
    return QStringLiteral("%1 (%2): %3 → %4")
        .arg(named.readable, named.objectName, Codec::decodeFieldText(before, *named.field),
            Codec::decodeFieldText(after, *named.field));
}

// The assignments, written into an image: every one, or the first refusal.
class Assignments : public CommandPatch {
public:
    explicit Assignments(std::vector<Assignment> assignments)
        : m_assignments(std::move(assignments))
    {
    }

    // Applies the assignments in their order, so a later one for the same field overrides an
    // earlier one. On the first value encodeField refuses, it returns no image with that error, so
    // nothing of the file is written.
    [[nodiscard]] Common::EncodedImage applyTo(QByteArray image) const override
    {
        for (const Assignment &assignment : m_assignments) {
            const NamedField &named = *assignment.field;
            // A class set from JSON is written as its raw byte at the field's offset, bypassing
            // encodeField. Only assignmentsFromJson sets classByte, and only for fields that are
            // not ranges.
            if (assignment.classByte >= 0) {
                image[named.field->offset] = static_cast<char>(assignment.classByte);
                continue;
            }
            if (named.field != nullptr) {
                if (const QString error = Codec::encodeField(image, *named.field, assignment.text);
                    !error.isEmpty()) {
                    return {{}, error};
                }
                continue;
            }
            // A switch writes every range row that carries its name. Its text is not used here,
            // since runSet lets only "on" words through.
            for (const std::size_t row : named.rangeRows) {
                const Codec::WrittenRange &range = Codec::writtenRanges().at(row);
                range.writeInto(image);
            }
        }
        return {std::move(image), {}};
    }

    // Gives one line per assignment, each decoding the field in the before and after images, so a
    // field assigned twice shows its final value twice.
    [[nodiscard]] QString changes(
        const QString &path, const QByteArray &before, const QByteArray &after) const override
    {
        QString text;
        for (const Assignment &assignment : m_assignments) {
            text += QCoreApplication::translate("Cli", "%1: %2\n")
                        .arg(path, changeText(*assignment.field, before, after));
        }
        return text;
    }

private:
    std::vector<Assignment> m_assignments;
};

// What a Save did to one file, for a script: a stable name a kind of outcome.
QString outcomeName(Common::SaveStateOutcome outcome)
{
    using Common::SaveStateOutcome;
    // These strings are what scripts match in the "outcome" key, so they must stay the same across
    // languages and releases. An unknown value gives an empty string.
    switch (outcome) {
    case SaveStateOutcome::Saved:
        return QStringLiteral("saved");
    case SaveStateOutcome::Unchanged:
        return QStringLiteral("unchanged");
    case SaveStateOutcome::WouldSave:
        return QStringLiteral("would-save");
    case SaveStateOutcome::ValueRefused:
        return QStringLiteral("value-refused");
    case SaveStateOutcome::BackupFailed:
        return QStringLiteral("backup-failed");
    case SaveStateOutcome::Refused:
        return QStringLiteral("refused");
    case SaveStateOutcome::WriteFailed:
        return QStringLiteral("write-failed");
    case SaveStateOutcome::Locked:
        return QStringLiteral("locked");
    }
    return {};
}

// The backup path is given only when the file was saved, backups were wanted and the source keeps
// one. A fresh source is made from the path to ask for it. The dry-run changes are split into one
// string per line.
QJsonObject outcomeJson(const QString &path, const Common::SaveResult &result,
    const CommandPatch &patch, const WriteOptions &options)
{
    QJsonObject object = result.failure.failed() ? fileErrorJson(path, result.failure)
                                                 : QJsonObject {{QStringLiteral("file"), path}};
    object.insert(QStringLiteral("outcome"), outcomeName(result.outcome));
    if (result.outcome == Common::SaveStateOutcome::Saved && options.backup) {
        if (const std::unique_ptr<Common::StateSource> source = Common::sourceOf(path);
            source->keepsBackup()) {
            object.insert(QStringLiteral("backup"), Common::backupPathOf(source->location()));
        }
    }
    if (succeeded(result) && options.dryRun) {
        object.insert(QStringLiteral("changes"),
            QJsonArray::fromStringList(
                patch.changes(path, result.before, result.after).split(u'\n', Qt::SkipEmptyParts)));
    }
    return object;
}

} // namespace

// Files are compared by their canonical path when they exist (links resolved), and by their
// absolute path otherwise, so "a.sav" and "./a.sav" count as the same file. On a duplicate it
// returns an empty list. An empty input returns empty with "no file given", so callers must test
// `problem`.
QStringList distinctFiles(const QStringList &files, QString *problem)
{
    QStringList seen;
    for (const QString &file : files) {
        const QFileInfo info(file);
        const QString key = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        if (seen.contains(key)) {
            *problem = QCoreApplication::translate("Cli", "“%1” is given twice").arg(file);
            return {};
        }
        seen << key;
    }
    if (files.isEmpty())
        *problem = QCoreApplication::translate("Cli", "no file given");
    return files;
}

void addWriteOptions(QCommandLineParser &parser)
{
    parser.addOptions({{QStringLiteral("dry-run"),
                           QCoreApplication::translate(
                               "Cli", "Prints what would change and writes nothing.")},
        {QStringLiteral("no-backup"),
            QCoreApplication::translate(
                "Cli", "Makes no backup (FILE.bak) before the file is replaced.")},
        {QStringLiteral("verbose"), QCoreApplication::translate("Cli", "Says what was written.")}});
    parser.addOption(jsonOption());
}

// The values are given in order, so they must follow the order of WriteOptions' members: dry run,
// backup, verbose, JSON.
WriteOptions writeOptionsOf(const QCommandLineParser &parser)
{
    return {parser.isSet(QStringLiteral("dry-run")), !parser.isSet(QStringLiteral("no-backup")),
        parser.isSet(QStringLiteral("verbose")), parser.isSet(QStringLiteral("json"))};
}

// Builds the save from the options. A backup is made only when it was wanted and the source keeps
// backups, and the save waits up to 10 seconds for a locked file. It reports each outcome on the
// error stream and returns the result for saveFiles to count.
Common::SaveResult saveFile(const QString &argument, Common::StateSize size,
    const Common::ImagePatch &patch, const WriteOptions &options)
{
    using Common::SaveStateOutcome;
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(argument);
    Common::SaveOptions save;
    save.size = size;
    save.file.backup = options.backup && source->keepsBackup();
    save.dryRun = options.dryRun;
    save.file.waitForLock = std::chrono::seconds(10);
    const Common::SaveResult result = source->save(patch, save);
    const QString file = Common::quotedPath(argument);
    switch (result.outcome) {
    case SaveStateOutcome::Saved:
        if (options.verbose) {
            // A running game has no file to back up.
            printError(save.file.backup
                    ? QCoreApplication::translate("Cli", "%1: saved; the file as it was is in %2\n")
                          .arg(file, Common::quotedPath(Common::backupPathOf(source->location())))
                    : QCoreApplication::translate("Cli", "%1: saved\n").arg(file));
        }
        break;
    case SaveStateOutcome::Unchanged:
        // In a dry run an unchanged file stays silent, since saveFiles prints the changes, or
        // none, on its own.
        if (options.verbose && !options.dryRun)
            printError(QCoreApplication::translate("Cli", "%1: nothing to change\n").arg(file));
        break;
    // Nothing is printed here. saveFiles prints a dry run's changes, or puts them into the JSON.
    case SaveStateOutcome::WouldSave:
        break;
    case SaveStateOutcome::ValueRefused:
        printError(QCoreApplication::translate("Cli", "%1: %2\n")
                       .arg(file, cliSentenceOf(result.failure)));
        break;
    case SaveStateOutcome::BackupFailed:
        printError(cliSentenceOf(result.failure) + u'\n');
        break;
    case SaveStateOutcome::Refused:
    case SaveStateOutcome::WriteFailed:
    case SaveStateOutcome::Locked:
        printError(cliSentenceOf(result.failure) + u'\n');
        break;
    }
    return result;
}

// Each file is saved on its own, and a failure does not stop the rest. The status becomes Refused
// if any file failed. JSON is printed once after the last file, while text-mode dry-run changes
// are printed as each file finishes.
int saveFiles(const QStringList &files, const Common::StateSize &size, const CommandPatch &patch,
    const WriteOptions &options)
{
    int status = Done;
    QJsonArray outcomes;
    for (const QString &path : files) {
        const Common::SaveResult result = saveFile(path, size, patch, options);
        if (!succeeded(result))
            status = Refused;
        if (options.json)
            outcomes.append(outcomeJson(path, result, patch, options));
        else if (succeeded(result) && options.dryRun)
            printOut(patch.changes(path, result.before, result.after));
    }
    if (options.json)
        printOut(jsonText(outcomes));
    return status;
}

// A dry run's WouldSave and an Unchanged file count as successes along with Saved. Every refusal
// or failure does not.
bool succeeded(const Common::SaveResult &result)
{
    switch (result.outcome) {
    case Common::SaveStateOutcome::Saved:
    case Common::SaveStateOutcome::Unchanged:
    case Common::SaveStateOutcome::WouldSave:
        return true;
    default:
        return false;
    }
}

namespace {

// The largest JSON taken by --from: far above every field's value.
constexpr qint64 kLargestJson = 16 * 1024 * 1024;

// A JSON value as the text a box would hold: a whole number as its digits, a
// name as it stands; empty with `problem` set for anything else.
QString textOfJsonValue(const NamedField &named, const QJsonValue &value, QString *problem)
{
    // `named.field` must not be null. assignmentsFromJson turns away ranges before calling this.
    if (value.isString() && named.field->encoding == Codec::Encoding::Text5)
        return value.toString();
    if (value.isDouble() && named.field->encoding != Codec::Encoding::Text5) {
        const double number = value.toDouble();
        // Whole numbers below 9e15, which is under 2^53, are exact in a double and are printed as
        // digits: 120.0 gives "120". Any other number keeps 17 significant digits, so encodeField
        // sees the value as it was given.
        return number == std::floor(number) && std::abs(number) < 9.0e15
            ? QString::number(static_cast<qint64>(number))
            : QString::number(number, 'g', 17);
    }
    *problem = QCoreApplication::translate("Cli", "“%1” takes %2 in JSON")
                   .arg(named.readable,
                       named.field->encoding == Codec::Encoding::Text5
                           ? QCoreApplication::translate("Cli", "a string")
                           : QCoreApplication::translate("Cli", "a number"));
    return {};
}

// The fields of JSON as show --json writes it (an object with "fields", or
// just that array), each member naming a field by "name" or "readable" with
// its "value"; every other member is left alone. Empty with `problem` set
// when the JSON cannot be read or names a field that does not exist.
std::vector<Assignment> assignmentsFromJson(
    const QString &source, QString *problem, QString *unknownName)
{
    QFile file;
    const bool fromInput = source == QLatin1String("-");
    // "-" reads the standard input. Anything else is opened as a file path.
    if (fromInput ? !file.open(stdin, QIODevice::ReadOnly)
                  : (file.setFileName(source), !file.open(QIODevice::ReadOnly))) {
        *problem = QCoreApplication::translate("Cli", "%1 cannot be read: %2")
                       .arg(Common::quotedPath(source), file.errorString());
        return {};
    }
    // Reads one byte past the limit, so input longer than the limit is caught by its size rather
    // than parsed cut short.
    const QByteArray bytes = file.read(kLargestJson + 1);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (bytes.size() > kLargestJson || document.isNull()) {
        *problem = QCoreApplication::translate("Cli", "%1 is no JSON: %2")
                       .arg(fromInput ? QCoreApplication::translate("Cli", "the standard input")
                                      : Common::quotedPath(source),
                           bytes.size() > kLargestJson
                               ? QCoreApplication::translate("Cli", "it is too large")
                               : error.errorString());
        return {};
    }
    // Takes either a bare array or an object's "fields". An object without "fields" gives an empty
    // array, which ends as "the JSON names no field".
    const QJsonArray fields = document.isArray()
        ? document.array()
        : document.object().value(QStringLiteral("fields")).toArray();
    std::vector<Assignment> assignments;
    for (const QJsonValue &member : fields) {
        const QJsonObject object = member.toObject();
        // "name" is used when it is a string. Otherwise "readable" is used, and if neither is a
        // string the name is empty and the member is refused.
        const QString name = object.value(QStringLiteral("name"))
                                 .toString(object.value(QStringLiteral("readable")).toString());
        if (name.isEmpty()) {
            *problem
                = QCoreApplication::translate("Cli", "a member of the JSON's fields has no “name”");
            return {};
        }
        const NamedField *named = findField(name);
        // The unknown name is returned apart from `problem`, so runSet can report it through
        // unknownFieldError.
        if (named == nullptr) {
            *unknownName = name;
            return {};
        }
        if (named->field == nullptr) {
            *problem
                = QCoreApplication::translate("Cli", "“%1” is a switch, which JSON does not set")
                      .arg(name);
            return {};
        }
        const QJsonValue value = object.value(QStringLiteral("value"));
        if (named->field->encoding == Codec::Encoding::Class) {
            // The stored byte show --json gives, taken as it is.
            const double stored = value.toDouble(-1);
            // The stored class byte must be a whole number from 0 to 255. A string or a fraction
            // such as 3.5 is refused.
            if (!value.isDouble() || stored != std::floor(stored) || stored < 0 || stored > 255) {
                *problem = QCoreApplication::translate(
                    "Cli", "“%1” takes the class's stored value, a number from 0 to 255")
                               .arg(name);
                return {};
            }
            assignments.push_back({named, {}, static_cast<int>(stored)});
            continue;
        }
        const QString text = textOfJsonValue(*named, value, problem);
        // `problem` is empty until a refusal, so a non-empty value here can only come from
        // textOfJsonValue.
        if (!problem->isEmpty())
            return {};
        assignments.push_back({named, text});
    }
    if (assignments.empty())
        *problem = QCoreApplication::translate("Cli", "the JSON names no field");
    return assignments;
}

} // namespace

// Assignments and files share the positional arguments and are told apart by their shape. Every
// value is read before any file is saved.
int runSet(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("Cli",
        "Writes the named fields into each saved state, as Vessivar's Save "
        "writes them; a value out of its field's range is refused."));
    addWriteOptions(parser);
    const QCommandLineOption from(QStringLiteral("from"),
        QCoreApplication::translate("Cli",
            "Also writes the fields that JSON as show --json writes names, whole or in part, "
            "read from the file JSON or, for -, from the standard input."),
        QCoreApplication::translate("Cli", "JSON", "placeholder in the help"));
    parser.addOption(from);
    addFilesArgument(parser);
    const QString fieldAndValue
        = QCoreApplication::translate("Cli", "FIELD=VALUE", "placeholder in the help");
    parser.addPositionalArgument(fieldAndValue,
        QCoreApplication::translate("Cli", "A field (see tarnveil-cli fields) and its new value."),
        fieldAndValue + QStringLiteral("..."));
    if (const int parsed = parseCommandLine(parser, arguments); parsed >= 0)
        return parsed;

    // An argument whose part before "=" names a field is an assignment; the
    // others are files.
    QStringList files;
    std::vector<Assignment> assignments;
    // The JSON assignments come first, so a field also given as FIELD=VALUE ends with the command
    // line's value.
    if (parser.isSet(from)) {
        QString problem;
        QString unknownName;
        assignments = assignmentsFromJson(parser.value(from), &problem, &unknownName);
        // Tested with isNull, since unknownName is set only on an unknown field. That refusal
        // comes before any other problem.
        if (!unknownName.isNull())
            return unknownFieldError(unknownName, parser);
        if (!problem.isEmpty())
            return usageError(problem, helpText(parser));
    }
    for (const QString &argument : parser.positionalArguments()) {
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.left(equals);
        // "feyl.hp=999" is an assignment. "saves/x=1.sav" is a file, because of its slash. A path
        // with "=" and no slash, such as "x=1.sav", is read as a field and refused as unknown.
        if (equals < 0 || name.contains(u'/')) {
            files << argument;
            continue;
        }
        const NamedField *named = findField(name);
        if (named == nullptr)
            return unknownFieldError(name, parser);
        const QString value = argument.mid(equals + 1);
        // A switch accepts only the words isOn takes. There is no way to turn one off here.
        if (named->field == nullptr && !isOn(value)) {
            return usageError(QCoreApplication::translate("Cli",
                                  "“%1” is a switch that Save writes when it is on; "
                                  "it takes only “on”")
                                  .arg(name),
                helpText(parser));
        }
        assignments.push_back({named, value});
    }
    if (assignments.empty())
        return usageError(
            QCoreApplication::translate("Cli", "no FIELD=VALUE given"), helpText(parser));
    QString problem;
    files = distinctFiles(files, &problem);
    if (!problem.isEmpty())
        return usageError(problem, helpText(parser));

    // Every file gets the same assignments, checked again per file by encodeField inside
    // Assignments::applyTo.
    return saveFiles(files, Codec::stateSize(), Assignments(assignments), writeOptionsOf(parser));
}

} // namespace Cli
