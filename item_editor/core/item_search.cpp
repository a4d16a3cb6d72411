#include "item_editor/core/item_search.h"

namespace Ombrith {
namespace {

// Upper case one character at a time, so that positions in the result are positions in
// the original (QString::toUpper() would turn one "ß" into "SS").
QString upperPerCharacter(const QString &text)
{
    QString upper(text);
    for (QChar &c : upper)
        c = c.toUpper();
    return upper;
}

} // namespace

int positionIn(const QString &list, const QString &text, int start)
{
    if (start < 1 || start > list.size())
        return 0;
    if (text.isEmpty())
        return start;
    const qsizetype index = upperPerCharacter(list).indexOf(upperPerCharacter(text), start - 1);
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

SearchHit searchLists(const QString &list1, const QString &list2, const QString &text, int start)
{
    if (const int position = positionIn(list1, text, start); position != 0)
        return {FoundIn::List1, position};
    if (const int position = positionIn(list2, text, 1); position != 0)
        return {FoundIn::List2, position};
    return {};
}

} // namespace Ombrith
