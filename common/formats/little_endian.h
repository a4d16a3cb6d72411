#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>

// The little-endian numbers of the formats' headers, sizes and offsets, read
// at a place the caller has checked lies within the data.
namespace Common::LittleEndian {

inline quint16 u16At(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.data() + at);
}

inline quint32 u32At(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

} // namespace Common::LittleEndian
