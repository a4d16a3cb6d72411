#pragma once

// What the tests of both windows share: finding and using a control as a
// user would, the menu's Open and Save, and the rows of the leaving tests.

#include "common/widgets/dialogs.h"
#include "common/widgets/editor_window.h"

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <utility>

namespace TestSupport {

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

inline void click(const QObject &window, const QString &name)
{
    auto *widget = child<QWidget>(window, name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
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

// Waits, the events going on, until the window's read or save of a running
// game has its answer; false when it still waits after ten seconds.
[[nodiscard]] inline bool answered(const Common::EditorWindow &window)
{
    return QTest::qWaitFor([&window] { return !window.isWaiting(); }, 10000);
}

// The image format plugins this process has loaded, from its memory map.
// Reading any image file loads all of them, milliseconds of a window's start.
inline QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains("/imageformats/") && !plugins.contains(path))
            plugins << path;
    }
    return plugins;
}

// A tab strip of a window and the panels it switches: `panels`_0 to
// `panels`_(count - 1), each shown `homeLeft` twips from the left of the
// window's client area.
struct StripOfPanels {
    const char *strip;
    const char *panels;
    int count;
    int homeLeft;
};

// Of the strip's panels only `shown` is visible, at its home place.
inline void checkPanelShown(const QMainWindow &window, const StripOfPanels &strip, int shown)
{
    for (int i = 0; i < strip.count; ++i) {
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(strip.panels)).arg(i);
        const QWidget *panel = child<QWidget>(window, name);
        QVERIFY2(panel->isVisible() == (i == shown), qPrintable(name));
        if (i == shown) {
            QVERIFY2(panel->mapTo(window.centralWidget(), QPoint(0, 0)).x() == strip.homeLeft / 15,
                qPrintable(name));
        }
    }
}

// An item of a menu: its object name and caption ("-" for a separator).
struct MenuItem {
    const char *name;
    const char *caption;
};

// A value that Save refuses, typed into a box, with what the refusal says, and
// what the user types to mend it.
struct RefusedValue {
    const char *tag;
    const char *box;
    const char *typed;
    const char *says;
    const char *mended;
};

// How a window with unsaved edits is left.
enum class Leave { Exit, Close, Open };

// The rows of a test of unsaved edits: each named edit (a program's number
// for it), left each way, with each answer to the question, then each way
// without an edit (0).
inline void addLeavingRows(const QList<std::pair<const char *, int>> &edits)
{
    using Choice = Common::MessageBox::SaveChoice;
    QTest::addColumn<int>("edit");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<Choice>("answer");
    const QList<std::pair<const char *, Leave>> ways {
        {"Exit", Leave::Exit}, {"close", Leave::Close}, {"Open", Leave::Open}};
    const QList<std::pair<const char *, Choice>> answers {
        {"Save", Choice::Save}, {"Discard", Choice::Discard}, {"Cancel", Choice::Cancel}};
    for (const auto &[editName, edit] : edits) {
        for (const auto &[wayName, way] : ways) {
            for (const auto &[answerName, answer] : answers)
                QTest::addRow("%s, %s, %s", editName, wayName, answerName) << edit << way << answer;
        }
    }
    for (const auto &[wayName, way] : ways)
        QTest::addRow("no edit, %s", wayName) << 0 << way << Choice::Cancel;
}

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::Leave)
Q_DECLARE_METATYPE(Common::MessageBox::SaveChoice)
