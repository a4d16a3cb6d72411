#pragma once

#include <QTabBar>

class QWidget;

namespace Vessivar {

// A tab strip as the party editor lays it out: one widget covering the
// strip's whole area, the row of tabs along its top and a frame around the
// rest, in front of which the strip's panels stand. The panels are siblings
// of the strip, not children: the strip only tells which tab is selected.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

signals:
    // Raised for every key pressed while the strip has the focus, before the
    // strip itself sees the key, with the key code and shift state of
    // keyCodeOf() and shiftStateOf(). Only for direct connections: the
    // handler may change both values, as its signature allows.
    void keyDown(qint16 &keyCode, qint16 &shift);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int naturalTabWidth(int index) const;
};

// Key codes as the KeyDown handlers know them: 9 for Tab (Shift+Tab, which
// Qt reports as Backtab, included), 13 Enter, 27 Escape, 32 Space, 37 to 40
// the arrows, 48 to 57 the digits, 65 to 90 the letters, 112 on the function
// keys, and so on; 0 for a key without a code.
qint16 keyCodeOf(int qtKey);

// Shift state bits: 1 Shift, 2 Ctrl, 4 Alt.
qint16 shiftStateOf(Qt::KeyboardModifiers modifiers);

inline constexpr qint16 kKeyTab = 9;
inline constexpr qint16 kShiftCtrl = 2;

// Behind every strip's KeyDown handler: Ctrl+Tab, and only Ctrl+Tab, selects
// the next tab, the first one after the last. Selecting raises the strip's
// Click as a mouse click would. The key is not consumed.
void selectNextTabOnCtrlTab(QTabBar &strip, qint16 keyCode, qint16 shift);

} // namespace Vessivar
