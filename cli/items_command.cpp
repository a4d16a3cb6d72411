// tarnveil-cli items: Ombrith's writes from a shell: items into slots 1 to 16,
// a whole-table fill with one category, or the random fill.

#include "cli/cli_output.h"
#include "cli/commands.h"

#include "item_editor/core/inventory.h"
#include "item_editor/core/item_lists.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <optional>

namespace Cli {
namespace {

namespace Inventory = Ombrith::Inventory;
using Inventory::ItemList;

// --slot can name only slots 1 to 16. The table's other slots, up to Inventory::kSlotCount, are
// left as they are by a slot write.
constexpr int kNamedSlots = 16;

// Made by itemOf, which keeps list at 1 or 2 and code inside that list's codeRange.
struct Item {
    int list = 1; // 1 or 2
    int code = 0;
};

// Any list other than 1 is taken as list 2, so callers must pass only 1 or 2.
quint8 listByteOf(int list)
{
    return list == 1 ? Inventory::kList1Byte : Inventory::kList2Byte;
}

ItemList itemListOf(int list)
{
    return list == 1 ? ItemList::List1 : ItemList::List2;
}

// Takes the text after the first hyphen, trimmed. "A - B" gives "B". A line with no hyphen gives
// the whole line trimmed, since indexOf returns -1 and the text is read from 0.
QString nameOfLine(const QString &line)
{
    return line.mid(line.indexOf(u'-') + 1).trimmed();
}

// "1:12" (list and code) or an item's name in either list; why not, in `problem`.
std::optional<Item> itemOf(const QString &text, QString *problem)
{
    // The colon must come after at least one character. ":12" is searched as a name instead.
    const qsizetype colon = text.indexOf(u':');
    if (colon > 0) {
        bool listOk = false;
        bool codeOk = false;
        const int list = text.left(colon).toInt(&listOk);
        const int code = text.mid(colon + 1).toInt(&codeOk);
        // toInt fails on anything that is not a whole number, so "1:x" and "a:12" are refused here
        // before the range check.
        if (!listOk || !codeOk || (list != 1 && list != 2)) {
            *problem = QCoreApplication::translate("Cli", "“%1” is no list and code such as 1:12")
                           .arg(text);
            return std::nullopt;
        }
        // A code is checked against its own list's range. If list 1 held 1 to 200, "1:300" would
        // be refused with that range in the message.
        const Inventory::CodeRange range = Inventory::codeRange(itemListOf(list));
        if (code < range.first || code > range.last) {
            *problem
                = QCoreApplication::translate("Cli", "List #%1 holds the codes %2 to %3, not %4")
                      .arg(list)
                      .arg(range.first)
                      .arg(range.last)
                      .arg(code);
            return std::nullopt;
        }
        return Item {list, code};
    }
    // Searches both lists for the name, ignoring case. An item's code is its list's first code
    // plus its line index: the third line (i = 2) of a list starting at 10 gives code 12.
    std::vector<Item> found;
    for (const int list : {1, 2}) {
        const QStringList &lines = Inventory::itemLines(itemListOf(list));
        const int first = Inventory::codeRange(itemListOf(list)).first;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (nameOfLine(lines[i]).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                found.push_back({list, first + int(i)});
        }
    }
    // Exactly one match is taken. A name found twice is refused with the two codes it has, so the
    // user can pick one as list:code.
    if (found.size() == 1)
        return found.front();
    *problem = found.empty() ? QCoreApplication::translate("Cli", "no item is named “%1”").arg(text)
                             : QCoreApplication::translate(
                                 "Cli", "“%1” names an item in both lists: give it as 1:%2 or 2:%3")
                                   .arg(text)
                                   .arg(found[0].code)
                                   .arg(found[1].code);
    return std::nullopt;
}

// A category's name on the command line: its caption in lower case, "&&" as
// "and", other signs as hyphens ("balls-and-misc").
QString slugOf(const char *caption)
{
    // For "Balls && Misc" the replacement gives "balls and misc", the loop below gives
    // "balls-and-misc", and nothing more changes.
    QString slug = QString::fromLatin1(caption).toLower().replace(QStringLiteral("&&"), "and");
    for (QChar &c : slug) {
        if (!c.isLetterOrNumber())
            c = u'-';
    }
    // Collapses the runs of hyphens left by several signs in a row. "swords, axes" becomes
    // "swords--axes" and then "swords-axes".
    while (slug.contains(QStringLiteral("--")))
        slug.replace(QStringLiteral("--"), QStringLiteral("-"));
    // Only one trailing hyphen is dropped. The collapse above leaves at most one, so "swords!"
    // ends as "swords".
    if (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

// The request of a whole-table fill with the category named, as "swords" or
// "2:keys"; why not, in `problem`.
std::optional<Inventory::InventoryRequest> fillOf(const QString &text, QString *problem)
{
    // Text before a colon restricts the search to that list. Without it, both lists are searched.
    // The name is matched in lower case against each category's slug.
    const qsizetype colon = text.indexOf(u':');
    const QString listText = colon > 0 ? text.left(colon) : QString();
    const QString name = (colon > 0 ? text.mid(colon + 1) : text).trimmed().toLower();
    std::vector<Inventory::InventoryRequest> found;
    QStringList all;
    // Every category is added to `all`, match or not, so a refusal can list every name the user
    // could have given.
    const auto search = [&](int list, const auto &categories) {
        for (std::size_t i = 0; i < categories.size(); ++i) {
            all << QStringLiteral("%1:%2").arg(list).arg(slugOf(categories[i].caption));
            if (slugOf(categories[i].caption) != name
                || (!listText.isEmpty() && listText != QString::number(list))) {
                continue;
            }
            Inventory::InventoryRequest request;
            request.useFirst16 = false;
            request.mode = list == 1 ? Inventory::FillMode::Combo1 : Inventory::FillMode::Combo2;
            (list == 1 ? request.combo1Option : request.combo2Option) = int(i);
            found.push_back(request);
        }
    };
    search(1, Inventory::kList1Categories);
    search(2, Inventory::kList2Categories);
    // A slug found in both lists without a list prefix is refused, so the user has to give it as
    // 1:NAME or 2:NAME.
    if (found.size() == 1)
        return found.front();
    *problem = found.empty()
        ? QCoreApplication::translate("Cli", "no category is named “%1”; the categories are %2")
              .arg(text, all.join(QStringLiteral(", ")))
        : QCoreApplication::translate(
            "Cli", "“%1” is a category of both lists: give it as 1:%1 or 2:%1")
              .arg(name);
    return std::nullopt;
}

// Each slot takes two bytes from kSlotTableOffset: the code, then the list byte. Slot 3 reads
// offset + 6 and offset + 7. Two zero bytes read as empty, and a list byte that is neither list's
// byte is shown as 0:code.
QString slotText(const QByteArray &image, int slot)
{
    const auto code = static_cast<unsigned char>(image[Inventory::kSlotTableOffset + 2 * slot]);
    const auto list = static_cast<unsigned char>(image[Inventory::kSlotTableOffset + 2 * slot + 1]);
    if (code == 0 && list == 0)
        return QCoreApplication::translate("Cli", "empty", "a slot of the inventory");
    return QStringLiteral("%1:%2")
        .arg(list == Inventory::kList1Byte      ? 1
                : list == Inventory::kList2Byte ? 2
                                                : 0)
        .arg(code);
}

// The slots named and the fill chosen, written into an image: the slots
// first, then the fill over the whole table.
class SlotWrites : public CommandPatch {
public:
    SlotWrites(
        std::vector<std::pair<int, Item>> chosen, std::optional<Inventory::InventoryRequest> fill)
        : m_slots(std::move(chosen))
        , m_fill(std::move(fill))
    {
    }

    // The slots are written in the order given, then the fill over the whole table. runItems
    // allows only one of the two modes. This patch never returns a refusal.
    [[nodiscard]] Common::EncodedImage applyTo(QByteArray image) const override
    {
        for (const auto &[slot, item] : m_slots)
            Inventory::writeSlot(image, slot, item.code, listByteOf(item.list));
        if (m_fill)
            Inventory::applyInventory(image, *m_fill);
        return {std::move(image), {}};
    }

    // Compares every slot of the table, not just slots 1 to 16, because a fill rewrites them all.
    // It prints only the slots whose rendered text differs, numbered from 1.
    [[nodiscard]] QString changes(
        const QString &path, const QByteArray &before, const QByteArray &after) const override
    {
        QString text;
        for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
            const QString was = slotText(before, slot);
            const QString is = slotText(after, slot);
            if (was != is)
                text += QCoreApplication::translate("Cli", "%1: slot %2: %3 → %4\n")
                            .arg(path)
                            .arg(slot + 1)
                            .arg(was, is);
        }
        return text;
    }

private:
    std::vector<std::pair<int, Item>> m_slots;
    std::optional<Inventory::InventoryRequest> m_fill;
};

} // namespace

// Every argument is checked before any file is touched. Any problem exits through usageError with
// the command's help.
int runItems(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("Cli",
        "Writes the item inventory of each saved state, as Ombrith's Save does: "
        "items into slots 1 to 16 (the others kept), or the whole table filled "
        "with one category or with random items."));
    const QCommandLineOption slotOption(QStringLiteral("slot"),
        QCoreApplication::translate(
            "Cli", "Puts the item (its name, or list and code as 1:12) into slot N, 1 to 16."),
        QCoreApplication::translate(
            "Cli", "N=ITEM", "placeholder in the help: a slot and an item"));
    const QCommandLineOption fillOption(QStringLiteral("fill"),
        QCoreApplication::translate(
            "Cli", "Fills the table with every item of the category (swords, 2:keys, ...)."),
        QCoreApplication::translate("Cli", "CATEGORY", "placeholder in the help"));
    const QCommandLineOption randomOption(QStringLiteral("random"),
        QCoreApplication::translate("Cli", "Fills the table with random items."));
    const QCommandLineOption listOption(QStringLiteral("list"),
        QCoreApplication::translate(
            "Cli", "The list the random items come from, 1 (the default) or 2."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QCoreApplication::translate("Cli", "Seeds the random fill, for the same items every time."),
        QStringLiteral("S"));
    parser.addOptions({slotOption, fillOption, randomOption, listOption, seedOption});
    addWriteOptions(parser);
    addFilesArgument(parser);
    if (const int parsed = parseCommandLine(parser, arguments); parsed >= 0)
        return parsed;

    // Exactly one of the three modes must be given, though --slot itself may be repeated to name
    // several slots.
    const int modes = int(parser.isSet(slotOption)) + int(parser.isSet(fillOption))
        + int(parser.isSet(randomOption));
    if (modes != 1) {
        return usageError(
            QCoreApplication::translate("Cli", "give one of --slot, --fill and --random"),
            helpText(parser));
    }
    QString problem;
    std::vector<std::pair<int, Item>> chosenSlots;
    for (const QString &value : parser.values(slotOption)) {
        const qsizetype equals = value.indexOf(u'=');
        bool ok = false;
        const int slot = value.left(equals).toInt(&ok);
        // The check on `equals` is needed because left(-1) returns the whole string. Without it,
        // "5" would parse as slot 5 with an empty item.
        if (equals < 0 || !ok || slot < 1 || slot > kNamedSlots) {
            return usageError(QCoreApplication::translate(
                                  "Cli", "--slot takes N=ITEM with N from 1 to %1, not “%2”")
                                  .arg(kNamedSlots)
                                  .arg(value),
                helpText(parser));
        }
        const std::optional<Item> item = itemOf(value.mid(equals + 1), &problem);
        if (!item)
            return usageError(problem, helpText(parser));
        // Stored from 0, so --slot 1=... becomes slot 0 for writeSlot and slotText.
        chosenSlots.emplace_back(slot - 1, *item);
    }
    std::optional<Inventory::InventoryRequest> fill;
    if (parser.isSet(fillOption)) {
        fill = fillOf(parser.value(fillOption), &problem);
        if (!fill)
            return usageError(problem, helpText(parser));
    }
    if (parser.isSet(randomOption)) {
        // --list defaults to "1". It is checked and used only for --random, so with --slot or
        // --fill it is ignored.
        const QString list = parser.value(listOption);
        if (list != QLatin1String("1") && list != QLatin1String("2"))
            return usageError(
                QCoreApplication::translate("Cli", "--list takes 1 or 2"), helpText(parser));
        Inventory::InventoryRequest request;
        request.useFirst16 = false;
        request.mode = Inventory::FillMode::Random;
        // randomOption is 0 for list 1 and 1 for list 2.
        request.randomOption = list == QLatin1String("1") ? 0 : 1;
        fill = request;
    }
    std::optional<QRandomGenerator> seeded;
    if (parser.isSet(seedOption)) {
        bool ok = false;
        const quint32 seed = parser.value(seedOption).toUInt(&ok);
        if (!ok)
            return usageError(QCoreApplication::translate("Cli", "--seed takes a whole number"),
                helpText(parser));
        // The generator lives in this function, and the draw captures it by reference, so the draw
        // is reset after saveFiles. The draw maps bounded(1 << 24) onto [0, 1) in steps of 2^-24:
        // a draw of 8388608 gives 0.5.
        seeded.emplace(seed);
        // The same seed gives the same items in every file.
        Inventory::setUniformDraw([&seeded] { return float(seeded->bounded(1 << 24)) * 0x1p-24f; });
    }
    const QStringList files = distinctFiles(parser.positionalArguments(), &problem);
    if (!problem.isEmpty())
        return usageError(problem, helpText(parser));

    // Every file gets the same patch and the same draw, so one seed gives one sequence that runs
    // on across the files.
    const int status = saveFiles(
        files, Inventory::stateSize(), SlotWrites(chosenSlots, fill), writeOptionsOf(parser));
    // Puts back the default draw before the generator it captures goes out of scope.
    Inventory::setUniformDraw({});
    return status;
}

} // namespace Cli
