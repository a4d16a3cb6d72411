#pragma once

#include <QString>

namespace Ombrith {

// The 1-based position of the first occurrence of `text` in `list` at or after position
// `start`, letter case ignored (both sides compared upper-cased, character by character);
// 0 when there is none. An empty text is found at `start` itself while `start` lies
// within the list.
int positionIn(const QString &list, const QString &text, int start);

// Which of the two item lists a search found its text in.
enum class FoundIn { Nowhere, List1, List2 };

struct SearchHit {
    FoundIn list = FoundIn::Nowhere;
    int position = 0; // in that list's text, 0 when nothing was found
};

// The search behind "Find it" and "Next": List #1 from `start` on, then, when the text is
// not there, List #2 from its beginning. One position serves both lists, so a Next after
// a hit in List #2 goes on in List #1 from that position.
SearchHit searchLists(const QString &list1, const QString &list2, const QString &text, int start);

} // namespace Ombrith
