#pragma once

#include "common/core/state_file.h"
#include "common/core/state_save.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

// What the tests of a running game share: a few fields in a ZSNES image of
// the work RAM, as a program's table would list them, a patch that writes
// bytes at one of them, and the image's and work RAM's differences.
namespace TestSupport::GameFields {

// Where the work RAM starts in a ZSNES image.
constexpr qsizetype kRamAt = 0xC13;
// Gold (work RAM 0x0A8A, three bytes), its neighbour (two bytes), and a
// value of the roster in bank $7F (five bytes).
constexpr qsizetype kGold = kRamAt + 0x0A8A;
constexpr qsizetype kNeighbour = kGold + 3;
constexpr qsizetype kFar = kRamAt + 0x1F180;

inline Common::StateSize sizeOfFields()
{
    return {kFar + 5, Common::kLargestStateSize, {{kGold, 3}, {kNeighbour, 2}, {kFar, 5}}};
}

// Gold alone.
inline Common::StateSize goldOnly()
{
    return {kGold + 3, Common::kLargestStateSize, {{kGold, 3}}};
}

// Writes bytes at a field's place.
class FieldPatch : public Common::ImagePatch {
public:
    FieldPatch(qsizetype offset, QByteArray bytes)
        : m_offset(offset)
        , m_bytes(std::move(bytes))
    {
    }
    Common::EncodedImage applyTo(QByteArray image) const override
    {
        image.replace(m_offset, m_bytes.size(), m_bytes);
        return {std::move(image), {}};
    }

private:
    qsizetype m_offset;
    QByteArray m_bytes;
};

inline Common::SaveOptions saveOptions(const Common::StateSize &size = sizeOfFields())
{
    Common::SaveOptions options;
    options.size = size;
    return options;
}

// The game's work RAM as the ZSNES image a window edits.
inline QByteArray imageOf(const QByteArray &workRam)
{
    return QByteArray(kRamAt, '\0') + workRam;
}

// The offsets where the two differ.
inline QList<qsizetype> differences(const QByteArray &a, const QByteArray &b)
{
    QList<qsizetype> at;
    for (qsizetype k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k])
            at << k;
    return at;
}

} // namespace TestSupport::GameFields
