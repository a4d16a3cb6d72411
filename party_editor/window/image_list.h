#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the party editor, hand-drawn XPM files (images/) compiled
// into the program.
namespace Vessivar::Pictures {

// ImageList1 holds eight pictures, numbered from 1: pictures 1 to 7 are
// 16 x 16 pixels, picture 8 is 16 x 18. A null pixmap for any other number.
inline constexpr int kImageList1Count = 8;
QPixmap imageList1(int number);

// Which ImageList1 picture each party member's tab shows, tab 0 to 6
// (picture 6 is on no tab).
int partyTabPicture(int tab);

// The 56 x 9 face of the spell switches, its white cut out.
QPixmap spellFace();

// The party editor's window icon.
QIcon windowIcon();

} // namespace Vessivar::Pictures
