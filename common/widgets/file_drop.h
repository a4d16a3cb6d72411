#pragma once

#include <QString>

#include <functional>

class QDropEvent;
class QMimeData;
class QWidget;

// What the window makes of a file dragged onto it: a drag is taken when it carries local
// files, and its drop opens one of them as File/Open would.
namespace Common::FileDrop {

// The title of the box that refuses a drop.
[[nodiscard]] QString title();

// True for a drag carrying at least one local file; text or web addresses are left to
// whatever else takes them.
[[nodiscard]] bool carriesLocalFiles(const QMimeData *data);

// Takes the drag or drop as a copy, so that the source never deletes a file it lent us.
// False (and the event ignored) when it carries no local file.
bool takeAsCopy(QDropEvent *event);

// The one file a drop names, or why it is refused.
struct Choice {
    QString file;
    QString refusal;
};
[[nodiscard]] Choice choiceOf(const QMimeData *data);

// Lets the window take dropped files: a drag carrying local files is taken as
// a copy and, once the drop is over (the drag's source waits until it
// returns), its one file is opened with `open`, exactly as File/Open would,
// or the window says why the drop is refused. A drop never saves.
void openDroppedFiles(QWidget *window, std::function<void(const QString &file)> open);

} // namespace Common::FileDrop
