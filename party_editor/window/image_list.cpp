#include "image_list.h"

#include <QBitmap>
#include <QColor>
#include <QString>

#include <array>

namespace Pictures {

QPixmap imageList1(int number)
{
    if (number < 1 || number > kImageList1Count)
        return QPixmap();
    return QPixmap(QStringLiteral(":/party_window/imagelist1_%1.xpm").arg(number));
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
    QPixmap face(QStringLiteral(":/party_window/spell.xpm"));
    face.setMask(face.createMaskFromColor(QColor(Qt::white), Qt::MaskInColor));
    return face;
}

QIcon windowIcon()
{
    return QIcon(QStringLiteral(":/party_window/frmeditor_icon.xpm"));
}

} // namespace Pictures
