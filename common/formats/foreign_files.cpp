#include "common/formats/foreign_files.h"

#include <QCoreApplication>

namespace Common {
namespace {

bool startsLikeZstandard(const QByteArray &data, qsizetype from, qsizetype end)
{
    return QByteArrayView(data)
        .sliced(from, end - from)
        .startsWith(QByteArrayView(kZstandardMagic, 4));
}

UnwrappedState refuseZstandard(Walk &, qsizetype, qsizetype)
{
    return {{}, {},
        QCoreApplication::translate(
            "StateFormat", "looks like a Zstandard archive, not a saved state."),
        {}};
}

bool startsLikeLockFile(const QByteArray &data, qsizetype from, qsizetype end)
{
    return QByteArrayView(data).sliced(from, end - from).startsWith(kLockMagic);
}

UnwrappedState refuseLockFile(Walk &, qsizetype, qsizetype)
{
    return {{}, {},
        QCoreApplication::translate("StateFormat",
            "is the lock file of a save of these editors, not a saved state. "
            "Nothing was written."),
        {}};
}

} // namespace

const StateFormat kZstandardArchive {"Zstandard", nullptr, nullptr, Within::File,
    startsLikeZstandard, refuseZstandard, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr};

const StateFormat kLockFile {"Tarnveil state lock", nullptr, nullptr, Within::File,
    startsLikeLockFile, refuseLockFile, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr};

} // namespace Common
