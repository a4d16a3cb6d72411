#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace TestSupport {

// The image format plugins this process has loaded, from its memory map.
// Reading any image file loads all of them, milliseconds of a window's start.
inline QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains("/imageformats/") && !plugins.contains(path))
            plugins << path;
    }
    return plugins;
}

} // namespace TestSupport
