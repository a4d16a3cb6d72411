#pragma once

#include <QString>
#include <QStringList>

// The two item lists, built into the program from data/list1.txt and data/list2.txt.
// Every line is an item code in decimal, a hyphen and the item's name, with no blank
// between them; List #1 holds codes 1 to 255, List #2 codes 0 to 210, one line per code.
namespace Ombrith::Inventory {

enum class ItemList { List1, List2 };

// The lines of a list, in file order, trailing blanks kept.
const QStringList &itemLines(ItemList list);

// The lines parsed out of a data file's contents: LF or CR LF line ends, the last
// line's end optional.
QStringList parseItemLines(const QByteArray &contents);

// The text form of a list: every line followed by CR LF, the last one included.
QString itemListText(const QStringList &lines);

// The resource path of a list's data file.
QString itemListResource(ItemList list);

// The codes a list offers, read from its first and last lines, so that what the window
// says about a list cannot drift from the list itself.
struct CodeRange {
    int first = 0;
    int last = 0;
};
[[nodiscard]] CodeRange codeRange(ItemList list);

} // namespace Ombrith::Inventory
