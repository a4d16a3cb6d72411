#pragma once

#include <QByteArray>
#include <QtGlobal>

// BizHawk's saved states (`*.State`): a ZIP archive of named lumps, the first
// its version tag ("BizState 1.0"), one of them the core's whole memory image
// ("Core.bin"), in which the work RAM lies at no fixed place. The editors
// cannot edit one safely, so they name it and say what to do instead, rather
// than calling it a ZIP archive without bsnes states.
namespace Common::BizHawk {

// True when data[from, end) is a ZIP archive whose first entry is one of
// BizHawk's version lumps.
[[nodiscard]] bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end);

} // namespace Common::BizHawk

namespace Common {
struct StateFormat;
// The registry's row, which refuses it.
extern const StateFormat kBizHawkState;
} // namespace Common
