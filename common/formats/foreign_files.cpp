/*
 * Two rows of the format table that take a Zstandard archive or a state's lock file by its first
 * bytes and refuse it with a sentence naming what it is; neither unpacks anything or leaves a
 * layer.
 */
#include "common/formats/foreign_files.h"

namespace Common {
namespace {

bool startsLikeZstandard(const QByteArray &data, qsizetype from, qsizetype end)
{
    // Only the four magic bytes are compared, leaving out the literal's closing null, so a range
    // shorter than four bytes is not recognised.
    return QByteArrayView(data)
        .sliced(from, end - from)
        .startsWith(QByteArrayView(kZstandardMagic, 4));
}

UnwrappedState refuseZstandard(Walk &, qsizetype, qsizetype)
{
    return {
        {}, {}, PHRASE("StateFormat", "looks like a Zstandard archive, not a saved state."), {}};
}

bool startsLikeLockFile(const QByteArray &data, qsizetype from, qsizetype end)
{
    return QByteArrayView(data).sliced(from, end - from).startsWith(kLockMagic);
}

UnwrappedState refuseLockFile(Walk &, qsizetype, qsizetype)
{
    return {{}, {},
        PHRASE("StateFormat",
            "is the lock file of a save of these editors, not a saved state. "
            "Nothing was written."),
        {}};
}

} // namespace

const StateFormat kZstandardArchive {
    .name = "Zstandard",
    .within = Within::File,
    .recognises = startsLikeZstandard,
    .unwrap = refuseZstandard,
};

const StateFormat kLockFile {
    .name = "Tarnveil state lock",
    .within = Within::File,
    .recognises = startsLikeLockFile,
    .unwrap = refuseLockFile,
};

} // namespace Common
