#pragma once

#include <QByteArrayView>
#include <QString>

// Text that came from the network, as it may reach a title or a message: a
// game's or a device's name, or a reply quoted to the user. Whoever sent it
// is trusted no further than a file.
namespace Common::Live {

// A name as plain, cut text: every control character (a new line, an escape
// to a terminal) replaced by U+FFFD, and no more than 120 characters.
[[nodiscard]] QString plainText(QByteArrayView bytes);

// A host as an address writes it: an IPv6 address in brackets.
[[nodiscard]] QString shownHost(const QString &host);

// The start of a reply as it may be quoted to the user: printable ASCII, at
// most 60 characters, without its closing newline.
[[nodiscard]] QString quoted(QByteArrayView reply);

} // namespace Common::Live
