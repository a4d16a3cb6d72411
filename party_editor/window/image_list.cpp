#include "party_editor/window/image_list.h"

#include <QBitmap>
#include <QColor>

#include <array>

namespace Vessivar::Pictures {

namespace {

// The pictures are XPM text compiled in as data. Making a pixmap from that
// data skips QImageReader, which would first load every image format plugin
// of the system (about 1.7 ms of the window's start).
#include "party_editor/window/images/frmeditor_icon.xpm"
#include "party_editor/window/images/imagelist1_1.xpm"
#include "party_editor/window/images/imagelist1_2.xpm"
#include "party_editor/window/images/imagelist1_3.xpm"
#include "party_editor/window/images/imagelist1_4.xpm"
#include "party_editor/window/images/imagelist1_5.xpm"
#include "party_editor/window/images/imagelist1_6.xpm"
#include "party_editor/window/images/imagelist1_7.xpm"
#include "party_editor/window/images/imagelist1_8.xpm"
#include "party_editor/window/images/spell.xpm"

constexpr std::array<const char *const *, kImageList1Count> kImageList1
    = {imagelist1_1, imagelist1_2, imagelist1_3, imagelist1_4, imagelist1_5, imagelist1_6,
        imagelist1_7, imagelist1_8};

} // namespace

QPixmap imageList1(int number)
{
    if (number < 1 || number > kImageList1Count)
        return QPixmap();
    return QPixmap(kImageList1[static_cast<std::size_t>(number - 1)]);
}

int partyTabPicture(int tab)
{
    static constexpr std::array<int, 7> pictures = {1, 2, 3, 4, 5, 8, 7};
    if (tab < 0 || tab >= static_cast<int>(pictures.size()))
        return 0;
    return pictures[static_cast<std::size_t>(tab)];
}

QPixmap spellFace()
{
    QPixmap face(spell);
    face.setMask(face.createMaskFromColor(QColor(Qt::white), Qt::MaskInColor));
    return face;
}

QIcon windowIcon()
{
    return QIcon(QPixmap(frmeditor_icon));
}

} // namespace Vessivar::Pictures
