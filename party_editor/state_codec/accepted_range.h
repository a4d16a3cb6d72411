#pragma once

#include "field_table.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a save takes for a field, in one place: the save's own checks and the
// tool tips that tell the user read these, so the two cannot disagree.
namespace Vessivar::Process {

// The whole numbers a save writes for a field, after rounding.
struct AcceptedRange {
    qint64 lowest = 0;
    qint64 highest = 0;
};

// The range of a numeric or Class field; none for a name.
[[nodiscard]] std::optional<AcceptedRange> acceptedRange(const Field &field);

// "0 to 255", "−256 to 65535": with the typographic minus the messages use.
[[nodiscard]] QString rangeText(AcceptedRange range);

// What a save takes for the field, in words: "−256 to 65535", or "up to 5
// characters of the Windows-1252 code page" for a name.
[[nodiscard]] QString acceptedText(const Field &field);

} // namespace Vessivar::Process
