/*
 * Wraps zlib and Zstandard for the state formats. It detects gzip and RZIP headers, unpacks within
 * a bound and reports damage or excess size as an Unpacked failure with a translatable detail, and
 * repacks so the result matches what was read. gunzip records the header in a GzipHeader that gzip
 * writes back. unrzip records each chunk's place in the content and in the file, so repackRzip can
 * copy unchanged chunks verbatim.
 */
#include "common/formats/compression.h"

#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <cstring>

namespace Common::Compression {
namespace {

constexpr char kRzipMagic[] = "#RZIPv";
constexpr qsizetype kRzipHeaderSize = 20;
constexpr int kRzipDeflateLevel = 6;
constexpr int kRzipZstandardLevel = 3;

Bytef *bytesOf(QByteArray &data, qsizetype offset = 0)
{
    return reinterpret_cast<Bytef *>(data.data() + offset);
}

const Bytef *bytesOf(const QByteArray &data, qsizetype offset = 0)
{
    return reinterpret_cast<const Bytef *>(data.constData() + offset);
}

// Prefers the message zlib set on the stream; otherwise it uses the fallback, a translation key
// that callers mark with QT_TRANSLATE_NOOP.
Phrase zlibReason(const z_stream &stream, const char *fallback)
{
    // zlib's own words are English; ours are translated.
    return stream.msg != nullptr ? Phrase::literal(QString::fromLatin1(stream.msg))
                                 : Phrase("StateFormat", fallback);
}

// A field zlib filled from a gzip header, cut at its terminating zero; false
// when it filled the whole buffer, so the field may have been cut short.
bool takeText(const QByteArray &buffer, QByteArray &text)
{
    // strnlen stops at the buffer's end, so a field that zlib filled without a terminating zero
    // yields the buffer's full size.
    const auto length
        = static_cast<qsizetype>(::strnlen(buffer.constData(), size_t(buffer.size())));
    if (length == buffer.size())
        return false;
    text = buffer.left(length);
    return true;
}

} // namespace

Unpacked damaged(const Phrase &detail)
{
    Unpacked result;
    result.failure = Failure::Damaged;
    result.detail = detail;
    return result;
}

Unpacked tooLarge()
{
    Unpacked result;
    result.failure = Failure::TooLarge;
    return result;
}

bool looksLikeGzip(const QByteArray &data)
{
    return data.size() >= 3 && data.startsWith("\x1F\x8B\x08");
}

bool looksLikeRzip(const QByteArray &data)
{
    return data.size() >= 8 && data.startsWith(kRzipMagic) && data[7] == '#';
}

int rzipVersionOf(const QByteArray &data)
{
    return looksLikeRzip(data) ? static_cast<unsigned char>(data[6]) : 0;
}

Unpacked gunzip(const QByteArray &data, qint64 bound)
{
    // 18 bytes is the smallest gzip member, a 10-byte header and an 8-byte trailer, and the
    // trailer's last four bytes are read below.
    if (!looksLikeGzip(data) || data.size() < 18)
        return damaged(PHRASE("StateFormat", "it ends inside its header"));

    z_stream stream {};
    // 16 + 15: a gzip member only, with the largest window.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return damaged(
            zlibReason(stream, QT_TRANSLATE_NOOP("StateFormat", "zlib could not start")));
    // The stream is freed on every way out.
    const auto guard = qScopeGuard([&stream] { inflateEnd(&stream); });

    // Texts in the header are kept for the repack; none can be longer than the file.
    const auto flags = static_cast<unsigned char>(data[3]);
    // Flag bits 0x08, 0x10 and 0x04 announce a name, a comment and an extra field. A buffer is
    // made only for each field present, and a null pointer tells zlib to discard that field.
    QByteArray name((flags & 0x08) ? data.size() : 0, '\0');
    QByteArray comment((flags & 0x10) ? data.size() : 0, '\0');
    // The extra field's length is a 16-bit number, so 65536 bytes always hold it.
    QByteArray extra((flags & 0x04) ? 65536 : 0, '\0');
    gz_header header {};
    header.name = name.isEmpty() ? nullptr : bytesOf(name);
    header.name_max = static_cast<uInt>(name.size());
    header.comment = comment.isEmpty() ? nullptr : bytesOf(comment);
    header.comm_max = static_cast<uInt>(comment.size());
    header.extra = extra.isEmpty() ? nullptr : bytesOf(extra);
    header.extra_max = static_cast<uInt>(extra.size());
    // zlib fills the header as inflate reads it, so this call must come before the first inflate.
    inflateGetHeader(&stream, &header);

