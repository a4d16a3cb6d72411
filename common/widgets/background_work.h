#pragma once

#include <QObject>

#include <memory>

// The one way the window runs work that waits on another program (a running
// game's read or Save) without stopping its own painting: off the window's
// thread on the desktop (background_work_threads.cpp, QtConcurrent), and in a
// browser, which gives a page one thread, on the page's thread after the
// window has repainted, the program suspended by Asyncify whenever it waits
// (background_work_web.cpp). Either way `finished` comes on the window's
// thread once the job has returned.
namespace Common {

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // What runs: one call, which returns within its own bound.
    class Job {
    public:
        virtual ~Job() = default;
        virtual void run() = 0;
    };

    explicit BackgroundWork(QObject *parent = nullptr);
    ~BackgroundWork() override;

    // Starts the job; it must outlive its run.
    void start(Job &job);
    [[nodiscard]] bool isRunning() const;
    // Waits until the job has returned; `finished` is not sent for it.
    void stopWaiting();

signals:
    void finished();

private:
    struct Runner;
    std::unique_ptr<Runner> m_runner;
};

} // namespace Common
