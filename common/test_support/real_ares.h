#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

// Debian's ares (the desktop program) running the samples' test program on
// a virtual display of its own, for the test that ares loads a state these
// editors edited: started by the test, driven through its menus with
// xdotool as a user would (Tools → Save State / Load State → Slot N), and
// stopped when it ends. ares reads its settings from the user's home in
// the password database, whatever $HOME says: the test puts the drivers of
// a machine without a desktop there and gives the file back afterwards.
namespace TestSupport {

class RealAres {
public:
    // What is missing for the test to run, or an empty text.
    static QString missing(const QString &samples)
    {
        const QList<std::pair<const char *, const char *>> programs {{"ares", "ares"},
            {"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"dbus-run-session", "dbus-daemon"}};
        for (const auto &[program, package] : programs) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                return QStringLiteral("%1 (apt-get install %2)")
                    .arg(QLatin1String(program), QLatin1String(package));
        }
        if (!QFileInfo::exists(samples + QStringLiteral("/test-program.sfc")))
            return QStringLiteral("the test program (%1/test-program.sfc)").arg(samples);
        return {};
    }

    explicit RealAres(const QString &samples)
    {
        QFile::copy(samples + QStringLiteral("/test-program.sfc"), m_folder.filePath("t.sfc"));
        takeOverSettings();
        // A display number of its own, free of others' sockets.
        for (m_display = 90 + int(getpid() % 40); m_display < 200; ++m_display) {
            if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display)))
                break;
        }
        m_xvfb.start(QStringLiteral("Xvfb"),
            {QStringLiteral(":%1").arg(m_display), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!waitFor([this] {
                return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display));
            })) {
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(m_display));
        m_ares.setProcessEnvironment(environment);
        m_ares.setWorkingDirectory(m_folder.path());
        m_ares.setProcessChannelMode(QProcess::MergedChannels);
        m_ares.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("--"), QStringLiteral("ares"), m_folder.filePath("t.sfc")});
        // Its window is named after the game.
        const QByteArray window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                              QStringLiteral("--name"), QStringLiteral("^t$")},
            20000);
        m_window = window.split('\n').value(0).trimmed();
        m_started = !m_window.isEmpty();
        QThread::msleep(1000); // the game's reset fills the work RAM
    }

    ~RealAres()
    {
        m_ares.kill();
        m_ares.waitForFinished(5000);
        // dbus-run-session's child goes with its session; make sure.
        QProcess::execute(QStringLiteral("pkill"),
            {QStringLiteral("-f"), QStringLiteral("ares %1").arg(m_folder.filePath("t.sfc"))});
        m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
        giveBackSettings();
    }
    RealAres(const RealAres &) = delete;
    RealAres &operator=(const RealAres &) = delete;

    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] QString log() { return QString::fromLocal8Bit(m_ares.readAll()); }
    // Where ares keeps slot N of the game: t.bsN beside it.
    [[nodiscard]] QString slotFile(int slot) const
    {
        return m_folder.filePath(QStringLiteral("t.bs%1").arg(slot));
    }

    // Tools → Save State → Slot N, then waits for the file to be whole.
    bool saveState(int slot)
    {
        QFile::remove(slotFile(slot));
        chooseInTools(1, slot);
        return waitForFile(slotFile(slot));
    }
    // Tools → Load State → Slot N.
    void loadState(int slot)
    {
        chooseInTools(2, slot);
        QThread::msleep(1000);
    }

private:
    // F10 opens the first menu; Tools is the fourth; its item `item`
    // (1: Save State, 2: Load State) opens the slots.
    void chooseInTools(int item, int slot)
    {
        xdotool({QStringLiteral("windowfocus"), QString::fromLatin1(m_window)});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::fromLatin1(m_window),
            QStringLiteral("F10")});
        QStringList keys {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("250"),
            QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right")};
        for (int k = 0; k < item; ++k)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Right");
        for (int k = 1; k < slot; ++k)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Return");
        QThread::msleep(400);
        xdotool(keys);
    }

    QByteArray xdotool(const QStringList &arguments, int timeout = 10000)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(m_display));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        if (!process.waitForFinished(timeout))
            process.kill();
        return process.readAllStandardOutput();
    }

    template<typename Condition> static bool waitFor(Condition done, int milliseconds = 10000)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            if (done())
                return true;
            QThread::msleep(50);
        }
        return done();
    }

    static bool waitForFile(const QString &path)
    {
        qint64 last = -1;
        return waitFor([&] {
            const qint64 size = QFileInfo(path).size();
            const bool stable = QFileInfo::exists(path) && size > 0 && size == last;
            last = size;
            return stable;
        });
    }

    static QString settingsPath()
    {
        const passwd *user = getpwuid(getuid());
        return QDir(QString::fromLocal8Bit(user != nullptr ? user->pw_dir : "/"))
            .filePath(QStringLiteral(".local/share/ares/settings.bml"));
    }

    void takeOverSettings()
    {
        QFile settings(settingsPath());
        m_hadSettings = settings.open(QIODevice::ReadOnly);
        if (m_hadSettings)
            m_settings = settings.readAll();
        settings.close();
        QDir().mkpath(QFileInfo(settingsPath()).path());
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            settings.write("Video\n  Driver: None\nAudio\n  Driver: None\nInput\n  Driver: None\n"
                           "  Defocus: Ignore\nGeneral\n  NativeFileDialogs: false\n");
        }
    }

    void giveBackSettings()
    {
        if (!m_hadSettings) {
            QFile::remove(settingsPath());
            return;
        }
        QFile settings(settingsPath());
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            settings.write(m_settings);
    }

    QTemporaryDir m_folder;
    QProcess m_xvfb;
    QProcess m_ares;
    int m_display = 90;
    QByteArray m_window;
    bool m_started = false;
    bool m_hadSettings = false;
    QByteArray m_settings;
};

} // namespace TestSupport
