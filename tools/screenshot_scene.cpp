// Makes the README's picture of Vessivar: the window as main() sets it up, in
// the desktop's language, with a value typed that a save would refuse, its
// box marked and its tool tip showing why. Run on an X display whose background is black; the
// picture is cut to the box of non-black pixels, as screen_grab does.
#include "common/core/translations.h"
#include "party_editor/window/party_window.h"
#include "tools/display_picture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_scene <out.png>\n");
        return 2;
    }
    Common::installTranslations();
    Vessivar::PartyWindow::setUpApplication();
    Vessivar::PartyWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "screenshot_scene: the window was not shown\n");
        return 1;
    }

    auto *box = window.control<QLineEdit>(QStringLiteral("txtINTR_0"));
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, QStringLiteral("1e5"));
    const QPoint below = box->mapToGlobal(QPoint(0, box->height()));
    QToolTip::showText(below, box->toolTip(), box);
    QTest::qWait(50);
    // The tip is wider than the window: shown again centred under it, so the
    // picture has as little of the display's background as can be. A tip
    // stands 2 pixels right of the point it is shown at.
    int left = below.x();
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            left = window.frameGeometry().center().x() - top->width() / 2;
    }
    // A tip with the same text is not moved: it goes first.
    QToolTip::hideText();
    QTest::qWait(500);
    QToolTip::showText(QPoint(left - 2, below.y()), box->toolTip(), box);
    QTest::qWait(500);

    const QImage picture = displayPicture();
    if (picture.isNull()) {
        std::fprintf(stderr, "screenshot_scene: the display shows nothing\n");
        return 1;
    }
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
