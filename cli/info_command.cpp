// tarnveil-cli info: what each file is, and whether each editor opens it.

#include "cli/cli_output.h"
#include "cli/cli_words.h"
#include "cli/commands.h"
#include "cli/failure_json.h"

#include "common/core/source_choice.h"
#include "common/words/failure_words.h"
#include "item_editor/core/inventory.h"
#include "party_editor/state_codec/field_codec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace Cli {
namespace {

// Passed as the upper bound of the first read in infoOf, from 0 to 16 MiB, so that read is not
// held to either editor's stateSize() and can describe a file that both editors refuse.
constexpr qint64 kAnySize = 16 * 1024 * 1024;

// Filled once by infoOf and only read by jsonOf and textOf. The three sizes stay 0 unless the file
// was read and it is not a running game.
struct FileInfo {
    QString path;
    QString format; // empty when the file is refused outright
    qint64 fileSize = 0;
    qint64 unpackedSize = 0;      // the data holding the work RAM
    qint64 workRamAt = 0;         // in that data
    bool game = false;            // a running game: no file, so no sizes
    Common::Failure unread;       // why it could not be read at all
    Common::Failure partyRefusal; // why Vessivar does not open it; none when it does
    Common::Failure itemsRefusal; // Ombrith's
};

// Reads the source three times. The first, wide read describes it. The other two repeat the read
// with each editor's own size and purpose, and keep only the failure. Vessivar's read uses
// ReadFor::Open and Ombrith's uses ReadFor::OpenToWrite, so a file can open for one editor and be
// refused by the other.
FileInfo infoOf(const QString &path)
{
    FileInfo info;
    info.path = path;
    const std::unique_ptr<Common::StateSource> source = Common::sourceOf(path);
    const Common::StateImage state = source->read({0, kAnySize}, Common::ReadFor::Open);
    const std::optional<Common::Phrase> description = source->description();
    info.unread = state.failure;
    // A source that gives its own description is taken as a running game. Its description becomes
    // the format and no sizes are kept.
    if (!state.failed() && description) {
        info.format = Common::wordsOf(*description);
        info.game = true;
    } else if (!state.failed()) {
        info.format = Common::wordsOf(Common::describeInFull(state.bytes, state.emulator.get()));
        info.fileSize = state.fileBytes().size();
        // With an emulator, the size is that of its unpacked data and the work RAM offset is its
        // own. Without one, the raw bytes count and the ZSNES offset is assumed.
        info.unpackedSize = state.emulator ? state.emulator->unpacked.size() : state.bytes.size();
        info.workRamAt = state.emulator ? state.emulator->workRamAt : Common::kZsnesWorkRamOffset;
    }
    // Both editor reads run even when the first read failed, so every file gets a verdict from
    // each editor.
    info.partyRefusal = source->read(Vessivar::Codec::stateSize(), Common::ReadFor::Open).failure;
    info.itemsRefusal
        = source->read(Ombrith::Inventory::stateSize(), Common::ReadFor::OpenToWrite).failure;
    return info;
}

// Both shapes carry "opens" and "message", so a script can test them without checking for the
// keys. "error" appears only on a refusal.
QJsonValue refusalJson(const Common::Failure &refusal)
{
    if (!refusal.failed())
        return QJsonObject {{QStringLiteral("opens"), true}, {QStringLiteral("message"), {}}};
    return QJsonObject {{QStringLiteral("opens"), false},
        {QStringLiteral("message"), cliSentenceOf(refusal)},
        {QStringLiteral("error"), errorJson(refusal)}};
}

QJsonObject jsonOf(const FileInfo &info)
{
    QJsonObject object {{QStringLiteral("file"), info.path},
        {QStringLiteral("format"), info.format.isEmpty() ? QJsonValue() : QJsonValue(info.format)},
        {QStringLiteral("vessivar"), refusalJson(info.partyRefusal)},
        {QStringLiteral("ombrith"), refusalJson(info.itemsRefusal)}};
    // The key is present only when the first, wide read failed.
    if (info.unread.failed())
        object.insert(QStringLiteral("error"), errorJson(info.unread));
    // Sizes appear only for a file that was read, and never for a running game, whose sizes are
    // all 0.
    if (!info.format.isEmpty() && !info.game) {
        object.insert(QStringLiteral("fileSize"), info.fileSize);
        object.insert(QStringLiteral("unpackedSize"), info.unpackedSize);
        object.insert(QStringLiteral("workRamAt"), info.workRamAt);
    }
    return object;
}

QString textOf(const FileInfo &info)
{
    QString text = info.path + u'\n';
    QList<QStringList> rows;
    // A file refused outright has an empty format, so it shows no format row, only the editors'
    // verdicts.
    if (!info.format.isEmpty()) {
        rows << QStringList {
            QStringLiteral("  ") + QCoreApplication::translate("Cli", "format", "a table's row"),
            info.format};
    }
    if (!info.format.isEmpty() && !info.game) {
        rows << QStringList {
            QStringLiteral("  ") + QCoreApplication::translate("Cli", "sizes", "a table's row"),
            QCoreApplication::translate(
                "Cli", "%1 bytes in the file, %2 unpacked, work RAM at byte %3")
                .arg(info.fileSize)
                .arg(info.unpackedSize)
                .arg(info.workRamAt)};
    }
    const auto verdict = [](const Common::Failure &refusal) {
        return !refusal.failed()
            ? QCoreApplication::translate("Cli", "opens it")
            : QCoreApplication::translate("Cli", "refuses it: ") + cliSentenceOf(refusal);
    };
    rows << QStringList {QStringLiteral("  Vessivar"), verdict(info.partyRefusal)};
    rows << QStringList {QStringLiteral("  Ombrith"), verdict(info.itemsRefusal)};
    return text + alignedRows(rows);
}

} // namespace

// The exit status is Refused when either editor refuses any one file. The output is printed once,
// after every file is looked at, as one JSON array or as the text blocks joined together.
int runInfo(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("Cli",
        "Tells what each file is and whether each editor opens it. Exits with 1 "
        "when an editor refuses any of them."));
    const QCommandLineOption json = jsonOption();
    parser.addOption(json);
    addFilesArgument(parser);
    // A non-negative result is the exit status to return at once. A negative one means parsing
    // went through.
    if (const int parsed = parseCommandLine(parser, arguments); parsed >= 0)
        return parsed;
    QString problem;
    const QStringList files = distinctFiles(parser.positionalArguments(), &problem);
    if (!problem.isEmpty())
        return usageError(problem, helpText(parser));

    int status = Done;
    QJsonArray all;
    QString text;
    for (const QString &path : files) {
        const FileInfo info = infoOf(path);
        // Only the two editors' refusals set the status. A failed first read alone does not.
        if (info.partyRefusal.failed() || info.itemsRefusal.failed())
            status = Refused;
        all.append(jsonOf(info));
        text += textOf(info);
    }
    printOut(parser.isSet(json) ? jsonText(all) : text);
    return status;
}

} // namespace Cli
