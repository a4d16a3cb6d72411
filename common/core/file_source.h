#pragma once

#include "common/core/state_source.h"

#include <QString>
#include <QStringList>

#include <memory>

// A saved state in a file, or one state of a bsnes archive: read within the
// bounds, saved through the one Save with its lock and backup.
namespace Common {

// The Open dialog's filters of the files a file source reads, one a format.
[[nodiscard]] QList<Phrase> stateFileFilters();

// A file, or the state `entry` of a bsnes archive.
[[nodiscard]] std::unique_ptr<StateSource> fileSource(
    const QString &path, const QString &entry = {});

} // namespace Common
