#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

// Debian's RetroArch, running the samples' test program headless with
// Debian's bsnes-mercury core, for the tests of a running game: started by
// the test, stopped when it ends. Its work RAM is read and written by the
// test itself over the network commands, apart from the code under test.
namespace TestSupport {

class RealRetroArch {
public:
    static constexpr const char *kProgram = "/usr/bin/retroarch";
    static constexpr const char *kCoreFolder = "/usr/lib/x86_64-linux-gnu/libretro";
    static constexpr const char *kCore = "bsnes_mercury_balanced_libretro.so";

    // What is missing for the test to run, or an empty text.
    static QString missing(const QString &samples)
    {
        if (!QFileInfo::exists(QString::fromLatin1(kProgram)))
            return QStringLiteral("RetroArch (%1; apt-get install retroarch)").arg(kProgram);
        const QString core = QStringLiteral("%1/%2").arg(kCoreFolder, kCore);
        if (!QFileInfo::exists(core))
            return QStringLiteral("the bsnes-mercury core (%1; apt-get install "
                                  "libretro-bsnes-mercury-balanced)")
                .arg(core);
        if (!QFileInfo::exists(samples + QStringLiteral("/test-program.sfc")))
            return QStringLiteral("the test program (%1/test-program.sfc)").arg(samples);
        return {};
    }

    // Starts RetroArch with the test program; started() tells whether it is
    // running it and its work RAM holds the pattern.
    explicit RealRetroArch(const QString &samples)
    {
        m_port = freePort();
        const QString home = m_folder.filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        QFile::copy(samples + QStringLiteral("/test-program.sfc"), m_folder.filePath("t.sfc"));
        QFile config(m_folder.filePath(QStringLiteral("retroarch.cfg")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral(
            "video_driver = \"null\"\naudio_driver = \"null\"\ninput_driver = \"null\"\n"
            "input_joypad_driver = \"null\"\nmenu_driver = \"rgui\"\naudio_enable = \"false\"\n"
            "network_cmd_enable = \"true\"\nnetwork_cmd_port = \"%1\"\n"
            "libretro_directory = \"%2\"\nlibretro_info_path = \"/usr/share/libretro/info\"\n"
            "config_save_on_exit = \"false\"\nstdin_cmd_enable = \"true\"\n"
            "quit_press_twice = \"false\"\n")
                         .arg(m_port)
                         .arg(QString::fromLatin1(kCoreFolder))
                         .toUtf8());
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        // Debian's build talks to D-Bus first; without a session bus it must not abort.
        environment.insert(QStringLiteral("DBUS_FATAL_WARNINGS"), QStringLiteral("0"));
        environment.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_folder.path());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QString::fromLatin1(kProgram),
            {QStringLiteral("--verbose"), QStringLiteral("-c"), config.fileName(),
                QStringLiteral("-L"), QStringLiteral("%1/%2").arg(kCoreFolder, kCore),
                m_folder.filePath(QStringLiteral("t.sfc"))});
        if (!m_process.waitForStarted(10000))
            return;
        m_socket.bind(QHostAddress::LocalHost, 0);
        // Running, and the test program has filled the work RAM.
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (ask("GET_STATUS").startsWith("GET_STATUS PLAYING")
                && read(0x0A8A, 3) == QByteArray::fromHex("c6cdd4")) {
                m_started = true;
                return;
            }
            QThread::msleep(100);
        }
    }

    ~RealRetroArch()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("QUIT\n");
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    RealRetroArch(const RealRetroArch &) = delete;
    RealRetroArch &operator=(const RealRetroArch &) = delete;

    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] QString log() { return QString::fromUtf8(m_process.readAll()); }
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString address() const
    {
        return QStringLiteral("retroarch://127.0.0.1:%1").arg(m_port);
    }

    // One command and its reply (empty when none came within two seconds).
    QByteArray ask(const QByteArray &command)
    {
        while (m_socket.hasPendingDatagrams())
            m_socket.receiveDatagram();
        m_socket.writeDatagram(command, QHostAddress::LocalHost, m_port);
        if (!m_socket.waitForReadyRead(2000))
            return {};
        return m_socket.receiveDatagram().data();
    }

    // The work RAM's bytes from `offset`, read with READ_CORE_MEMORY.
    QByteArray read(qsizetype offset, qsizetype count)
    {
        const QByteArray reply = ask(QByteArray("READ_CORE_MEMORY ")
            + QByteArray::number(0x7E0000 + offset, 16) + ' ' + QByteArray::number(count));
        const QList<QByteArray> words = reply.trimmed().split(' ');
        if (words.size() != count + 2)
            return {};
        QByteArray bytes;
        for (qsizetype k = 2; k < words.size(); ++k)
            bytes += static_cast<char>(words[k].toInt(nullptr, 16));
        return bytes;
    }

    // The whole work RAM.
    QByteArray workRam()
    {
        QByteArray ram;
        for (qsizetype at = 0; at < 0x20000; at += 0x4000)
            ram += read(at, 0x4000);
        return ram;
    }

    // What the game itself writes.
    bool write(qsizetype offset, const QByteArray &bytes)
    {
        return ask(QByteArray("WRITE_CORE_MEMORY ") + QByteArray::number(0x7E0000 + offset, 16)
            + ' ' + bytes.toHex(' ').toUpper())
            .startsWith("WRITE_CORE_MEMORY");
    }

private:
    static quint16 freePort()
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        return probe.localPort();
    }

    QTemporaryDir m_folder;
    QProcess m_process;
    QUdpSocket m_socket;
    quint16 m_port = 0;
    bool m_started = false;
};

} // namespace TestSupport
