// How tarnveil-cli shows a state's values (see shown_values.h).

#include "cli/shown_values.h"

#include "item_editor/core/inventory.h"
#include "item_editor/core/item_lists.h"
#include "party_editor/state_codec/field_codec.h"

#include <QCoreApplication>

namespace Cli {

namespace Codec = Vessivar::Codec;
namespace Inventory = Ombrith::Inventory;

// Precondition: named.field is not null; runShow passes only entries that have a codec field. A
// class field is shown with both its stored byte and its entry, for example "12 (Name)". When the
// entry text is empty, the text reads "no entry" and the JSON "entry" is null. A Text5 name stays
// a JSON string. Every other encoding becomes a JSON number parsed from the decoded text.
ShownValue shownValue(const NamedField &named, const QByteArray &image, const QString &decoded)
{
    const Codec::Field &field = *named.field;
    QJsonObject json {{QStringLiteral("name"), named.objectName},
        {QStringLiteral("readable"), named.readable},
        {QStringLiteral("description"), named.description}};
    if (field.encoding == Codec::Encoding::Class) {
        // The class byte is read again from the image because decoded holds only the entry's text,
        // not the number stored.
        const QString stored = Codec::decodeFieldText(image, field);
        json.insert(QStringLiteral("value"), stored.toInt());
        json.insert(
            QStringLiteral("entry"), decoded.isEmpty() ? QJsonValue() : QJsonValue(decoded));
        return {QStringLiteral("%1 (%2)").arg(stored,
                    decoded.isEmpty() ? QCoreApplication::translate("Cli", "no entry") : decoded),
            json};
    }
    if (field.encoding == Codec::Encoding::Text5) {
        json.insert(QStringLiteral("value"), decoded);
        return {decoded, json};
    }
    json.insert(QStringLiteral("value"), decoded.toLongLong());
    return {decoded, json};
}

// Each slot takes two bytes starting at kSlotTableOffset: the item code, then the list byte. Slot
// 15 therefore reads offsets +30 and +31. Only the two known list bytes give a list. The name is
// looked up only when the code lies in that list's range; the index is code minus range.first, and
// the part after the first '-' is kept, trimmed. A line with no '-' gives indexOf -1, so mid(0)
// keeps the whole line.
SlotItem slotItem(const QByteArray &image, int slot)
{
    SlotItem item;
    item.code = static_cast<unsigned char>(image[Inventory::kSlotTableOffset + 2 * slot]);
    item.listByte = static_cast<unsigned char>(image[Inventory::kSlotTableOffset + 2 * slot + 1]);
    if (item.listByte == Inventory::kList1Byte || item.listByte == Inventory::kList2Byte) {
        item.list = item.listByte == Inventory::kList1Byte ? 1 : 2;
        const auto which = item.list == 1 ? Inventory::ItemList::List1 : Inventory::ItemList::List2;
        const Inventory::CodeRange range = Inventory::codeRange(which);
        if (item.code >= range.first && item.code <= range.last) {
            const QString line = Inventory::itemLines(which).value(item.code - range.first);
            item.name = line.mid(line.indexOf(u'-') + 1).trimmed();
        }
    }
    return item;
}

// Three cases. Both bytes zero is an empty slot. A list byte of neither list shows both raw
// numbers. Otherwise it shows code, list and name, with "(no such item)" when the code is outside
// the list's range.
QString slotText(const SlotItem &item)
{
    if (item.code == 0 && item.listByte == 0)
        return QCoreApplication::translate("Cli", "empty", "a slot of the inventory");
    if (item.list == 0)
        return QCoreApplication::translate("Cli", "%1, list byte %2 (no list)")
            .arg(item.code)
            .arg(item.listByte);
    return QCoreApplication::translate("Cli", "%1 List #%2 %3", "code, list, item")
        .arg(item.code)
        .arg(item.list)
        .arg(
            item.name.isEmpty() ? QCoreApplication::translate("Cli", "(no such item)") : item.name);
}

// The slot is counted from 1, as in slotText's label. "list" and "item" are JSON null, not 0 or
// "", when the slot has no list or no name.
QJsonObject slotJson(int slot, const SlotItem &item)
{
    return {{QStringLiteral("slot"), slot + 1}, {QStringLiteral("code"), item.code},
        {QStringLiteral("listByte"), item.listByte},
        {QStringLiteral("list"), item.list == 0 ? QJsonValue() : QJsonValue(item.list)},
        {QStringLiteral("item"), item.name.isEmpty() ? QJsonValue() : QJsonValue(item.name)}};
}

} // namespace Cli
