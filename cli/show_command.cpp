// tarnveil-cli fields and show: the fields Vessivar knows, and the values a
// file holds, decoded as Vessivar decodes them (before any clamp of a box).

#include "cli/cli_output.h"
#include "cli/cli_words.h"
#include "cli/commands.h"
#include "cli/failure_json.h"
#include "cli/field_names.h"
#include "cli/shown_values.h"

#include "common/core/game_address.h"
#include "common/core/source_choice.h"
#include "common/words/failure_words.h"
#include "item_editor/core/inventory.h"
#include "item_editor/core/item_lists.h"
#include "party_editor/state_codec/field_codec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace Cli {
namespace {

namespace Codec = Vessivar::Codec;
namespace Inventory = Ombrith::Inventory;

// Maps each encoding to the name that fields prints in its ENCODING column and its JSON "encoding"
// key. The switch has no default case, so a value it does not list falls through to an empty
// string.
QString encodingName(Codec::Encoding encoding)
{
    switch (encoding) {
    case Codec::Encoding::U8:
        return QStringLiteral("U8");
    case Codec::Encoding::U16:
        return QStringLiteral("U16");
    case Codec::Encoding::U24:
        return QStringLiteral("U24");
    case Codec::Encoding::S32:
        return QStringLiteral("S32");
    case Codec::Encoding::Text5:
        return QStringLiteral("Text5");
    case Codec::Encoding::Class:
        return QStringLiteral("Class");
    }
    return {};
}

// Where the field lies (its ZSNES position, 1-based), its width and encoding,
// and what a save takes.
struct Layout {
    // Set by layoutOf to the offset plus one, so it counts from 1: a field at offset 5789 shows as
    // position 5790.
    int position = 0;
    // Number of bytes: the codec field's width, or the written range's length for a switch.
    int width = 0;
    // The encodingName text, or "Check" for an entry that has no codec field.
    QString encoding;
    // What a value must be, as text: Codec::acceptedText for a codec field, or the fixed "on"
    // sentence for a written range.
    QString accepts;
};

// Two kinds of named entries reach this function. An entry with a codec field takes its offset,
// width and encoding from that field. An entry without one is a switch: its row indexes
// Codec::writtenRanges(), and it only ever accepts "on". As an example, txtGP has offset 5789,
// width 3 and encoding U24, so it becomes {5790, 3, "U24", …}.
Layout layoutOf(const NamedField &named)
{
    if (named.field != nullptr) {
        const Codec::Field &field = *named.field;
        return {field.offset + 1, field.width, encodingName(field.encoding),
            Codec::acceptedText(field)};
    }
    const Codec::WrittenRange &range = Codec::writtenRanges().at(named.row);
    return {range.offset + 1, range.length, QStringLiteral("Check"),
        QCoreApplication::translate("Cli", "on: writes its bytes")};
}

// Builds one object of fields --json, holding the same values as one row of the text table. lowest
// and highest are added only when the codec field reports a range. A switch has no codec field, so
// its object never has them.
QJsonObject fieldJson(const NamedField &named)
{
    const Layout layout = layoutOf(named);
    QJsonObject object {{QStringLiteral("name"), named.objectName},
        {QStringLiteral("readable"), named.readable}, {QStringLiteral("position"), layout.position},
        {QStringLiteral("width"), layout.width}, {QStringLiteral("encoding"), layout.encoding},
        {QStringLiteral("accepts"), layout.accepts},
        {QStringLiteral("description"), named.description}};
    // The null check must come first: a switch entry has no field whose range() could be called.
    if (named.field != nullptr) {
        if (const auto range = named.field->range()) {
            object.insert(QStringLiteral("lowest"), range->lowest);
            object.insert(QStringLiteral("highest"), range->highest);
        }
    }
    return object;
}

} // namespace

// Lists every named entry, both codec fields and switches, in namedFields order. With --names it
// prints each entry's readable name and object name, each on its own line. With --json it prints
// an array of fieldJson objects. Otherwise it prints an aligned table. If --names and --json are
// both given, --names wins, because it is checked first.
int runFields(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("Cli", "Lists every field Vessivar knows."));
    const QCommandLineOption json = jsonOption();
    const QCommandLineOption names(QStringLiteral("names"),
        QCoreApplication::translate("Cli", "Writes only the names, one a line."));
    parser.addOption(json);
    parser.addOption(names);
    // A result of zero or more is an exit status to return at once, for example after help or a
    // parse error. A negative result means parsing went through.
    if (const int parsed = parseCommandLine(parser, arguments); parsed >= 0)
        return parsed;
    // fields reads no state, so any positional argument is a usage error, not a file to open.
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QCoreApplication::translate("Cli", "fields takes no file"), helpText(parser));

    if (parser.isSet(names)) {
        QString text;
        for (const NamedField &named : namedFields())
            text += named.readable + u'\n' + named.objectName + u'\n';
        printOut(text);
        return Done;
    }
    if (parser.isSet(json)) {
        QJsonArray all;
        for (const NamedField &named : namedFields())
            all.append(fieldJson(named));
        printOut(jsonText(all));
        return Done;
    }
    // The table's headers, in capitals as a terminal's tables have them.
    QList<QStringList> rows {{QCoreApplication::translate("Cli", "NAME", "column of a table"),
        QCoreApplication::translate("Cli", "READABLE", "column of a table: the field's plain name"),
        QCoreApplication::translate("Cli", "POSITION", "column of a table: the first byte"),
        QCoreApplication::translate("Cli", "WIDTH", "column of a table: in bytes"),
        QCoreApplication::translate("Cli", "ENCODING", "column of a table"),
        QCoreApplication::translate("Cli", "ACCEPTS", "column of a table: the values accepted"),
        QCoreApplication::translate("Cli", "FIELD", "column of a table: the field in words")}};
    // The header row goes first, so alignedRows pads every column to the width of its longest
    // cell, headers included.
    for (const NamedField &named : namedFields()) {
        const Layout layout = layoutOf(named);
        rows << QStringList {named.objectName, named.readable, QString::number(layout.position),
            QString::number(layout.width), layout.encoding, layout.accepts, named.description};
    }
    printOut(alignedRows(rows));
    return Done;
}

