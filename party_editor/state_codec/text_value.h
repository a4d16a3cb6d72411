#pragma once

#include <QString>
#include <QStringView>

namespace Vessivar::Process {

// The value of a box's text, the one rule by which clamping and saving read a
// number: blanks, tabs and line feeds are ignored wherever they stand; an
// optional sign, digits, an optional "." fraction and an optional exponent
// introduced by E or D; "&H" hexadecimal and "&O" octal whole numbers. Reading
// stops at the first character that cannot continue the number, and a text
// that does not begin with a number reads as 0. The decimal point is "." in
// every locale, so a comma ends the number.
double valueOfText(QStringView text);

// Rounds to the nearest whole number, a tie going to the even neighbour
// (2.5 gives 2, 3.5 gives 4).
double roundHalfToEven(double value);

} // namespace Vessivar::Process
