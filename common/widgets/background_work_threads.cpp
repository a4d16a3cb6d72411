#include "common/widgets/background_work.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

// The desktop: the job runs on Qt's thread pool, and the watcher brings its
// end back to the window's thread.
namespace Common {

struct BackgroundWork::Runner {
    QFutureWatcher<void> watcher;
};

BackgroundWork::BackgroundWork(QObject *parent)
    : QObject(parent)
    , m_runner(std::make_unique<Runner>())
{
    connect(&m_runner->watcher, &QFutureWatcher<void>::finished, this, &BackgroundWork::finished);
}

BackgroundWork::~BackgroundWork()
{
    stopWaiting();
}

void BackgroundWork::start(Job &job)
{
    m_runner->watcher.setFuture(QtConcurrent::run([&job] { job.run(); }));
}

bool BackgroundWork::isRunning() const
{
    return m_runner->watcher.isRunning();
}

void BackgroundWork::stopWaiting()
{
    disconnect(&m_runner->watcher, nullptr, this, nullptr);
    m_runner->watcher.waitForFinished();
    connect(&m_runner->watcher, &QFutureWatcher<void>::finished, this, &BackgroundWork::finished);
}

} // namespace Common
