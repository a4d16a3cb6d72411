// tarnveil-cli diff: the fields whose values differ between two states, of
// any formats the editors read, decoded as Vessivar decodes them; with
// --items the inventory's slots too. Like diff(1): nothing printed and exit
// status 0 when they are the same, 1 when they differ, 2 when a state could
// not be read.

#include "cli/cli_output.h"
#include "cli/cli_words.h"
#include "cli/commands.h"
#include "cli/failure_json.h"
#include "cli/field_names.h"
#include "cli/shown_values.h"

#include "common/core/source_choice.h"
#include "common/words/failure_words.h"
#include "item_editor/core/inventory.h"
#include "party_editor/state_codec/field_codec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace Cli {
namespace {

namespace Codec = Vessivar::Codec;
namespace Inventory = Ombrith::Inventory;

// diff(1)'s exit status for a state that could not be read.
constexpr int kTrouble = 2;

// Either a failure with empty image and values, or the image and its decoded values with an empty
// failure.
struct ReadState {
    QByteArray image;
    Codec::PartyValues values;
    Common::Failure failure;
};

ReadState readState(const QString &argument)
{
    // sourceOf chooses how the argument is read (a file, an archive's state or a running game),
    // asked for the size the codec expects, for opening only.
    const Common::StateImage state
        = Common::sourceOf(argument)->read(Codec::stateSize(), Common::ReadFor::Open);
    if (state.failed())
        return {{}, {}, state.failure};
    return {state.bytes, Codec::decodeState(state.bytes), {}};
}

} // namespace

// Exit statuses follow diff(1): Done (0) when nothing differs, Refused (1) when something does,
// kTrouble (2) when either state cannot be read.
int runDiff(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("Cli",
        "Shows the fields whose values differ between two saved states, of any formats the "
        "editors read. Exits with 0 when they are the same, 1 when they differ and 2 when a "
        "state cannot be read."));
    const QCommandLineOption json = jsonOption();
    const QCommandLineOption items(QStringLiteral("items"),
        QCoreApplication::translate("Cli", "Compares the 96 slots of the inventory too."));
    parser.addOption(json);
    parser.addOption(items);
    const QString file
        = QCoreApplication::translate("Cli", "FILE", "placeholder of a file in the help");
    parser.addPositionalArgument(file + QStringLiteral("1"),
        QCoreApplication::translate("Cli",
            "A saved state, a backup (.bak), a state of a bsnes "
            "archive or a running game."));
    parser.addPositionalArgument(file + QStringLiteral("2"),
        QCoreApplication::translate("Cli", "The state to compare it with."));
    // Only a negative result means parsing went on; help or a usage error already printed its
    // text.
    if (const int parsed = parseCommandLine(parser, arguments); parsed >= 0)
        return parsed;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        return usageError(
            QCoreApplication::translate("Cli", "diff compares two states, and %1 were given")
                .arg(files.size()),
            helpText(parser));
    }

    // Both states are read before either is judged, so two unreadable states are both reported.
    const ReadState a = readState(files[0]);
    const ReadState b = readState(files[1]);
    if (a.failure.failed() || b.failure.failed()) {
        QJsonArray errors;
        // Each name is paired with its result so failures print in argument order, each sentence
        // to standard error and each entry into "errors".
        for (const auto &[named, read] : {std::pair {files[0], &a}, std::pair {files[1], &b}}) {
            if (!read->failure.failed())
                continue;
            printError(cliSentenceOf(read->failure) + u'\n');
            errors.append(fileErrorJson(named, read->failure));
        }
        // With --json a document naming both files still goes to standard output, holding only the
        // errors.
        if (parser.isSet(json)) {
            printOut(jsonText(QJsonObject {{QStringLiteral("a"), files[0]},
                {QStringLiteral("b"), files[1]}, {QStringLiteral("errors"), errors}}));
        }
        return kTrouble;
    }

    QJsonArray fieldsJson;
    QList<QStringList> rows;
    for (const NamedField &named : namedFields()) {
        // Entries without a codec field are written ranges (spells, warp towns), which this
        // comparison skips.
        if (named.field == nullptr)
            continue;
        // Values are compared by their shown text, so two states whose values show the same text
        // count as the same.
        const ShownValue was = shownValue(named, a.image, a.values.fields.at(named.row));
        const ShownValue is = shownValue(named, b.image, b.values.fields.at(named.row));
        if (was.text == is.text)
            continue;
        // A row holds the readable name, the object name and "old → new".
        rows << QStringList {
            named.readable, named.objectName, QStringLiteral("%1 → %2").arg(was.text, is.text)};
        QJsonObject change {{QStringLiteral("name"), named.objectName},
            {QStringLiteral("readable"), named.readable},
            {QStringLiteral("description"), named.description},
            {QStringLiteral("a"), was.json.value(QStringLiteral("value"))},
            {QStringLiteral("b"), is.json.value(QStringLiteral("value"))}};
        fieldsJson.append(change);
    }
    QJsonArray slotsJson;
    if (parser.isSet(items)) {
        for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
            const SlotItem was = slotItem(a.image, slot);
            const SlotItem is = slotItem(b.image, slot);
            // A slot differs when its item code or its list byte differs.
            if (was.code == is.code && was.listByte == is.listByte)
                continue;
            // Slots are numbered from 1 and leave the object name column empty.
            rows << QStringList {QCoreApplication::translate("Cli", "slot %1").arg(slot + 1),
                QString(), QStringLiteral("%1 → %2").arg(slotText(was), slotText(is))};
            slotsJson.append(QJsonObject {{QStringLiteral("slot"), slot + 1},
                {QStringLiteral("a"), slotJson(slot, was)},
                {QStringLiteral("b"), slotJson(slot, is)}});
        }
    }
    // Any row, field or slot, means the states differ.
    const bool differ = !rows.isEmpty();
    // With --json the document is printed even when the states are the same; plain output prints
    // nothing then, as diff(1) does.
    if (parser.isSet(json)) {
        QJsonObject all {{QStringLiteral("a"), files[0]}, {QStringLiteral("b"), files[1]},
            {QStringLiteral("same"), !differ}, {QStringLiteral("fields"), fieldsJson}};
        if (parser.isSet(items))
            all.insert(QStringLiteral("items"), slotsJson);
        printOut(jsonText(all));
    } else if (differ) {
        printOut(alignedRows(rows));
    }
    // Refused's value 1 doubles as diff(1)'s "they differ".
    return differ ? Refused : Done;
}

} // namespace Cli
