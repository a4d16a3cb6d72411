#pragma once

#include "field_table.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace Vessivar {

// The tool tip of a field's control: the field, its owner and what a save
// takes, "H. Points (left), Corwyn: 0 to 999". A clamped box gives its clamp's
// range (clampLimit ≥ 0), as the clamp keeps the box within it; a field that
// a save leaves alone says so.
[[nodiscard]] QString rangeTip(const Process::Field &field, int clampLimit = -1);

// Gives the box its range tip and, from now on, marks it while its text is one
// a save would refuse: its palette turns to the application's highlight, and
// its tool tip and accessible description give the save's reason. The mark is
// taken from the box's text as it stands once the change is over, so connect
// this after the box's clamp.
void markRefusalsOnChange(QLineEdit &box, const Process::Field &field, int clampLimit = -1);

// Marks or clears the box for its current text.
void updateMark(QLineEdit &box, const Process::Field &field, const QString &tip);

[[nodiscard]] bool isMarked(const QWidget &box);

} // namespace Vessivar
