#pragma once

#include <QMimeData>
#include <QObject>
#include <QString>

class QWidget;

// Where the state a user opens comes from, and where a saved one goes. On
// the desktop the file is the user's own: the Open dialog names it, and a
// Save has written it in place when it returns. In a browser the page sees
// only what the user hands it: the picked or dropped file is copied into the
// page's own file system (the program's one road of reading and saving runs
// over that copy, backup and lock included), and a saved copy goes back to
// the browser, which writes it over the picked file where it lets a page do
// so, or else downloads it. One file a platform: host_files_desktop.cpp,
// host_files_web.cpp.
namespace Common::HostFiles {

// The file to open, chosen by the user: a path the program reads, or an
// empty text on Cancel. `selection` is the file shown last, `filter` the Open
// dialog's filter ("ZSNES states (*.zs*);;All files (*)"). A page only starts
// the browser's picker and returns an empty text: the file chosen comes to
// the window later, as a dropped file does.
[[nodiscard]] QString chooseToOpen(
    QWidget *parent, const QString &selection, const QString &filter);

// What became of a saved file's bytes once the Save had written them.
struct Handed {
    enum class Delivery {
        Kept,       // the desktop: the Save wrote the user's own file; nothing more to do
        InPlace,    // the browser writes them over the file the user picked (a refusal
                    // comes later, in a warning, and the state is downloaded instead)
        Downloaded, // the browser downloaded them under the file's name
        Failed,     // the browser took neither: `reason` says why
    };
    Delivery delivery = Delivery::Kept;
    QString name;       // the file's name, as the user knows it
    QString backupName; // the backup downloaded beside an in-place write, or empty
    QString reason;     // the browser's words, when it took neither
};

// Hands the file just saved at `path` to where the user's copy lives; with
// `backupMade`, its backup (backupPathOf(path)) too, when the user's copy is
// overwritten in place and would otherwise have none.
[[nodiscard]] Handed handBack(const QString &path, bool backupMade);

// A message or question as the user knows their files: a page names the
// file the user picked ("short.zst"), not its copy in the page's own file
// system; the desktop's words are its own.
[[nodiscard]] QString inUsersTerms(const QString &text);

// A message or question the program shows: a page writes it to the
// browser's console too, where a user asking for help can copy it (and a
// test driving the page from outside can read it).
void noteShown(const QString &title, const QString &text);

// Notes when `window` has first painted: a page tells its script the time
// (tarnveilPage.firstPaint, in the page's own clock), for the timing of its
// start (packaging/web/first_paint.py). The desktop notes nothing.
void noteFirstPaint(QWidget &window);

// What the browser hands the program later, after its own event is over: the
// files the user chose in its picker or dropped onto the page (already
// copied into the page's file system, as a drop of local files), and a
// write over a picked file it refused after a Save (the state was
// downloaded instead). The window takes them as it takes a drop. The
// desktop sends none.
class Arrivals : public QObject {
    Q_OBJECT
signals:
    void filesArrived(const QMimeData &files);
    void writeRefused(const QString &name, const QString &reason);
};
[[nodiscard]] Arrivals &arrivals();

// Whether the program holds edits not yet saved: a page asks the browser to
// question the user before it is closed or reloaded.
void setUnsavedEdits(bool unsaved);

} // namespace Common::HostFiles
