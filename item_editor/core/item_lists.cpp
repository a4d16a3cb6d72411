/*
 * Loads the two item lists built into the program as Qt resources, splits each into lines, and
 * serves the text form of a list and the range of codes it holds. The first call to itemLines
 * reads both lists into function statics that live until exit. A resource that cannot be opened
 * stops the program with qFatal. codeRange takes its bounds from the leading codes of a list's
 * first and last lines.
 */
#include "item_editor/core/item_lists.h"

#include "item_editor/core/inventory.h"

#include <QFile>

namespace Ombrith::Inventory {

QString itemListResource(ItemList list)
{
    return list == ItemList::List1 ? QStringLiteral(":/items/list1.txt")
                                   : QStringLiteral(":/items/list2.txt");
}

QStringList parseItemLines(const QByteArray &contents)
{
    QStringList lines = QString::fromUtf8(contents).split(QLatin1Char('\n'));
    // Splitting "a\nb\n" leaves an empty last element, and splitting empty contents leaves a
    // single empty string. Dropping it gives two lines in the first case and an empty list in the
    // second.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        // A CR LF file leaves a CR on each line after the split on LF. Only that one character is
        // removed, so trailing blanks stay.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString itemListText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

namespace {
QStringList loadList(ItemList list)
{
    QFile file(itemListResource(list));
    // The lists are compiled in; failing to open one is a broken build.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Item list %s is missing from the program", qPrintable(file.fileName()));
    return parseItemLines(file.readAll());
}
} // namespace

const QStringList &itemLines(ItemList list)
{
    static const QStringList list1 = loadList(ItemList::List1);
    static const QStringList list2 = loadList(ItemList::List2);
    return list == ItemList::List1 ? list1 : list2;
}

CodeRange codeRange(ItemList list)
{
    const QStringList &lines = itemLines(list);
    return {leadingCode(lines.constFirst()), leadingCode(lines.constLast())};
}

} // namespace Ombrith::Inventory
