#pragma once

#include "party_editor/window/party_window.h"

#include <QRect>
#include <QString>
#include <QTabBar>
#include <QWidget>

namespace TestSupport {

// A layout position in twips as logical pixels; every position of the window
// is a whole number of pixels.
inline QRect pixels(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The strip whose panels are named `panelName` ("picOptions", "picOptions3",
// "picOptions2").
inline QString stripOfPanels(const QString &panelName)
{
    if (panelName == QLatin1String("picOptions"))
        return QStringLiteral("tbsOptions");
    if (panelName == QLatin1String("picOptions3"))
        return QStringLiteral("tabOptions3");
    return QStringLiteral("tabOptions2");
}

// Selects the tab whose panel holds `control`, as a user would before typing.
inline void selectPanelOf(Vessivar::PartyWindow &window, const QWidget *control)
{
    for (const QWidget *w = control; w != nullptr; w = w->parentWidget()) {
        const QString name = w->objectName();
        const qsizetype underscore = name.lastIndexOf(u'_');
        if (!name.startsWith(QLatin1String("picOptions")) || underscore < 0)
            continue;
        auto *strip = window.control<QTabBar>(stripOfPanels(name.left(underscore)));
        strip->setCurrentIndex(name.mid(underscore + 1).toInt());
        return;
    }
}

} // namespace TestSupport
