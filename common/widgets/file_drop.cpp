/*
 * Decides whether a drag over the window is taken and which file its drop opens. takeAsCopy
 * accepts the event only when carriesLocalFiles finds a local file and the source allows a copy.
 * choiceOf then turns the dropped data into one local path or a refusal text, shown under title().
 */
#include "common/widgets/file_drop.h"

#include "common/widgets/dialogs.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace Common::FileDrop {

QString title()
{
    return QCoreApplication::translate("FileDrop", "Open by drag and drop");
}

bool carriesLocalFiles(const QMimeData *data)
{
    if (data == nullptr || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // One local file among any number of other URLs is enough to take the drag; choiceOf decides
    // later whether the drop is usable.
    return std::any_of(
        urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

bool takeAsCopy(QDropEvent *event)
{
    if (!carriesLocalFiles(event->mimeData())
        || !event->possibleActions().testFlag(Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    // The copy action is set before accept(), so the source is told a copy was made.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

Choice choiceOf(const QMimeData *data)
{
    const QList<QUrl> urls = data != nullptr ? data->urls() : QList<QUrl>();
    // One state is edited at a time: with several, none is opened rather than a guess.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {{}, QCoreApplication::translate("FileDrop", "Drop one saved state at a time.")};
    return {urls.constFirst().toLocalFile(), {}};
}

} // namespace Common::FileDrop
