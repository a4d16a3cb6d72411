#pragma once

// Saved-state files for tests: random images, files in temporary folders, and
// acting as an ordinary user where permissions matter.

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

namespace StateTestSupport {

inline QByteArray randomImage(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray image(size, '\0');
    for (char &b : image)
        b = static_cast<char>(random.bounded(256));
    return image;
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permission bits do not stop the superuser, and tests often run as root. For
// the permission cases the test then acts as the unprivileged user "nobody".
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (geteuid() == 0)
            // The saved ID stays 0 so the destructor can switch back.
            m_switched = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (m_switched) {
            [[maybe_unused]] const int u = setresuid(0, 0, 0);
            [[maybe_unused]] const int g = setresgid(0, 0, 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    bool m_switched = false;
};

// A folder and file that every user may reach, so the tests above work as "nobody".
inline void openToEveryone(const QTemporaryDir &dir, const QString &path)
{
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(path, QFileDevice::Permissions(0x6666));
}

} // namespace StateTestSupport
