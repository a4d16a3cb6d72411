#pragma once

// Shows the busy pointer for as long as it lives, so that every way out of a file
// operation, early returns included, restores the normal pointer.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown = false;
};
