#pragma once

#include <QByteArray>
#include <QString>

// Names are stored one byte per character in Windows-1252. Bytes that have no
// printable character there (control bytes 0x00-0x1F and 0x7F, and the five
// bytes the code page leaves undefined) are shown as visible stand-ins from
// Unicode's control pictures and written back as the same byte, so a name
// nobody edited survives a load and a save unchanged.
namespace Vessivar::Codec {

QString decodeName(const QByteArray &bytes);

// The character's byte, or -1 when the code page has none for it.
int nameByte(QChar c);

// A name as its fixed-width field: the first `width` characters, blank
// padded; capsule monster names are upper-cased a character at a time first
// (a character whose capital has no byte stays as it is, so a name never
// grows or changes length). On a character without a byte, returns an empty
// array and sets `error`.
[[nodiscard]] QByteArray encodeName(const QString &text, int width, bool upperCase, QString *error);

} // namespace Vessivar::Codec
