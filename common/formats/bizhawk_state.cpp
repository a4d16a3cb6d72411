/*
 * Recognises a ZIP archive by the name of its first entry and registers a format row that never
 * unpacks it: its unwrap always refuses, and the refusal names the formats that can be edited
 * instead.
 */
#include "common/formats/bizhawk_state.h"

#include "common/formats/format.h"
#include "common/formats/little_endian.h"
#include "common/formats/state_format.h"

namespace Common::BizHawk {
namespace {

constexpr QByteArrayView kLocalHeader = "PK\x03\x04";
constexpr qsizetype kNameLengthAt = 26;
constexpr qsizetype kNameAt = 30;

} // namespace

bool looksLikeState(const QByteArray &data, qsizetype from, qsizetype end)
{
    const QByteArrayView file = QByteArrayView(data).sliced(from, end - from);
    // The name's length sits at offset 26 of the ZIP local file header and the name itself at 30,
    // and both size checks keep the reads inside the slice.
    if (!file.startsWith(kLocalHeader) || file.size() < kNameAt)
        return false;
    const qsizetype nameLength = LittleEndian::u16At(file, kNameLengthAt);
    if (file.size() < kNameAt + nameLength)
        return false;
    const QByteArrayView name = file.sliced(kNameAt, nameLength);
    // Only the first entry is looked at, so an archive whose first name differs is left to other
    // rows.
    return name == "BizState 1.0" || name == "BizVersion.txt";
}

} // namespace Common::BizHawk

namespace Common {
namespace {

UnwrappedState refuseBizHawk(Walk &, qsizetype, qsizetype)
{
    return refuse(
        PHRASE("StateFormat",
            "a BizHawk saved state, an archive of the emulator's whole memory in which the "
            "work RAM lies at no fixed place, so these editors cannot edit it safely. To edit "
            "the party, play to the same point in an emulator whose states they read (%1) and "
            "save a state there")
            .arg(formatsInWords()),
        FormatFailure::NotEditable);
}

} // namespace

const StateFormat kBizHawkState {
    .name = "BizHawk",
    .within = Within::File,
    .recognises = BizHawk::looksLikeState,
    .unwrap = refuseBizHawk,
};

} // namespace Common
