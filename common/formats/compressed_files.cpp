/*
 * Registers gzip and RZIP as outer layers, each recognised only at the start of the whole buffer.
 * Unwrapping decompresses within walk.bound, records a Layer holding what repacking needs,
 * replaces state.unpacked with the content and asks the registry for a row that may lie within
 * that layer. Wrapping compresses the edited content with what was kept. Describing appends the
 * layer's name to the inner description.
 */
#include "common/formats/compressed_files.h"

namespace Common {
namespace {

using Compression::Failure;

bool startsLikeGzip(const QByteArray &data, qsizetype from, qsizetype)
{
    return from == 0 && Compression::looksLikeGzip(data);
}

UnwrappedState unwrapGzip(Walk &walk, qsizetype, qsizetype)
{
    EmulatorState &state = *walk.state;
    Compression::Unpacked unpacked = Compression::gunzip(state.unpacked, walk.bound);
    if (unpacked.failure != Failure::None)
        return unpackFailed(unpacked, PHRASE("StateFormat", "gzip file"), walk.bound);
    // The kept header lets wrapGzip write the name, comment, time and flags as they were read, and
    // wrapGzip's any_cast relies on this exact type.
    state.layers.append(Layer {&kGzipFile, std::move(unpacked.gzip)});
    state.unpacked = std::move(unpacked.bytes);
    if (auto inside = unwrapWithin(walk, 0, state.unpacked.size(), Within::Gzip))
        return std::move(*inside);
    return cannotEdit(PHRASE("StateFormat", "a gzip file that holds no %1 saved state")
                          .arg(namesWithin(Within::Gzip)));
}

QByteArray wrapGzip(const EmulatorState &, const Layer &layer, const QByteArray &inner)
{
    return Compression::gzip(inner, std::any_cast<const Compression::GzipHeader &>(layer.kept));
}

Phrase describeGzip(const EmulatorState &, const Layer &, const Phrase &inner)
{
    return Phrase::joined(inner, PHRASE("StateFormat", " in gzip"));
}

// What RZIP needs to pack again, keeping the compressed bytes of each chunk
// that did not change: its header, and the file and content as they were read.
struct RzipLayer {
    Compression::RzipHeader header;
    QByteArray packed;
    QByteArray unpacked;
};

bool startsLikeRzip(const QByteArray &data, qsizetype from, qsizetype)
{
    return from == 0 && Compression::looksLikeRzip(data);
}

UnwrappedState unwrapRzip(Walk &walk, qsizetype, qsizetype)
{
    EmulatorState &state = *walk.state;
    const int version = Compression::rzipVersionOf(state.unpacked);
    // The version is checked before unpacking, so an unknown one is reported as such rather than
    // as damage. Only versions 1 and 2 go on to be unpacked.
    if (version != 1 && version != 2) {
        return refuse(PHRASE("StateFormat",
                          "a RetroArch compressed state of version %1, which the "
                          "editors do not know")
                          .arg(version),
            FormatFailure::UnknownVersion, QStringLiteral("RetroArch"), QString::number(version));
    }
    Compression::Unpacked unpacked = Compression::unrzip(state.unpacked, walk.bound);
    if (unpacked.failure != Failure::None)
        return unpackFailed(
            unpacked, PHRASE("StateFormat", "RetroArch compressed state"), walk.bound);
    // The layer copies the file and the content before unpacked.bytes is moved into the state.
    // Moving first would leave the kept content empty, and repackRzip would then refuse because
    // the sizes differ.
    state.layers.append(
        Layer {&kRzipFile, RzipLayer {unpacked.rzip, state.unpacked, unpacked.bytes}});
    state.unpacked = std::move(unpacked.bytes);
    if (auto inside = unwrapWithin(walk, 0, state.unpacked.size(), Within::Rzip))
        return std::move(*inside);
    return cannotEdit(PHRASE("StateFormat",
        "a RetroArch compressed file that holds no saved state of a core this "
        "editor knows"));
}

QByteArray wrapRzip(const EmulatorState &, const Layer &layer, const QByteArray &inner)
{
    const auto &kept = std::any_cast<const RzipLayer &>(layer.kept);
    // Returns an empty array when the content's length changed or a chunk cannot be compressed.
    return Compression::repackRzip(inner, kept.unpacked, kept.packed, kept.header);
}

Phrase describeRzip(const EmulatorState &, const Layer &layer, const Phrase &inner)
{
    // The version shown is the one read from the header, 1 or 2.
    return Phrase::joined(inner,
        PHRASE("StateFormat", " in RZIP version %1")
            .arg(std::any_cast<const RzipLayer &>(layer.kept).header.version));
}

} // namespace

const StateFormat kGzipFile {
    .name = "gzip",
    .within = Within::File,
    .recognises = startsLikeGzip,
    .unwrap = unwrapGzip,
    .wrap = wrapGzip,
    .describe = describeGzip,
};

const StateFormat kRzipFile {
    .name = "RZIP",
    .within = Within::File,
    .recognises = startsLikeRzip,
    .unwrap = unwrapRzip,
    .wrap = wrapRzip,
    .describe = describeRzip,
};

} // namespace Common