// Reads one state from a file or a running game, decodes it once, and prints the named fields.
// When no fields are named, it prints every codec field. With --items it also prints the
// inventory's slots. Field names are checked before the source is read, so a misspelt name costs
// no read.
int runShow(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Cli", "Shows the values a saved state holds, as Vessivar decodes them."));
    const QCommandLineOption json = jsonOption();
    const QCommandLineOption items(QStringLiteral("items"),
        QCoreApplication::translate("Cli", "Adds the 96 slots of the inventory."));
    parser.addOption(json);
    parser.addOption(items);
    parser.addPositionalArgument(
        QCoreApplication::translate("Cli", "FILE", "placeholder of a file in the help"),
        QCoreApplication::translate("Cli", "A saved state, or a running game: %1.")
            .arg(Common::wordsOf(Common::gameAddressForms())));
    const QString field
        = QCoreApplication::translate("Cli", "FIELD", "placeholder of a field's name in the help");
    parser.addPositionalArgument(field,
        QCoreApplication::translate("Cli", "Fields to show (all when none is named)."),
        QStringLiteral("[%1...]").arg(field));
    if (const int parsed = parseCommandLine(parser, arguments); parsed >= 0)
        return parsed;
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QCoreApplication::translate("Cli", "no file given"), helpText(parser));

    std::vector<const NamedField *> wanted;
    // Everything after the first positional argument is a field name. The first unknown name ends
    // the command with a usage error; no later name is looked at.
    for (const QString &name : positional.mid(1)) {
        const NamedField *named = findField(name);
        if (named == nullptr)
            return unknownFieldError(name, parser);
        // A switch has only a range that Save writes and no decoded value, so naming one is
        // refused rather than shown as empty.
        if (named->field == nullptr) {
            return usageError(QCoreApplication::translate("Cli",
                                  "“%1” is a switch that Save writes; a file holds "
                                  "no value of it to show")
                                  .arg(name),
                helpText(parser));
        }
        wanted.push_back(named);
    }
    // Only when no name was given: every entry that has a codec field, in namedFields order. This
    // is exactly the stateFields list, so show --json prints one object per codec field.
    if (wanted.empty()) {
        for (const NamedField &named : namedFields()) {
            if (named.field != nullptr)
                wanted.push_back(&named);
        }
    }

    const QString path = positional.first();
    // sourceOf chooses, by the form of the path, between a state file and a running game's
    // address. Either way it reads Codec::stateSize() bytes.
    const Common::StateImage state
        = Common::sourceOf(path)->read(Codec::stateSize(), Common::ReadFor::Open);
    // On failure the sentence goes to standard error. With --json, a document naming the file and
    // the failure also goes to standard output, so a script can tell the failure's kind without
    // parsing text.
    if (state.failed()) {
        printError(cliSentenceOf(state.failure) + u'\n');
        if (parser.isSet(json))
            printOut(jsonText(fileErrorJson(path, state.failure)));
        return Refused;
    }
    // Decoded once for every field; values.fields is indexed by each entry's row, not by its place
    // in wanted.
    const Codec::PartyValues values = Codec::decodeState(state.bytes);

    QJsonArray fieldsJson;
    QList<QStringList> rows;
    for (const NamedField *named : wanted) {
        // The raw bytes go along with the decoded text because a class field shows its stored byte
        // beside its entry.
        const ShownValue shown = shownValue(*named, state.bytes, values.fields.at(named->row));
        fieldsJson.append(shown.json);
        rows << QStringList {named->readable, named->objectName, shown.text};
    }
    QJsonArray slotsJson;
    QList<QStringList> slotRows;
    if (parser.isSet(items)) {
        // Slots are counted from 0 here and shown from 1, so slot 0 is printed as "slot 1".
        for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
            const SlotItem item = slotItem(state.bytes, slot);
            slotsJson.append(slotJson(slot, item));
            slotRows << QStringList {
                QCoreApplication::translate("Cli", "slot %1").arg(slot + 1), slotText(item)};
        }
    }
    // "items" is present only with --items. Without it the key is left out, not set to an empty
    // array.
    if (parser.isSet(json)) {
        QJsonObject all {{QStringLiteral("file"), path}, {QStringLiteral("fields"), fieldsJson}};
        if (parser.isSet(items))
            all.insert(QStringLiteral("items"), slotsJson);
        printOut(jsonText(all));
    } else {
        // Fields and slots are aligned as two separate tables, so their columns need not line up
        // with each other. The slot table is appended only when it has rows.
        printOut(alignedRows(rows) + (slotRows.isEmpty() ? QString() : alignedRows(slotRows)));
    }
    return Done;
}

} // namespace Cli
