#pragma once

#include <QString>

class QIcon;

namespace Common {

// What each program's main() sets up before its window, and what the
// benchmarks set up the same way: the application's name, desktop entry and
// icon, and its style.
struct ApplicationIdentity {
    QString name;      // "Vessivar"
    QString desktopId; // the desktop entry's name without ".desktop"
};

void setUpApplication(const ApplicationIdentity &identity, const QIcon &windowIcon);

} // namespace Common
