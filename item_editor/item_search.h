#pragma once

#include <QString>

// The 1-based position of the first occurrence of `text` in `list` at or after position
// `start`, letter case ignored (both sides compared upper-cased, character by character);
// 0 when there is none. An empty text is found at `start` itself while `start` lies
// within the list.
int positionIn(const QString &list, const QString &text, int start);
