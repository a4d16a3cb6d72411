// Renders a pixel-art icon at one size for the icon theme, or at every size
// Windows asks for into one .ico file (for the programs' .exe): whole-pixel
// scaling keeps the drawing sharp, and the picture is centred on a
// transparent square when it is not square itself.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>

#include <cstdio>

namespace {

QImage iconAt(const QImage &source, int size)
{
    const QImage scaled = source.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    painter.end();
    return icon;
}

void appendLittleEndian(QByteArray &bytes, quint32 value, int width)
{
    for (int k = 0; k < width; ++k)
        bytes += char((value >> (8 * k)) & 0xFF);
}

// An .ico file whose images are PNG files, as Windows reads them since Vista:
// a directory of the sizes, then each image.
bool writeIco(const QImage &source, const QString &path)
{
    const QList<int> sizes {16, 20, 24, 32, 40, 48, 64, 256};
    QList<QByteArray> images;
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!iconAt(source, size).save(&buffer, "PNG"))
            return false;
        images << png;
    }
    QByteArray ico;
    appendLittleEndian(ico, 0, 2); // reserved
    appendLittleEndian(ico, 1, 2); // an icon
    appendLittleEndian(ico, quint32(sizes.size()), 2);
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (qsizetype k = 0; k < sizes.size(); ++k) {
        const quint32 side = sizes[k] >= 256 ? 0 : quint32(sizes[k]); // 0 means 256
        appendLittleEndian(ico, side, 1);
        appendLittleEndian(ico, side, 1);
        appendLittleEndian(ico, 0, 1);  // no palette
        appendLittleEndian(ico, 0, 1);  // reserved
        appendLittleEndian(ico, 1, 2);  // colour planes
        appendLittleEndian(ico, 32, 2); // bits a pixel
        appendLittleEndian(ico, quint32(images[k].size()), 4);
        appendLittleEndian(ico, offset, 4);
        offset += quint32(images[k].size());
    }
    for (const QByteArray &image : images)
        ico += image;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon <picture> <size>|ico <out.png|out.ico>\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const QString size = QString::fromLatin1(argv[2]);
    if (source.isNull()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    if (size == QLatin1String("ico"))
        return writeIco(source, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (size.toInt() <= 0) {
        std::fprintf(stderr, "render_icon: %s is no size\n", argv[2]);
        return 2;
    }
    return iconAt(source, size.toInt()).save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
