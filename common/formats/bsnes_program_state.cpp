#include "common/formats/bsnes_program_state.h"

#include "common/formats/rle.h"

#include <QCoreApplication>
#include <QtEndian>

namespace Common::BsnesProgram {
namespace {

constexpr qsizetype kHeaderSize = 12;

} // namespace

bool looksLikeProgramState(const QByteArray &data)
{
    return data.startsWith(QByteArrayView(kSignature, 4));
}

ProgramState readProgramState(const QByteArray &file, qint64 bound)
{
    ProgramState state;
    if (file.size() < kHeaderSize || !looksLikeProgramState(file)) {
        state.serializer.failure = Compression::Failure::Damaged;
        state.serializer.detail
            = QCoreApplication::translate("StateFormat", "it ends inside its header");
        return state;
    }
    const quint64 stateSize = qFromLittleEndian<quint32>(file.constData() + 4);
    const quint64 previewSize = qFromLittleEndian<quint32>(file.constData() + 8);
    if (kHeaderSize + stateSize + previewSize != quint64(file.size())) {
        state.serializer.failure = Compression::Failure::Damaged;
        state.serializer.detail = QCoreApplication::translate("StateFormat",
            "its header gives %1 and %2 bytes of data, but "
            "it holds %3")
                                      .arg(stateSize)
                                      .arg(previewSize)
                                      .arg(file.size() - kHeaderSize);
        return state;
    }
    state.serializer = Compression::decodeRle(file, kHeaderSize, qsizetype(stateSize), bound);
    state.preview = file.mid(kHeaderSize + qsizetype(stateSize));
    return state;
}

QByteArray programState(const QByteArray &serializer, const QByteArray &preview)
{
    const QByteArray coded = Compression::encodeRle(serializer);
    QByteArray file(kHeaderSize, '\0');
    file.replace(0, 4, QByteArray(kSignature, 4));
    qToLittleEndian<quint32>(quint32(coded.size()), file.data() + 4);
    qToLittleEndian<quint32>(quint32(preview.size()), file.data() + 8);
    return file + coded + preview;
}

} // namespace Common::BsnesProgram
