#include "party_editor/state_codec/name_codec.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

namespace Vessivar::Codec {
namespace {

// Windows-1252 0x80-0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026,
    0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Visible stand-ins for the undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D:
// the otherwise unused control pictures U+2422 to U+2426.
constexpr std::array<unsigned char, 5> kUndefinedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

char16_t charForByte(unsigned char byte)
{
    if (byte < 0x20)
        return char16_t(0x2400 + byte); // control pictures: NUL shows as U+2400
    if (byte == 0x7F)
        return 0x2421;
    if (byte >= 0x80 && byte <= 0x9F) {
        if (const char16_t c = kHighControls[byte - 0x80])
            return c;
        for (std::size_t i = 0; i < kUndefinedBytes.size(); ++i) {
            if (kUndefinedBytes[i] == byte)
                return char16_t(0x2422 + i);
        }
    }
    return byte; // ASCII and Latin-1 0xA0-0xFF are the same code points
}

const std::array<char16_t, 256> &byteToChar()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = charForByte(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

} // namespace

QString decodeName(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text.append(QChar(byteToChar()[static_cast<unsigned char>(b)]));
    return text;
}

int nameByte(QChar c)
{
    // Each character once with its byte, ordered by character: a save looks
    // up every character of every name, twice for a capital.
    using Entry = std::pair<char16_t, unsigned char>;
    static const std::array<Entry, 256> byChar = [] {
        std::array<Entry, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = {byteToChar()[std::size_t(b)], static_cast<unsigned char>(b)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    const auto found = std::lower_bound(byChar.begin(), byChar.end(), Entry {c.unicode(), 0});
    return found != byChar.end() && found->first == c.unicode() ? found->second : -1;
}

QByteArray encodeName(const QString &text, int width, bool upperCase, QString *error)
{
    QByteArray bytes(width, ' ');
    const qsizetype count = qMin<qsizetype>(text.size(), width);
    for (qsizetype i = 0; i < count; ++i) {
        QChar c = text[i];
        if (upperCase && nameByte(c.toUpper()) >= 0)
            c = c.toUpper();
        const int byte = nameByte(c);
        if (byte < 0) {
            if (error) {
                *error = QCoreApplication::translate("NameCodec",
                    "the character “%1” has no byte in the saved "
                    "state's character set (Windows-1252)")
                             .arg(c);
            }
            return {};
        }
        bytes[i] = static_cast<char>(byte);
    }
    return bytes;
}

} // namespace Vessivar::Codec
