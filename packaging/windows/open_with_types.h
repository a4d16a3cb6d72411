#pragma once

#include <QStringList>

// The file name extensions the installer offers each editor for in
// Explorer's "Open with": the ZSNES slots of the windows' own Open entry,
// then every pattern of the format table, its wildcards written out as the
// names emulators give their slots ("*.mc?" is .mc0 to .mc9, "*.0??" .000 to
// .009, "*.state*" .state and .state1 to .state9).
namespace OpenWithTypes {

// A pattern's extensions; empty for one of a form not written out here.
[[nodiscard]] QStringList extensionsOf(const QString &pattern);
// All of them, each once, in the table's order.
[[nodiscard]] QStringList extensions();

} // namespace OpenWithTypes
