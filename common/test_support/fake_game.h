#pragma once

#include "common/test_support/emulator_states.h"

#include <QByteArray>
#include <QString>

#include <mutex>

// What every fake way to a running game shares: the game's work RAM (the
// samples' pattern, shared with the thread that serves it), the port it
// listens on at 127.0.0.1, its address, and what the game itself does
// between the editor's read and its save.
namespace TestSupport {

class FakeGame {
public:
    virtual ~FakeGame() = default;
    FakeGame(const FakeGame &) = delete;
    FakeGame &operator=(const FakeGame &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    // "retroarch://127.0.0.1:PORT", "usb2snes://127.0.0.1:PORT".
    [[nodiscard]] QString address() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(m_port);
    }
    // The game's work RAM as it is now (the console's own, behind a cartridge).
    [[nodiscard]] QByteArray workRam() const
    {
        const std::lock_guard lock(m_mutex);
        return m_workRam;
    }
    // What the game itself writes, between the editor's read and its save.
    virtual void poke(qsizetype offset, const QByteArray &bytes)
    {
        const std::lock_guard lock(m_mutex);
        m_workRam.replace(offset, bytes.size(), bytes);
    }
    // The player loads another game, called `name`.
    virtual void loadAnotherGame(const QString &name) = 0;
    // The writes that reached the fake.
    [[nodiscard]] virtual int writes() const = 0;
    // Every request, in order, as the fake's protocol writes it.
    [[nodiscard]] virtual QStringList requests() const = 0;

protected:
    explicit FakeGame(QString scheme)
        : m_scheme(std::move(scheme))
        , m_workRam(Emulators::sampleWorkRam())
    {
    }

    QString m_scheme;
    mutable std::mutex m_mutex;
    QByteArray m_workRam;
    quint16 m_port = 0;
};

} // namespace TestSupport
