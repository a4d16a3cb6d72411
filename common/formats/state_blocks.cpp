/*
 * Small helpers that the state walks share. They judge battery RAM sizes, read NUL-ended printable
 * fields and version texts, and turn block names and item lists into text for refusals.
 */
#include "common/formats/state_blocks.h"

#include <algorithm>
#include <array>

namespace Common::StateBlocks {

QString blockName(const QByteArray &name)
{
    for (const char c : name) {
        // One byte outside printable ASCII shows the whole name in hexadecimal, as in bytes 52 00
        // 41 shown as "52 00 41".
        if (c < ' ' || c > '~')
            return QString::fromLatin1(name.toHex(' ').toUpper());
    }
    return QString::fromLatin1(name);
}

bool isBatteryRamSize(qsizetype size)
{
    static constexpr std::array<qsizetype, 8> kSizes {
        0, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000};
    return std::find(kSizes.cbegin(), kSizes.cend(), size) != kSizes.cend();
}

QByteArray textField(QByteArrayView data, qsizetype at, qsizetype size)
{
    if (data.size() < at + size)
        return {};
    const QByteArrayView field = data.sliced(at, size);
    const qsizetype length = field.indexOf('\0');
    // No NUL within the field (-1) and a NUL in the first byte (0) both give an empty result, so a
    // text must end inside its field.
    if (length <= 0)
        return {};
    for (const char c : field.first(length)) {
        if (c < ' ' || c > '~')
            return {};
    }
    return field.first(length).toByteArray();
}

bool isVersionText(QByteArrayView text)
{
    // Only the two ends are tested for a dot, so dots between digits may stand anywhere, even side
    // by side.
    if (text.isEmpty() || text.front() == '.' || text.back() == '.')
        return false;
    return std::all_of(
        text.cbegin(), text.cend(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

Phrase inWords(const QStringList &items)
{
    // With no items this gives an empty phrase, and with one item the item itself.
    if (items.size() < 2)
        return Phrase::literal(items.join(QString()));
    return PHRASE("StateFormat", "%1 and %2", "the end of a list, such as a, b and c")
        .arg(items.first(items.size() - 1).join(QStringLiteral(", ")), items.last());
}

} // namespace Common::StateBlocks
