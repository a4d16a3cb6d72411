// Makes the pictures of undo and of what changed: Vessivar with a saved state
// open, a level and the gold typed, the Edit menu open on its named step; then
// the question Exit asks, with the list of changes. Run on an X display whose
// background is black, as screenshot_scene is.
#include "common/core/translations.h"
#include "party_editor/window/party_window.h"
#include "tests/support/party_support.h"
#include "tools/display_picture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Types into the box on its tab, brought up first, and leaves it, as a user would.
void typeAndLeave(Vessivar::PartyWindow &window, const QString &name, const QString &text)
{
    TestSupport::typeInto(window, name, text);
    QTest::keyClick(window.control(name), Qt::Key_Tab);
}

bool save(const QImage &picture, const char *path)
{
    if (picture.isNull()) {
        std::fprintf(stderr, "screenshot_undo: the display shows nothing\n");
        return false;
    }
    return picture.save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: screenshot_undo <state> <menu.png> <question.png>\n");
        return 2;
    }
    Common::installTranslations();
    Vessivar::PartyWindow::setUpApplication();
    Vessivar::PartyWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)
        || !window.openChosenFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "screenshot_undo: the window or the state was not shown\n");
        return 1;
    }
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "screenshot_undo: the window is not active\n");
    typeAndLeave(window, QStringLiteral("txtGP"), QStringLiteral("1200"));
    typeAndLeave(window, QStringLiteral("txtLevel_0"), QStringLiteral("50"));

    auto *edit = window.findChild<QMenu *>(QStringLiteral("mnuEdit"));
    edit->popup(window.menuBar()->mapToGlobal(
        window.menuBar()->actionGeometry(edit->menuAction()).bottomLeft()));
    QTest::qWait(500);
    if (!save(displayPicture(), argv[2]))
        return 1;
    edit->hide();
    QTest::qWait(200);

    bool shot = false;
    QTimer::singleShot(800, [&shot, argv] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(top); box != nullptr && box->isVisible()) {
                shot = save(displayPicture(), argv[3]);
                box->reject();
            }
        }
    });
    window.close();
    return shot ? 0 : 1;
}
