/*
 * Turns what the user named into a StateSource that the windows and command line use from then on.
 * An argument that begins with one of the schemes in kAddressedSources, in any letter case, goes
 * to that scheme's opener for a running game. Anything else becomes a FileSource, which reads
 * through readStateFile and saves through saveState, so every file takes the one Save with its
 * lock and backup. narrowedTo builds a new FileSource for the same path when the user picks one
 * state of an archive.
 */
#include "common/core/state_source.h"

#include "common/core/game_source.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Common {
namespace {

// A file, or one state of a bsnes archive: read within the bounds, saved
// through the one Save with its lock and backup.
class FileSource : public StateSource {
public:
    FileSource(QString path, QString entry)
        : m_path(std::move(path))
        , m_entry(std::move(entry))
    {
    }

    QString location() const override { return m_path; }
    QString entry() const override { return m_entry; }
    // Only the last part of the path, so "/home/me/slot.zst" gives "slot.zst".
    QString name() const override { return QFileInfo(m_path).fileName(); }
    QString folderHint() const override { return m_path; }
    QString chooseTitle() const override
    {
        return QCoreApplication::translate("EditorWindow", "Choose a saved state");
    }
    QString chooseQuestion(int count) const override
    {
        return QCoreApplication::translate("EditorWindow",
            "%1 holds %2 saved states of bsnes, the newest first. Which one do you "
            "want to open?")
            .arg(quotedPath(m_path))
            .arg(count);
    }
    // Keeps the same file and makes the chosen state its entry, in place of any entry this source
    // already had.
    std::unique_ptr<StateSource> narrowedTo(const QString &choice) const override
    {
        return fileSource(m_path, choice);
    }

    StateImage read(const StateSize &size, ReadFor purpose) override
    {
        return readStateFile(m_path, size, purpose, m_entry);
    }

    SaveResult save(const ImagePatch &patch, const SaveOptions &options) override
    {
        SaveOptions withEntry = options;
        withEntry.entry = m_entry;
        return saveState(m_path, patch, withEntry);
    }

private:
    QString m_path;
    QString m_entry;
};

// The kinds of source an address names by its scheme; a file otherwise.
struct SourceKind {
    const char *scheme; // "retroarch://"
    std::unique_ptr<StateSource> (*open)(const QString &address);
};

// Tried in order by sourceOf, which hands the whole argument to the first opener whose scheme
// matches its start.
constexpr SourceKind kAddressedSources[] = {
    {"retroarch://", &retroArchSource},
    {"usb2snes://", &bridgeSource},
};

} // namespace

std::unique_ptr<StateSource> fileSource(const QString &path, const QString &entry)
{
    return std::make_unique<FileSource>(path, entry);
}

std::unique_ptr<StateSource> sourceOf(const QString &argument)
{
    for (const SourceKind &kind : kAddressedSources) {
        if (argument.startsWith(QLatin1String(kind.scheme), Qt::CaseInsensitive))
            return kind.open(argument);
    }
    // With no known scheme, the argument is taken as a path; statePathOf splits it into the file
    // and the archive entry that FileSource keeps.
    const StatePath where = statePathOf(argument);
    return fileSource(where.file, where.entry);
}

} // namespace Common
