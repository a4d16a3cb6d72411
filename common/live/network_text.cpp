/*
 * Makes network text fit to show: names become printable Unicode cut to one bound, quotes become
 * printable ASCII cut to a shorter one, and IPv6 hosts get brackets.
 */
#include "common/live/network_text.h"

#include <algorithm>

namespace Common::Live {
namespace {

// The longest part of a reply quoted to the user.
constexpr qsizetype kQuotedLength = 60;
// The longest name taken from a reply.
constexpr qsizetype kLongestName = 120;

QByteArrayView withoutNewline(QByteArrayView reply)
{
    return reply.endsWith('\n') ? reply.chopped(1) : reply;
}

} // namespace

QString plainText(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    for (QChar &c : text) {
        // Surrogates pass so that characters beyond the Basic Multilingual Plane keep both halves.
        if (!c.isPrint() && !c.isSurrogate())
            c = QChar::ReplacementCharacter;
    }
    if (text.size() > kLongestName)
        text = text.left(kLongestName - 1) + QChar(0x2026);
    return text;
}

QString shownHost(const QString &host)
{
    // Any colon marks IPv6: "::1" becomes "[::1]".
    return host.contains(u':') ? u'[' + host + u']' : host;
}

QString quoted(QByteArrayView reply)
{
    const QByteArrayView text = withoutNewline(reply);
    QString result;
    for (const char c : text.first(std::min(text.size(), kQuotedLength))) {
        const auto byte = static_cast<unsigned char>(c);
        result += byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar(u'?');
    }
    if (text.size() > kQuotedLength)
        result += QStringLiteral("…");
    return result;
}

} // namespace Common::Live
