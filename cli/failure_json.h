#pragma once

#include "common/failures/failure.h"

#include <QJsonObject>
#include <QString>

// A failure as tarnveil-cli hands it to a script: its kind by a stable name
// (README and the manual page list them), what it happened to, and the
// sentence a person reads. The names never change with the language.
namespace Cli {

// "not-answering", "unknown-version", ...: the kind's stable name.
[[nodiscard]] QString kindName(const Common::Failure &failure);

// {"kind": …, the data that is set…, "message": "…"}.
[[nodiscard]] QJsonObject errorJson(const Common::Failure &failure);

// {"file": FILE, "error": {…}}: a file's entry in a document when it failed.
[[nodiscard]] QJsonObject fileErrorJson(const QString &file, const Common::Failure &failure);

} // namespace Cli
