#pragma once

#include "common/console.h"
#include "common/failures/failure.h"

#include "common/failures/phrase.h"
#include <QByteArray>

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the walks through other emulators' saved states share: where a walk
// found something or why not, the sizes of battery RAM, text fields, version
// texts, a block's name and a list in words. Every walk goes from the
// state's start, block by block; nothing is searched for.
namespace Common::StateBlocks {

using Common::kWorkRamSize;

// Where something was found in the data, or -1 and, for the user, what the
// data is instead ("a Snes9x saved state without work RAM").
struct Found {
    qsizetype at = -1;
    qsizetype size = 0;
    Phrase problem;
    // What kind of refusal the problem is, and the version it names.
    FormatFailure kind = FormatFailure::NotAState;
    QString version {};
};

// Nothing found, and why.
[[nodiscard]] inline Found notFound(const Phrase &problem,
    FormatFailure kind = FormatFailure::NotAState, const QString &version = {})
{
    return {-1, 0, problem, kind, version};
}

// Whether a cartridge has battery RAM of that size: none, or 2 KiB to 128 KiB.
[[nodiscard]] bool isBatteryRamSize(qsizetype size);

// The text of a NUL-padded field of `size` bytes at `at`: printable ASCII
// ended by a NUL within the field. Empty when the field holds anything else.
[[nodiscard]] QByteArray textField(QByteArrayView data, qsizetype at, qsizetype size);

// A serializer's version text: digits with dots between them ("115", "115.1").
[[nodiscard]] bool isVersionText(QByteArrayView text);

// "a, b and c", for the lists a refusal names.
[[nodiscard]] Phrase inWords(const QStringList &items);

// A block's name as the user may read it: its letters, or its bytes in
// hexadecimal.
[[nodiscard]] QString blockName(const QByteArray &name);

} // namespace Common::StateBlocks
