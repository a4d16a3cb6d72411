#pragma once

// What the item editor's window tests add to the shared test support: its
// tabs, frames and boxes, and the item editor as the program under test of
// the tests both windows share.

#include "common/test_support/window_test_support.h"
#include "item_editor/window/item_window.h"
#include "tests/support/item_support.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <set>
#include <utility>

namespace TestSupport {

inline void clickTab(const QObject &window, int index)
{
    auto *strip = child<QTabBar>(window, QStringLiteral("tbsOptions"));
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
}

// A spot inside a frame that no option covers: below the last option and right of them.
inline void clickFrame(const QObject &window, const QString &name)
{
    auto *frame = child<QGroupBox>(window, name);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 4, frame->height() - 4));
}

inline QComboBox *itemBox(const QObject &window, int box)
{
    return child<QComboBox>(window, QStringLiteral("cboItems_%1").arg(box));
}

// The item editor as the tests both windows share see it.
struct ItemProgram {
    using Window = Ombrith::ItemWindow;

    // The window writes the inventory without showing the file's; Open takes
    // a file of any size (a save needs the slot table) and opens it for
    // writing at once.
    static constexpr const char *kGermanTab = "Erste 16 Plätze"; // a tab caption in German
    static constexpr bool kShowsTheFile = false;
    static constexpr bool kRefusesShortFiles = false;
    static constexpr bool kOpensToWrite = true;

    static QString title() { return QStringLiteral("Tarnveil Item Editor v1.0"); }

    // A slot edit() leaves alone, which a running game may change meanwhile.
    static constexpr qsizetype kUntouchedOffset = Ombrith::Inventory::kSlotTableOffset + 2 * 50;

    // A saved state whose size tells it by `mark`.
    static QByteArray state(int mark) { return patternImage(6000 + mark); }

    // The state cut one byte short of the slot table a save needs.
    static QByteArray tooShort(const QByteArray &state)
    {
        return state.left(Ombrith::Inventory::kSlotTableEnd - 1);
    }

    static QString shownMark(Window &) { return {}; }
    static int markOf(const QByteArray &image) { return int(image.size()) - 6000; }

    // A user's edit that Save writes: item `value` (1 to 150) of List #1
    // chosen with the keyboard in the first box.
    static void edit(Window &window, int value)
    {
        QComboBox *box = itemBox(window, 0);
        box->setCurrentIndex(value - 1);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }

    // Whether a saved file holds edit(value) and every byte outside the slot
    // table that it held before.
    static void checkSaved(const QByteArray &written, const QByteArray &before, int value)
    {
        QCOMPARE(slotOf(written, 0), std::make_pair(value + 1, 196));
        QCOMPARE(outsideTable(written), outsideTable(before));
    }

    // A user's work in the window besides an edit Save writes: a search and
    // its answer, and a choice of List #2.
    static void useTheWindow(Window &window)
    {
        QTest::keyClicks(
            child<QLineEdit>(window, QStringLiteral("txtFind")), QStringLiteral("key"));
        click(window, QStringLiteral("cmdFind"));
        itemBox(window, 12)->setCurrentIndex(150);
    }

    // What a refused command must leave as the window showed it: every box's
    // choice, the search and its answer, the tab.
    static QString shown(Window &window)
    {
        QStringList parts;
        for (int k = 0; k < Ombrith::Inventory::kBoxCount; ++k)
            parts << QString::number(itemBox(window, k)->currentIndex());
        parts << child<QLineEdit>(window, QStringLiteral("txtFind"))->text()
              << child<QLabel>(window, QStringLiteral("lblItem"))->text()
              << child<QLabel>(window, QStringLiteral("lblSel"))->text()
              << QString::number(int(window.useFirst16()))
              << QString::number(int(window.isEnabled()));
        return parts.join(u'|');
    }

    // The edits a user can make, each of another kind of control.
    static QList<std::pair<const char *, int>> edits()
    {
        return {{"chosen item", 1}, {"chosen option", 2}, {"clicked frame", 3}};
    }
    static void makeEdit(Window &window, int edit)
    {
        switch (edit) {
        case 1: {
            QComboBox *box = itemBox(window, 3);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
            return;
        }
        case 2:
            clickTab(window, 1);
            click(window, QStringLiteral("optCombo_2"));
            return;
        case 3:
            clickTab(window, 1);
            clickFrame(window, QStringLiteral("Frame2"));
            return;
        }
    }
    static void checkEditSaved(const QByteArray &, int) { }

    // The item editor has no value that Save refuses.
    static QList<RefusedValue> refusedValues() { return {}; }
    static void type(Window &, const char *, const char *) { }

    // Every box of the window, by object name: what a user sees.
    static QMap<QString, QString> everythingShown(Window &window)
    {
        QMap<QString, QString> values;
        for (const QComboBox *list : window.findChildren<QComboBox *>())
            values.insert(list->objectName(), QString::number(list->currentIndex()));
        for (const QLineEdit *box : window.findChildren<QLineEdit *>())
            values.insert(box->objectName(), box->text());
        return values;
    }

    // The offsets in the image of every byte a save may write: the slot table.
    static std::set<qsizetype> writableOffsets()
    {
        std::set<qsizetype> offsets;
        for (qsizetype at = Ombrith::Inventory::kSlotTableOffset;
             at < Ombrith::Inventory::kSlotTableEnd; ++at)
            offsets.insert(at);
        return offsets;
    }

    // The Help menu: About.
    static QList<MenuItem> helpMenu() { return {{"mnuFileAbout", "&About"}}; }

    // No About window of fixed places: its About is a message box, which
    // sizes itself to its text.
    static std::unique_ptr<QWidget> aboutWindow(Window &) { return nullptr; }

    // The one tab strip: "First 16 Slots" and "Misc. Features".
    static QList<StripOfPanels> strips() { return {{"tbsOptions", "picOptions", 2, 240}}; }

    // Every control but the two panels' stands where it is seen.
    static void showPanelOf(Window &, QWidget *) { }

    static void makeEveryControl(Window &) { }

    // A text box and a list a file may be dropped on.
    static constexpr const char *kTextBox = "txtFind";
    static constexpr const char *kList = "cboItems_9";
};

} // namespace TestSupport