    // The member's last four bytes give its size (modulo 2^32): a good first
    // guess for the buffer, never trusted beyond the bound.
    const quint32 stated = qFromLittleEndian<quint32>(data.constData() + data.size() - 4);
    // One byte past the bound is let into the buffer, so that output reaching past the bound can
    // be told from output that ends exactly at it.
    const qint64 limit = bound + 1;
    Unpacked result;
    QByteArray &out = result.bytes;
    // For example, a stated 100 with a bound of 1000 gives a starting buffer of min(max(100,
    // 4096), 1001) = 1001 bytes.
    out.resize(static_cast<qsizetype>(std::min<qint64>(std::max<qint64>(stated, 4096), limit)));

    stream.next_in = bytesOf(data);
    stream.avail_in = static_cast<uInt>(data.size());
    qsizetype produced = 0;
    for (;;) {
        // A full buffer doubles, capped at the limit, and once the limit itself is full the data
        // is too large.
        if (produced == out.size()) {
            if (produced >= limit)
                return tooLarge();
            out.resize(static_cast<qsizetype>(std::min<qint64>(qint64(out.size()) * 2, limit)));
        }
        stream.next_out = bytesOf(out, produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        const int status = inflate(&stream, Z_NO_FLUSH);
        // produced counts all output so far, because next_out was set at the old end.
        produced = out.size() - static_cast<qsizetype>(stream.avail_out);
        if (status == Z_STREAM_END)
            break;
        if (status == Z_OK)
            continue;
        // Z_BUF_ERROR means no progress was made. With no input left, the stream is cut short;
        // otherwise the output was full and the loop grows it.
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            return damaged(PHRASE("StateFormat", "it ends before its compressed data does"));
        if (status != Z_BUF_ERROR)
            return damaged(zlibReason(
                stream, QT_TRANSLATE_NOOP("StateFormat", "its compressed data is damaged")));
    }
    // A stream that ended with bound + 1 bytes filled the extra byte, so it is too large.
    if (produced > bound)
        return tooLarge();
    // Bytes after the member, such as a second member, are refused, because gzip writes a single
    // member back.
    if (stream.avail_in != 0)
        return damaged(PHRASE("StateFormat", "it holds more bytes after its compressed data"));
    out.resize(produced);

    GzipHeader &kept = result.gzip;
    kept.modified = static_cast<quint32>(header.time);
    kept.system = header.os;
    kept.text = header.text != 0;
    kept.headerCrc = header.hcrc != 0;
    kept.hasExtra = header.extra != nullptr && (flags & 0x04);
    if (kept.hasExtra)
        kept.extra = extra.left(static_cast<qsizetype>(header.extra_len));
    kept.hasName = (flags & 0x08) != 0;
    kept.hasComment = (flags & 0x10) != 0;
    // A cut name or comment, or an extra field longer than its buffer, could not be written back
    // as it was read.
    if ((kept.hasName && !takeText(name, kept.name))
        || (kept.hasComment && !takeText(comment, kept.comment))
        || (kept.hasExtra && header.extra_len > header.extra_max)) {
        return damaged(PHRASE("StateFormat", "its header cannot be read"));
    }
    return result;
}

QByteArray gzip(const QByteArray &data, const GzipHeader &header)
{
    z_stream stream {};
    // 16 + MAX_WBITS asks deflate for a gzip wrapper, and the other arguments are zlib's defaults.
    if (deflateInit2(
            &stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK) {
        return {};
    }
    const auto guard = qScopeGuard([&stream] { deflateEnd(&stream); });

    // These local copies give writable pointers and stay alive until deflate has written the
    // header, which zlib reads through them.
    QByteArray name = header.name;
    QByteArray comment = header.comment;
    QByteArray extra = header.extra;
    gz_header written {};
    written.text = header.text ? 1 : 0;
    written.time = header.modified;
    written.os = header.system;
    written.hcrc = header.headerCrc ? 1 : 0;
    if (header.hasExtra) {
        written.extra = bytesOf(extra);
        written.extra_len = static_cast<uInt>(extra.size());
    }
    if (header.hasName)
        written.name = bytesOf(name); // zero-terminated, as every QByteArray
    if (header.hasComment)
        written.comment = bytesOf(comment);
    if (deflateSetHeader(&stream, &written) != Z_OK)
        return {};

    // deflateBound is asked after deflateSetHeader, so its bound counts the header's fields and a
    // single Z_FINISH call can complete.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = bytesOf(data);
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = bytesOf(out);
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        return {};
    out.resize(static_cast<qsizetype>(stream.total_out));
    return out;
}

Unpacked unrzip(const QByteArray &data, qint64 bound)
{
    if (!looksLikeRzip(data) || data.size() < kRzipHeaderSize)
        return damaged(PHRASE("StateFormat", "it ends inside its header"));
    const int version = rzipVersionOf(data);
    // The chunk size, a u32 at 8, and the total, a u64 at 12, fill the 20-byte header after the
    // magic, the version byte and '#'.
    const auto chunkSize = qFromLittleEndian<quint32>(data.constData() + 8);
    const auto total = qFromLittleEndian<quint64>(data.constData() + 12);
    if (chunkSize == 0)
        return damaged(PHRASE("StateFormat", "its header gives a chunk size of 0"));
    if (total == 0)
        return damaged(PHRASE("StateFormat", "its header gives a total size of 0"));
    // The total is checked against the bound before the output is allocated at that size.
    if (total > quint64(bound))
        return tooLarge();

    Unpacked result;
    result.rzip = {version, chunkSize, {}};
    QByteArray &out = result.bytes;
    out.resize(static_cast<qsizetype>(total));

    qsizetype at = kRzipHeaderSize;
    qsizetype done = 0;
    // Each chunk is a little-endian u32 packed length followed by that many bytes. The loop runs
    // until the announced total is filled, and chunks are numbered from 1 in messages.
    for (int chunk = 1; done < out.size(); ++chunk) {
        if (data.size() - at < 4) {
            return damaged(
                PHRASE("StateFormat", "it ends after %1 of the %2 bytes its header announces")
                    .arg(done)
                    .arg(total));
        }
        const auto packed = qFromLittleEndian<quint32>(data.constData() + at);
        at += 4;
        if (packed > quint64(data.size() - at))
            return damaged(
                PHRASE("StateFormat", "chunk %1 runs past the end of the file").arg(chunk));
        // A chunk's room is the chunk size or what remains of the total, whichever is smaller.
        // With a total of 10000, a chunk size of 4096 and two full chunks before it, a third chunk
        // gets 1808 bytes.
        const qsizetype room = std::min<qsizetype>(qsizetype(chunkSize), out.size() - done);
        qsizetype unpacked = 0;
        if (version == 1) {
            uLongf length = uLongf(room);
            uLong used = packed;
            // uncompress2 reports through used how much input the stream took, which lets trailing
            // bytes in a chunk be detected.
            const int status = uncompress2(bytesOf(out, done), &length, bytesOf(data, at), &used);
            if (status == Z_BUF_ERROR) {
                return damaged(
                    PHRASE("StateFormat", "chunk %1 unpacks to more than its header allows")
                        .arg(chunk));
            }
            if (status != Z_OK) {
                return damaged(PHRASE("StateFormat", "chunk %1 is damaged (%2)")
                                   .arg(chunk)
                                   .arg(QString::fromLatin1(zError(status))));
            }
            if (used != packed)
                return damaged(
                    PHRASE("StateFormat", "chunk %1 holds bytes after its data").arg(chunk));
            unpacked = qsizetype(length);
        } else {
            // Any version other than 1 is read as Zstandard; unwrapRzip admits only 2 besides 1.
            const size_t length = ZSTD_decompress(
                out.data() + done, size_t(room), data.constData() + at, size_t(packed));
            if (ZSTD_isError(length)) {
                if (ZSTD_getErrorCode(length) == ZSTD_error_dstSize_tooSmall) {
                    return damaged(
                        PHRASE("StateFormat", "chunk %1 unpacks to more than its header allows")
                            .arg(chunk));
                }
                return damaged(PHRASE("StateFormat", "chunk %1 is damaged (%2)")
                                   .arg(chunk)
                                   .arg(QString::fromLatin1(ZSTD_getErrorName(length))));
            }
            unpacked = qsizetype(length);
        }
        // An empty chunk would not advance done, so it is refused rather than looped over.
        if (unpacked == 0)
            return damaged(PHRASE("StateFormat", "chunk %1 holds nothing").arg(chunk));
        // Records where the chunk lies in the content and in the file, counting its 4-byte length,
        // so repackRzip can copy it whole.
        result.rzip.chunks.append({done, unpacked, at - 4, 4 + qsizetype(packed)});
        done += unpacked;
        at += qsizetype(packed);
    }
    if (at != data.size()) {
        return damaged(
            PHRASE("StateFormat", "it holds more chunks than the %1 bytes its header announces")
                .arg(total));
    }
    return result;
}

QByteArray repackRzip(const QByteArray &data, const QByteArray &before, const QByteArray &file,
    const RzipHeader &header)
{
    // The header's total and chunk boundaries are kept, so the content must keep its length.
    if (data.size() != before.size() || (header.version != 1 && header.version != 2))
        return {};
    // The header stays as it was: the version, the chunk size and the total.
    QByteArray out = file.left(kRzipHeaderSize);
    out.reserve(file.size() + 4096);
    ZSTD_CCtx *context = nullptr;
    bool ok = true;
    for (const RzipChunk &chunk : header.chunks) {
        const QByteArrayView now
            = QByteArrayView(data).sliced(chunk.unpackedAt, chunk.unpackedSize);
        // An unchanged chunk is copied from the file with its length prefix, so an edit
        // recompresses only the chunks it touches.
        if (now == QByteArrayView(before).sliced(chunk.unpackedAt, chunk.unpackedSize)) {
            out.append(file.constData() + chunk.fileAt, chunk.fileSize);
            continue;
        }
        // sizeAt marks where the new chunk's 4-byte length goes. The data is written just after
        // it, and the buffer is then trimmed to fit.
        const qsizetype sizeAt = out.size();
        qsizetype packed = 0;
        if (header.version == 1) {
            uLongf room = compressBound(uLong(now.size()));
            out.resize(sizeAt + 4 + qsizetype(room));
            ok = compress2(bytesOf(out, sizeAt + 4), &room,
                     reinterpret_cast<const Bytef *>(now.data()), uLong(now.size()),
                     kRzipDeflateLevel)
                == Z_OK;
            packed = qsizetype(room);
        } else {
            // The Zstandard context is created once, only when a changed chunk needs it, and
            // ZSTD_freeCCtx after the loop accepts null.
            if (context == nullptr)
                context = ZSTD_createCCtx();
            const size_t room = ZSTD_compressBound(size_t(now.size()));
            out.resize(sizeAt + 4 + qsizetype(room));
            const size_t written = context == nullptr
                ? size_t(-1)
                : ZSTD_compressCCtx(context, out.data() + sizeAt + 4, room, now.data(),
                    size_t(now.size()), kRzipZstandardLevel);
            ok = context != nullptr && !ZSTD_isError(written);
            packed = ok ? qsizetype(written) : 0;
        }
        if (!ok)
            break;
        out.resize(sizeAt + 4 + packed);
        qToLittleEndian<quint32>(quint32(packed), out.data() + sizeAt);
    }
    ZSTD_freeCCtx(context);
    return ok ? out : QByteArray();
}

Unpacked inflateZlib(
    const QByteArray &data, qsizetype from, qsizetype size, qint64 expected, qint64 bound)
{
    // The expected size comes from the caller and is checked against the bound before anything is
    // allocated.
    if (expected > bound)
        return tooLarge();
    if (from < 0 || size < 0 || size > data.size() - from)
        return damaged(PHRASE("StateFormat", "its compressed data runs past the end of the file"));
    Unpacked result;
    result.bytes.resize(static_cast<qsizetype>(expected));
    uLongf length = uLongf(expected);
    uLong used = uLong(size);
    // A buffer of the stated size: a stream that would unpack to more stops there.
    const int status = uncompress2(bytesOf(result.bytes), &length, bytesOf(data, from), &used);
    // Z_BUF_ERROR with the buffer full is that case. If the buffer is not full, the input ran out,
    // and that is reported as damage below.
    if (status == Z_BUF_ERROR && qint64(length) == expected)
        return damaged(
            PHRASE("StateFormat", "it unpacks to more than the %1 bytes it states").arg(expected));
    if (status != Z_OK) {
        return damaged(PHRASE("StateFormat", "its compressed data is damaged (%1)")
                           .arg(QString::fromLatin1(zError(status))));
    }
    if (qint64(length) != expected) {
        return damaged(PHRASE("StateFormat", "it unpacks to %1 bytes, not the %2 it states")
                           .arg(qulonglong(length))
                           .arg(expected));
    }
    if (qsizetype(used) != size)
        return damaged(PHRASE("StateFormat", "it holds more bytes after its compressed data"));
    return result;
}

QByteArray deflateZlib(const QByteArray &data, int level)
{
    // compressBound leaves room for the worst case, so compress2 finishes in one call, and the
    // output is then trimmed to its real length.
    uLongf room = compressBound(uLong(data.size()));
    QByteArray out(static_cast<qsizetype>(room), '\0');
    if (compress2(bytesOf(out), &room, bytesOf(data), uLong(data.size()), level) != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(room));
    return out;
}

} // namespace Common::Compression
