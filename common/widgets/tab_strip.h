#pragma once

#include <QTabBar>

class QWidget;

namespace Common {

// Ctrl+Tab, the one key both windows step through a tab strip's tabs with:
// the Tab key (Backtab too, as a keyboard may send it) with Ctrl held and no
// Shift, Alt or Meta. Shift+Tab and Ctrl+Shift+Tab are no Ctrl+Tab.
[[nodiscard]] bool isCtrlTab(int key, Qt::KeyboardModifiers modifiers);

// The party editor's tab strip: one widget covering the strip's whole area,
// the row of narrow tabs along its top and a frame around the rest, in front
// of which the strip's panels stand. (The item editor's strips are Qt's own
// tab bar.) The panels are siblings of the strip, not children: the strip
// only tells which tab is selected.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    int naturalTabWidth(int index) const;
};

} // namespace Common
