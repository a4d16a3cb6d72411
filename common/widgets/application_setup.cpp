#include "common/widgets/application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

namespace Common {
namespace {

// The platform's style, with the menu bar's extension arrow drawn here rather
// than read from one of Qt's PNG files: reading the first image file loads
// every image format plugin of the system, about 1.7 ms of a window's start.
// The arrow shows only when the menus do not fit in the bar.
class ApplicationStyle : public QProxyStyle {
public:
    QIcon standardIcon(
        StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton
            || which == SP_ToolBarVerticalExtensionButton) {
            return extensionArrow(which == SP_ToolBarVerticalExtensionButton);
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    // Two chevrons pointing right, or down.
    static QIcon extensionArrow(bool down)
    {
        QPixmap arrow(16, 16);
        arrow.fill(Qt::transparent);
        QPainter painter(&arrow);
        painter.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.5));
        painter.setRenderHint(QPainter::Antialiasing);
        if (down) {
            painter.translate(16, 0);
            painter.rotate(90);
        }
        for (const int left : {4, 8}) {
            const QPoint chevron[] = {{left, 4}, {left + 4, 8}, {left, 12}};
            painter.drawPolyline(chevron, 3);
        }
        return QIcon(arrow);
    }
};

} // namespace

void setUpApplication(const ApplicationIdentity &identity, const QIcon &windowIcon)
{
    QApplication::setApplicationName(identity.name);
    QApplication::setApplicationVersion(QStringLiteral(TARNVEIL_VERSION));
    QGuiApplication::setDesktopFileName(identity.desktopId);
    if (!windowIcon.isNull())
        QApplication::setWindowIcon(windowIcon);
    QApplication::setStyle(new ApplicationStyle);
}

} // namespace Common
