#include "item_search.h"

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
