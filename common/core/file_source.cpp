/*
 * Wraps a file path and an optional archive entry as a StateSource, so that a file and one state
 * of an archive are handled the same way. Reading passes the path, size, purpose and entry to
 * readStateFile; saving passes the path and patch to saveState with this source's entry set in the
 * options. narrowedTo makes a fresh source of the same path with the chosen entry, and fileSource
 * is the one way to make a source.
 */
#include "common/core/file_source.h"

#include "common/core/state_file.h"
#include "common/core/state_save.h"

#include <QCoreApplication>
#include <QDir>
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
    Phrase name() const override { return QFileInfo(m_path).fileName(); }
    bool isFile() const override { return true; }
    bool keepsBackup() const override { return true; }
    bool waitsOnAnotherProgram() const override { return false; }
    Phrase chooseTitle() const override { return PHRASE("StateSource", "Choose a saved state"); }
    // %1 is the path in quotation marks with the platform's separators, and %2 is the count of
    // states the caller found.
    Phrase chooseQuestion(int count) const override
    {
        return PHRASE("StateSource",
            "%1 holds %2 saved states of bsnes, the newest first. Which one do you "
            "want to open?")
            .arg(PHRASE("StateFile", "“%1”", "a file's path in quotation marks")
                     .arg(QDir::toNativeSeparators(m_path)))
            .arg(count);
    }
    // Keeps the path and replaces the entry with the choice, so a source made for a whole archive
    // becomes one for a single state of it.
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
        // The caller's options are copied, not changed; whatever entry they held is overwritten by
        // this source's own.
        SaveOptions withEntry = options;
        withEntry.file.entry = m_entry;
        return saveState(m_path, patch, withEntry);
    }

private:
    QString m_path;
    QString m_entry;
};

} // namespace

QList<Phrase> stateFileFilters()
{
    return openFilters();
}

std::unique_ptr<StateSource> fileSource(const QString &path, const QString &entry)
{
    return std::make_unique<FileSource>(path, entry);
}

} // namespace Common
