#pragma once

namespace Common {

// Shows the busy pointer for as long as it lives, so that every way out of a
// file command, early returns included, restores the normal pointer.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown = false;
};

} // namespace Common
