#pragma once

class QLineEdit;

// Holds a numeric box between 0 and its limit. Reads the box's text by the
// program's one reading rule (Process::valueOfText); a value above the limit
// becomes the limit in plain digits; then, whatever that did, a value of 0 or
// less becomes "0". Any other text is left exactly as it stands. Every text
// it sets raises the box's change notification, so the box's change handler
// runs again, nested, before this returns.
void ClampText(QLineEdit &box, int limit);
