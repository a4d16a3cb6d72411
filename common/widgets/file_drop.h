#pragma once

#include <QString>

class QDropEvent;
class QMimeData;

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

} // namespace Common::FileDrop
