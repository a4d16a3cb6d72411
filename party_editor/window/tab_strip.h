#pragma once

#include <QTabBar>

class QWidget;

namespace Vessivar {

// A tab strip as the party editor lays it out: one widget covering the
// strip's whole area, the row of tabs along its top and a frame around the
// rest, in front of which the strip's panels stand. The panels are siblings
// of the strip, not children: the strip only tells which tab is selected.
// Ctrl+Tab on the strip, and only Ctrl+Tab, selects the next tab, the first
// one after the last, as a click would.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int naturalTabWidth(int index) const;
};

} // namespace Vessivar
