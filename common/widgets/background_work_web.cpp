#include "common/widgets/background_work.h"

#include <QTimer>

// A page has one thread. The job runs on it once the event loop has turned
// (so the window has shown that it waits); where the job waits on another
// program it suspends the program's stack through Asyncify, the browser
// goes on painting and handling the page meanwhile, and the job returns
// here once it is answered.
namespace Common {

struct BackgroundWork::Runner {
    Job *job = nullptr;
    bool running = false;
    bool wanted = true; // whether `finished` is sent when it returns
};

BackgroundWork::BackgroundWork(QObject *parent)
    : QObject(parent)
    , m_runner(std::make_unique<Runner>())
{
}

BackgroundWork::~BackgroundWork() = default;

void BackgroundWork::start(Job &job)
{
    m_runner->job = &job;
    m_runner->running = true;
    m_runner->wanted = true;
    QTimer::singleShot(0, this, [this] {
        m_runner->job->run();
        m_runner->running = false;
        if (m_runner->wanted)
            emit finished();
    });
}

bool BackgroundWork::isRunning() const
{
    return m_runner->running;
}

void BackgroundWork::stopWaiting()
{
    // A suspended job cannot be waited for on its own thread: it is only
    // told not to report. A page that goes away takes it along.
    m_runner->wanted = false;
}

} // namespace Common
