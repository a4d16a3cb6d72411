#pragma once

// Helpers for the tests that drive the item editor's window through its widgets.

#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "item_editor/window/item_window.h"

#include <QAction>
#include <QGroupBox>
#include <QPoint>
#include <QTabBar>
#include <QTest>
#include <QWidget>

namespace WindowSupport {

using Ombrith::ItemWindow;

using TestSupport::quietSizeHintWarnings;

// A named control of the window; a missing one ends the test run with its name.
template<typename T> T *child(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (found == nullptr)
        qFatal("The window has no %s", qPrintable(name));
    return found;
}

inline void trigger(const QObject &window, const char *action)
{
    child<QAction>(window, QLatin1String(action))->trigger();
}

inline void clickTab(const QObject &window, int index)
{
    auto *strip = child<QTabBar>(window, QStringLiteral("tbsOptions"));
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
}

inline void click(const QObject &window, const QString &name)
{
    auto *widget = child<QWidget>(window, name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A spot inside a frame that no option covers: below the last option and right of them.
inline void clickFrame(const QObject &window, const QString &name)
{
    auto *frame = child<QGroupBox>(window, name);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 4, frame->height() - 4));
}

// Chooses "Open" in the File menu and answers the dialog with `fileName` (null: Cancel).
inline void open(const QObject &window, const QString &fileName)
{
    Common::FileDialog::setNextFileName(fileName);
    trigger(window, "mnuFileOpen");
}

inline void save(const QObject &window)
{
    trigger(window, "mnuFileSave");
}

} // namespace WindowSupport
