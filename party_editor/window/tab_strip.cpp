#include "tab_strip.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QWidget>

namespace Vessivar {
namespace {

// The application's style with less room at the sides of a tab, so that the
// seven party members' tabs, pictures and names, fit in one row.
class TabStripStyle : public QProxyStyle {
public:
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// One style for every strip, living as long as the application.
QStyle *tabStripStyle()
{
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new TabStripStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style.data();
}

} // namespace

TabStrip::TabStrip(QWidget *parent)
    : QTabBar(parent)
{
    setStyle(tabStripStyle());
    // A click on a tab gives the strip the focus, so that Ctrl+Tab goes on
    // from the tab just clicked.
    setFocusPolicy(Qt::StrongFocus);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
}

int TabStrip::naturalTabWidth(int index) const
{
    return QTabBar::tabSizeHint(index).width();
}

QSize TabStrip::tabSizeHint(int index) const
{
    // Every tab of a strip stays in view in one row: should the tabs not fit
    // at their natural widths, they share the row equally.
    // Qt asks for every tab's size on each layout, so each tab is measured
    // once per call.
    const QSize natural = QTabBar::tabSizeHint(index);
    int total = natural.width();
    for (int i = 0; i < count(); ++i) {
        if (i != index)
            total += naturalTabWidth(i);
    }
    const int tabWidth = total > width() ? width() / count() : natural.width();
    return QSize(tabWidth, natural.height());
}

QSize TabStrip::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void TabStrip::paintEvent(QPaintEvent *event)
{
    if (count() > 0) {
        // The frame of the strip's client area, below the row of tabs.
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.shape = shape();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        const int rowHeight = tabRect(0).height();
        frame.rect = QRect(0, rowHeight - overlap, width(), height() - rowHeight + overlap);
        frame.tabBarSize = QSize(tabRect(count() - 1).right() + 1, rowHeight);
        frame.tabBarRect = QRect(QPoint(0, 0), frame.tabBarSize);
        frame.selectedTabRect = tabRect(currentIndex());
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }
    QTabBar::paintEvent(event);
}

void TabStrip::keyPressEvent(QKeyEvent *event)
{
    qint16 keyCode = keyCodeOf(event->key());
    qint16 shift = shiftStateOf(event->modifiers());
    emit keyDown(keyCode, shift);
    QTabBar::keyPressEvent(event);
}

qint16 keyCodeOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<qint16>(65 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<qint16>(48 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return static_cast<qint16>(112 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

qint16 shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return static_cast<qint16>(state);
}

void selectNextTabOnCtrlTab(QTabBar &strip, qint16 keyCode, qint16 shift)
{
    if (keyCode != kKeyTab || shift != kShiftCtrl || strip.count() == 0)
        return;
    const int selected = strip.currentIndex();
    strip.setCurrentIndex(selected + 1 >= strip.count() ? 0 : selected + 1);
}

} // namespace Vessivar
