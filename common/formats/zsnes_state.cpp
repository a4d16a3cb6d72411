/*
 * Describes ZSNES saved states and acts as the fallback row: its recogniser accepts any bytes, and
 * unwrapping hands back the file's own bytes as the image, so edits land in the file itself.
 */
#include "common/formats/zsnes_state.h"

namespace Common {
namespace {

constexpr char kHeader[] = "ZSNES Save State File";
constexpr char kVersionedHeader[] = "ZSNES Save State File V"; // then the version
constexpr qsizetype kVersionAt = 21;
constexpr qsizetype kVersionSize = 5;

// Accepts every range, so this row never refuses a file.
bool anything(const QByteArray &, qsizetype, qsizetype)
{
    return true;
}

UnwrappedState inPlace(Walk &walk, qsizetype, qsizetype)
{
    // The image is the file's bytes unchanged; the other three parts stay empty.
    return {walk.state->fileBytes, {}, {}, {}};
}

} // namespace

bool startsLikeZsnesState(const QByteArray &data, qsizetype from, qsizetype end)
{
    // QByteArrayView::sliced needs 0 <= from <= end <= data.size(); callers must keep the range
    // inside the data.
    return QByteArrayView(data).sliced(from, end - from).startsWith(kHeader);
}

Phrase describeZsnesImage(const QByteArray &image)
{
    if (image.startsWith(kVersionedHeader))
        return PHRASE("StateFormat", "a ZSNES saved state (%1)")
            .arg(QString::fromLatin1(image.mid(kVersionAt, kVersionSize)));
    return PHRASE("StateFormat",
        "no saved state the editors know by its content: edited in place "
        "as a ZSNES state");
}

const StateFormat kZsnesState {
    .name = "ZSNES",
    .program = "ZSNES",
    .within = Within::File,
    .recognises = anything,
    .unwrap = inPlace,
    .mimeType = "application/x-zsnes-savestate",
};

} // namespace Common
