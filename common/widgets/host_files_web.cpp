#include "common/widgets/host_files.h"

#include "common/core/backup.h"

#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <cstdlib>
#include <string>

// The browser: the page's script (packaging/web/page/tarnveil-page.js) picks,
// receives and hands back the user's files. The browser answers a page only
// later (a file chosen, a file written), and never while the program waits
// in a call: the script is started here and comes back into the program
// through the functions bound at the end, as the browser's own events do.

// The script's own text, which clang-format would read as C++.
// clang-format off
EM_JS(void, tarnveilStartChoosing, (), {
    if (typeof tarnveilPage !== "undefined")
        tarnveilPage.chooseToOpen();
});

// The page's script hands the file back and says how: "in-place" (a write
// begun, its failure reported later), "downloaded", "failed", or "kept" on a
// page without the script (a test's).
EM_JS(char *, tarnveilHandBack, (const char *path, const char *backupPath), {
    const handed = typeof tarnveilPage === "undefined" ? {delivery: "kept"}
        : tarnveilPage.handBack(UTF8ToString(path), UTF8ToString(backupPath));
    return allocateUTF8(JSON.stringify(handed));
});

EM_JS(void, tarnveilSetUnsaved, (int unsaved), {
    if (typeof tarnveilPage !== "undefined")
        tarnveilPage.unsaved = unsaved != 0;
});

EM_JS(void, tarnveilNoteShown, (const char *title, const char *text), {
    console.info("Tarnveil: " + UTF8ToString(title) + ": " + UTF8ToString(text));
});

EM_JS(void, tarnveilFirstPaint, (), {
    if (typeof tarnveilPage !== "undefined")
        tarnveilPage.firstPaint = performance.now();
});

// The page's script reaches the program and its file system through these.
EM_JS(void, tarnveilAttachPage, (), {
    if (typeof tarnveilPage !== "undefined")
        tarnveilPage.attach(Module, FS);
});
// clang-format on

namespace Common::HostFiles {
namespace {

QString takeText(char *text)
{
    QString result = QString::fromUtf8(text);
    std::free(text);
    return result;
}

Handed::Delivery deliveryOf(const QString &name)
{
    if (name == QLatin1String("in-place"))
        return Handed::Delivery::InPlace;
    if (name == QLatin1String("downloaded"))
        return Handed::Delivery::Downloaded;
    if (name == QLatin1String("kept"))
        return Handed::Delivery::Kept;
    return Handed::Delivery::Failed;
}

// Files chosen in the browser's picker or dropped onto the page, already in
// the page's file system: handed to the window as a drop of local files.
void filesArrived(const std::string &paths)
{
    QList<QUrl> urls;
    const QStringList list
        = QString::fromStdString(paths).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &path : list)
        urls << QUrl::fromLocalFile(path);
    QMimeData files;
    files.setUrls(urls);
    emit arrivals().filesArrived(files);
}

// A write over the picked file that the browser refused after the Save.
void writeRefused(const std::string &name, const std::string &reason)
{
    emit arrivals().writeRefused(QString::fromStdString(name), QString::fromStdString(reason));
}

// Tells the page once, when the window's first paint event has come.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            tarnveilFirstPaint();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// Once, as the program starts.
const bool attached = [] {
    tarnveilAttachPage();
    return true;
}();

} // namespace

QString chooseToOpen(QWidget *, const QString &, const QString &)
{
    // The browser's own picker starts where it likes and takes any file (the
    // formats are known by their content, not by a name's ending); the file
    // chosen arrives later, as a drop does.
    tarnveilStartChoosing();
    return {};
}

Handed handBack(const QString &path, bool backupMade)
{
    const QByteArray backup = backupMade ? backupPathOf(path).toUtf8() : QByteArray();
    const QJsonObject handed = QJsonDocument::fromJson(
        takeText(tarnveilHandBack(path.toUtf8().constData(), backup.constData())).toUtf8())
                                   .object();
    const auto text
        = [&handed](const char *name) { return handed.value(QLatin1String(name)).toString(); };
    return {deliveryOf(text("delivery")), text("name"), text("backupName"), text("reason")};
}

QString inUsersTerms(const QString &text)
{
    // The page's script copies the N-th file it is given into /states/N/.
    static const QRegularExpression copyFolder(QStringLiteral("/states/[0-9]+/"));
    return QString(text).remove(copyFolder);
}

void noteShown(const QString &title, const QString &text)
{
    tarnveilNoteShown(title.toUtf8().constData(), text.toUtf8().constData());
}

Arrivals &arrivals()
{
    static Arrivals arrivals;
    return arrivals;
}

void noteFirstPaint(QWidget &window)
{
    window.installEventFilter(new FirstPaint(&window));
}

void setUnsavedEdits(bool unsaved)
{
    tarnveilSetUnsaved(unsaved ? 1 : 0);
}

} // namespace Common::HostFiles

EMSCRIPTEN_BINDINGS(tarnveil_host_files)
{
    emscripten::function("tarnveilFilesArrived", &Common::HostFiles::filesArrived);
    emscripten::function("tarnveilWriteRefused", &Common::HostFiles::writeRefused);
}
