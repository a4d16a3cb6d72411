#include "common/widgets/file_drop.h"

#include "common/widgets/dialogs.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace Common::FileDrop {

QString title()
{
    return QStringLiteral("Open by drag and drop");
}

bool carriesLocalFiles(const QMimeData *data)
{
    if (data == nullptr || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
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
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

Choice choiceOf(const QMimeData *data)
{
    const QList<QUrl> urls = data != nullptr ? data->urls() : QList<QUrl>();
    // One state is edited at a time: with several, none is opened rather than a guess.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {{}, QStringLiteral("Drop one saved state at a time.")};
    return {urls.constFirst().toLocalFile(), {}};
}

namespace {

// Watches the window's drag and drop events in its place.
class DropOpener : public QObject {
public:
    DropOpener(QWidget *window, std::function<void(const QString &file)> open)
        : QObject(window)
        , m_window(window)
        , m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            takeAsCopy(static_cast<QDropEvent *>(event));
            return true;
        case QEvent::Drop:
            drop(static_cast<QDropEvent *>(event));
            return true;
        default:
            return false;
        }
    }

private:
    void drop(QDropEvent *event)
    {
        if (!takeAsCopy(event))
            return;
        const Choice choice = choiceOf(event->mimeData());
        QMetaObject::invokeMethod(
            m_window,
            [window = m_window, open = m_open, choice] {
                if (choice.refusal.isEmpty())
                    open(choice.file);
                else
                    MessageBox::warning(window, title(), choice.refusal);
            },
            Qt::QueuedConnection);
    }

    QWidget *m_window;
    std::function<void(const QString &file)> m_open;
};

} // namespace

void openDroppedFiles(QWidget *window, std::function<void(const QString &file)> open)
{
    window->setAcceptDrops(true);
    window->installEventFilter(new DropOpener(window, std::move(open)));
}

} // namespace Common::FileDrop
