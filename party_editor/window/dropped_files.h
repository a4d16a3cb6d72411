#pragma once

#include <QStringList>

class QMimeData;

namespace Vessivar {

// What a drag brings to the window: the paths of its local files, and how
// many items it carries in all (several are refused, whatever they are).
struct DroppedFiles {
    QStringList localFiles;
    qsizetype items = 0;

    // A drag with no local file is none of the window's business.
    bool hasLocalFile() const { return !localFiles.isEmpty(); }
};

[[nodiscard]] DroppedFiles droppedFilesOf(const QMimeData *data);

} // namespace Vessivar
