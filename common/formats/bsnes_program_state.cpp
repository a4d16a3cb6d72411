/*
 * Reads and writes the program's own state file: a 12-byte header of signature and two
 * little-endian lengths, a run-length coded serializer, and a coded preview. readProgramState
 * checks the lengths and decodes the serializer. The row's unwrap puts the decoded serializer in
 * place of the state's bytes, keeps the preview in a layer and hands the serializer to the rows
 * marked Within::BsnesProgram. On saving, wrapProgramState takes that preview back, and
 * programState codes the new serializer and rebuilds the header around it.
 */
#include "common/formats/bsnes_program_state.h"

#include "common/formats/format.h"

#include "common/formats/rle.h"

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
        state.serializer.detail = PHRASE("StateFormat", "it ends inside its header");
        return state;
    }
    // Both lengths are widened to 64 bits so their sum with the header cannot wrap. For example,
    // 12 + 300000 + 5000 must equal a 305012-byte file exactly, with nothing left over or missing.
    const quint64 stateSize = qFromLittleEndian<quint32>(file.constData() + 4);
    const quint64 previewSize = qFromLittleEndian<quint32>(file.constData() + 8);
    if (kHeaderSize + stateSize + previewSize != quint64(file.size())) {
        state.serializer.failure = Compression::Failure::Damaged;
        state.serializer.detail = PHRASE("StateFormat",
            "its header gives %1 and %2 bytes of data, but "
            "it holds %3")
                                      .arg(stateSize)
                                      .arg(previewSize)
                                      .arg(file.size() - kHeaderSize);
        return state;
    }
    // Only the coded state is decoded, and within the bound. The preview stays coded, because the
    // rebuilt file writes it unchanged.
    state.serializer = Compression::decodeRle(file, kHeaderSize, qsizetype(stateSize), bound);
    state.preview = file.mid(kHeaderSize + qsizetype(stateSize));
    return state;
}

QByteArray programState(const QByteArray &serializer, const QByteArray &preview)
{
    const QByteArray coded = Compression::encodeRle(serializer);
    QByteArray file(kHeaderSize, '\0');
    file.replace(0, 4, QByteArray(kSignature, 4));
    // The stated length is the coded one, so it follows the new serializer's coding rather than
    // the length that was read.
    qToLittleEndian<quint32>(quint32(coded.size()), file.data() + 4);
    qToLittleEndian<quint32>(quint32(preview.size()), file.data() + 8);
    return file + coded + preview;
}

} // namespace Common::BsnesProgram

namespace Common {
namespace {

bool startsLikeProgramState(const QByteArray &data, qsizetype from, qsizetype)
{
    // Only a buffer that starts with the signature counts, whether that buffer is the file or an
    // archive entry.
    return from == 0 && BsnesProgram::looksLikeProgramState(data);
}

// The serializer decoded within the bound; the coded preview kept as it is.
UnwrappedState unwrapProgramState(Walk &walk, qsizetype, qsizetype)
{
    EmulatorState &state = *walk.state;
    BsnesProgram::ProgramState read = BsnesProgram::readProgramState(state.unpacked, walk.bound);
    if (read.serializer.failure != Compression::Failure::None)
        return unpackFailed(
            read.serializer, PHRASE("StateFormat", "bsnes saved state"), walk.bound);
    state.unpacked = std::move(read.serializer.bytes);
    state.layers.append(Layer {&kBsnesProgramState, std::move(read.preview)});
    // unwrapWithin searches state.unpacked, so the decoded serializer must already have replaced
    // the bytes, and the layer must be recorded for wrapProgramState to find.
    if (auto inside = unwrapWithin(walk, 0, state.unpacked.size(), Within::BsnesProgram))
        return std::move(*inside);
    return refuse(PHRASE("StateFormat", "a damaged bsnes saved state (it holds no serializer)"),
        FormatFailure::Damaged);
}

QByteArray wrapProgramState(const EmulatorState &, const Layer &layer, const QByteArray &serializer)
{
    return BsnesProgram::programState(serializer, std::any_cast<const QByteArray &>(layer.kept));
}

Phrase describeProgramState(const EmulatorState &, const Layer &, const Phrase &)
{
    return PHRASE("StateFormat", "a bsnes saved state");
}

} // namespace

const StateFormat kBsnesProgramState {
    .name = "bsnes",
    .program = "bsnes",
    .within = Within::File | Within::ZipEntry,
    .recognises = startsLikeProgramState,
    .unwrap = unwrapProgramState,
    .wrap = wrapProgramState,
    .describe = describeProgramState,
    .filterName = QT_TRANSLATE_NOOP("Dialogs", "bsnes Saved States"),
    .patterns = "*.bsz *.bst",
    .mimeType = "application/x-bsnes-savestate",
};

} // namespace Common
