#include "common/formats/state_blocks.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <array>

namespace Common::StateBlocks {

QString blockName(const QByteArray &name)
{
    for (const char c : name) {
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
    if (text.isEmpty() || text.front() == '.' || text.back() == '.')
        return false;
    return std::all_of(
        text.cbegin(), text.cend(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

QString inWords(const QStringList &items)
{
    // In the language of the words around it: the catalogue's.
    const QLocale language(QCoreApplication::translate(
        "StateFormat", "en_GB", "the locale whose words join a list, such as a, b and c"));
    return language.createSeparatedList(items);
}

} // namespace Common::StateBlocks
