/*
 * Turns drag data into its local file paths and a count of all dropped items.
 */
#include "dropped_files.h"

#include <QMimeData>
#include <QUrl>

namespace Vessivar {

DroppedFiles droppedFilesOf(const QMimeData *data)
{
    DroppedFiles dropped;
    if (data == nullptr || !data->hasUrls())
        return dropped;
    const QList<QUrl> urls = data->urls();
    // Counts every URL, local or not, so a file plus a web link counts as 2.
    dropped.items = urls.size();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            dropped.localFiles << url.toLocalFile();
    }
    return dropped;
}

} // namespace Vessivar
