#pragma once

namespace Common {

// Shows the busy pointer for as long as it lives, so that every way out of a
// file command, early returns included, restores the normal pointer. A
// window that waits on another program and repaints meanwhile shows the
// pointer that says so (Qt::BusyCursor); one busy itself, the wait pointer.
class BusyCursor {
public:
    enum class Kind { Working, WaitingOnAnotherProgram };
    explicit BusyCursor(Kind kind = Kind::Working);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown = false;
};

} // namespace Common
