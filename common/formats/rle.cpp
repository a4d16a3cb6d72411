/*
 * Packs and unpacks a byte run-length coding: an 8-byte little-endian count of output bytes, then
 * control bytes. A control below 128 starts a literal of control + 1 bytes, and one from 128 up a
 * run of (control & 127) + 4 copies of the byte after it. decodeRle checks every step against the
 * input and the stated length. encodeRle writes runs of 4 or more equal bytes and gathers the rest
 * into literals of up to 128.
 */
#include "common/formats/rle.h"

#include <QtEndian>

namespace Common::Compression {
namespace {

constexpr qsizetype kLengthSize = 8;
constexpr int kShortestRun = 4;                 // equal bytes that make a run
// 131 equal bytes: 127 in the control's low seven bits plus the shortest run of 4.
constexpr int kLongestRun = 127 + kShortestRun; // what one control byte can say
constexpr int kLongestLiteral = 128;

} // namespace

Unpacked decodeRle(const QByteArray &data, qsizetype from, qsizetype size, qint64 bound)
{
    if (size < kLengthSize)
        return damaged(PHRASE("StateFormat", "its run-length data ends inside its length"));
    const auto length = qFromLittleEndian<quint64>(data.constData() + from);
    // Checked against bound before the output is allocated.
    if (length > quint64(bound))
        return tooLarge();
    Unpacked result;
    result.bytes.resize(qsizetype(length));
    char *out = result.bytes.data();
    qsizetype written = 0;
    const char *in = data.constData() + from + kLengthSize;
    const char *const end = data.constData() + from + size;
    while (written < qsizetype(length)) {
        if (in == end)
            return damaged(
                PHRASE("StateFormat", "its run-length data ends before its %1 bytes").arg(length));
        const auto control = static_cast<unsigned char>(*in++);
        if (control < 128) {
            const qsizetype count = control + 1;
            if (end - in < count)
                return damaged(PHRASE("StateFormat", "its run-length data ends inside a literal"));
            if (written + count > qsizetype(length))
                return damaged(
                    PHRASE("StateFormat", "a literal of its run-length data goes past its length"));
            std::copy(in, in + count, out + written);
            in += count;
            written += count;
        } else {
            // 0x85 is a run of 5 + 4 = 9 copies of the next byte.
            const qsizetype count = (control & 127) + kShortestRun;
            if (in == end)
                return damaged(PHRASE("StateFormat", "its run-length data ends inside a run"));
            if (written + count > qsizetype(length))
                return damaged(
                    PHRASE("StateFormat", "a run of its run-length data goes past its length"));
            std::fill(out + written, out + written + count, *in++);
            written += count;
        }
    }
    // Input left over after the stated length is damage, not ignored.
    if (in != end)
        return damaged(PHRASE("StateFormat", "it holds bytes after its run-length data"));
    return result;
}

QByteArray encodeRle(const QByteArray &data)
{
    const qsizetype size = data.size();
    QByteArray out;
    // Room for the length, every byte as a literal, one control per 128 literals, and some slack.
    out.reserve(kLengthSize + size + size / kLongestLiteral + 16);
    char length[kLengthSize];
    qToLittleEndian<quint64>(quint64(size), length);
    out.append(length, kLengthSize);

    // [base, base + pending) are literals not yet written.
    qsizetype base = 0;
    qsizetype pending = 0;
    const auto writeLiterals = [&] {
        // pending is 1 to 128 here, so its control byte is 0 to 127.
        out.append(static_cast<char>(pending - 1));
        out.append(data.constData() + base, pending);
        base += pending;
        pending = 0;
    };
    while (base + pending < size) {
        const char first = data[base + pending];
        int same = 1;
        // Counts equal bytes from the current one, stopping at the longest run one control can
        // say.
        for (qsizetype at = base + pending + 1; at < size && data[at] == first; ++at) {
            if (++same == kLongestRun)
                break;
        }
        // Fewer than 4 equal bytes join the literals one at a time, and the next byte is measured
        // again. So "AAAB" becomes one 4-byte literal, and "AAAAAB" becomes 0x81 'A' then 0x00
        // 'B'.
        if (same < kShortestRun) {
            if (++pending == kLongestLiteral)
                writeLiterals();
        } else {
            // Pending literals are written first so the output keeps the input's order.
            if (pending > 0)
                writeLiterals();
            out.append(static_cast<char>(128 | (same - kShortestRun)));
            out.append(first);
            base += same;
        }
    }
    // Literals still pending at the end are written last.
    if (pending > 0)
        writeLiterals();
    return out;
}

} // namespace Common::Compression
