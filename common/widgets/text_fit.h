#pragma once

#include <QString>

class QWidget;

namespace Common {

// Gives each text of `client` the room it needs, in whatever language it is
// shown: controls whose text fits keep their places; a wrapping label narrows
// to the inside of its parent and grows downwards, a label that does not wrap
// grows to the right and gives back height it does not need where it would
// lie over the control below, a button widens to its text and a frame to
// its options (as far as the control beside it allows). Where a
// control then runs past the bottom of `client` (fixed in size), `client`
// grows with it.
void fitTexts(QWidget *client);

// A caption as it is drawn: "&Find it" -> "Find it", "&&" -> "&".
[[nodiscard]] QString withoutMnemonic(QString text);

} // namespace Common
