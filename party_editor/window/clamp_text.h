#pragma once

class QLineEdit;

namespace Vessivar {

// Holds a numeric box between 0 and its limit. Reads the box's text by the
// program's one reading rule (Process::valueOfText); a value above the limit
// becomes the limit in plain digits; then, whatever that did, a value of 0 or
// less becomes "0". Any other text is left exactly as it stands. Every text
// it sets raises the box's change notification, so the box's change handler
// runs again, nested, before this returns.
void ClampText(QLineEdit &box, int limit);

// From now on every change of the box's text runs ClampText with the limit.
// The limit is kept as the box's dynamic property "clampLimit". Connect it
// after anything else that watches the box's changes, so that the nested
// change a clamp raises reaches them last; a watcher that reads the box's
// text itself, as the refusal mark does, comes after it instead, so that the
// last text it reads is the clamp's.
void clampOnChange(QLineEdit &box, int limit);

// Runs the box's clamp once, as a change of its text would; a box without a
// clamp is left alone.
void clampNow(QLineEdit &box);

} // namespace Vessivar
