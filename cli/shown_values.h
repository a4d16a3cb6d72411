#pragma once

#include "cli/field_names.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// A state's values as tarnveil-cli shows them, in text and in JSON: show
// prints them, diff compares them.
namespace Cli {

// A decoded value as the output shows it: a class as its stored byte and its
// entry's text, a number as a number, a name as it stands.
struct ShownValue {
    QString text;
    QJsonObject json;
};
[[nodiscard]] ShownValue shownValue(
    const NamedField &named, const QByteArray &image, const QString &decoded);

// The item a slot holds, as "12 List #1 Lucky Clover", and as JSON.
struct SlotItem {
    int code = 0;
    int listByte = 0;
    int list = 0; // 1 or 2, 0 for neither
    QString name; // empty when the code is none of the list's
};
[[nodiscard]] SlotItem slotItem(const QByteArray &image, int slot);
[[nodiscard]] QString slotText(const SlotItem &item);
[[nodiscard]] QJsonObject slotJson(int slot, const SlotItem &item);

} // namespace Cli
