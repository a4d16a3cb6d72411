#include "common/widgets/tab_strip.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QWidget>

namespace Common {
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

bool isCtrlTab(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && held == Qt::ControlModifier;
}

TabStrip::TabStrip(QWidget *parent)
    : QTabBar(parent)
{
    setStyle(tabStripStyle());
    setDrawBase(false);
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

} // namespace Common
