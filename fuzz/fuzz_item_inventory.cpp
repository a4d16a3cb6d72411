// The item editor's save: an inventory request as the window can make it,
// applied to file images of any length, in memory or through the file.
//
// Input layout:
//   byte 0       bit 0 the "First 16 Slots" tab is in use, bits 1-2 the fill
//                (none, List #1 combination, List #2 combination, random),
//                bit 3 save through a file (short images always go through one),
//                bits 4-7 equal to 1: the image lies at the size bound (below;
//                only when the bound seeds are run, FuzzSupport::boundSeedsRun)
//   bytes 1-16   the sixteen boxes: 0 for no entry, else entry b - 1 of List #1
//                (boxes 0-7) or entry b % 212 - 1 of List #2 (boxes 8-15)
//   bytes 17-19  the checked option of the List #1 combinations, of the List #2
//                combinations and of the random fill (-1 for none)
//   byte 20      the random source: noise, always 0, always just below 1, or
//                values on and just below the steps between two codes
//   bytes 21-22  its seed
//   byte 23      how the image is made, by its value modulo 4: 0 the rest of
//                the input as it stands; 1 a size near the smallest, 2 any size
//                up to 512 KiB, 3 a size a little above the smallest: then 3 bytes
//                of size, a base pattern byte, 2 seed bytes and patches (3-byte
//                offset, length byte, bytes) to the end. At the size bound
//                instead: one byte below, at, or one byte above the largest
//                size taken (byte 23 modulo 3), made as a sparse file of zeros,
//                then patches as above, saved through the file
//
// What must hold:
//  - an image shorter than the slot table's end, or one whose first bytes make
//    it another emulator's state or a damaged one, is refused with a message
//    and the file keeps its bytes;
//  - otherwise the save succeeds, no byte outside the slot table changes, and
//    the table is exactly what the request writes, computed here: each box's
//    slot from its entry in first-16 mode, a combination's run of codes (only
//    off that tab), or a random fill of codes 1..254 / 1..209 that follows the
//    random source's values in slot order, one value a slot;
//  - every slot the request wrote has one of the three written forms: 0/0,
//    c/196 with 1 <= c <= 255, c/197 with 0 <= c <= 210;
//  - the file and the in-memory image agree, and a save that changes nothing
//    leaves the file alone;
//  - at the size bound, a file at or below it is saved like any other, writing
//    only the slot table; a file one byte above it is refused with the size
//    message before any value is drawn, and keeps every byte, its allocated
//    blocks and its date.

#include "fuzz/fuzz_support.h"
#include "item_editor/core/inventory.h"
#include "item_editor/core/item_lists.h"
#include "tests/support/item_support.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <utility>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using FuzzSupport::check;
using FuzzSupport::fail;

namespace {

namespace Inventory = Ombrith::Inventory;

constexpr int kList1Entries = 255;
constexpr int kList2Entries = 211;

// The values the random fill asks for, made and recorded here.
class RandomSource {
public:
    void reset(std::uint8_t style, std::uint64_t seed)
    {
        m_style = style % 4;
        m_noise = FuzzSupport::Noise(seed);
        m_given.clear();
    }

    float next()
    {
        constexpr float justBelowOne = 0x1.fffffep-1f;
        float r = 0;
        switch (m_style) {
        case 0:
            r = static_cast<float>(m_noise.next() >> 40) * 0x1p-24f;
            break;
        case 1:
            r = 0;
            break;
        case 2:
            r = justBelowOne;
            break;
        default: {
            // A step between two codes of either list, or just below it.
            const std::uint64_t n = m_noise.next();
            const float last = (n & 1U) ? 254.0f : 209.0f;
            const auto step = static_cast<float>((n >> 8) % 255);
            r = std::fmin(step / last, justBelowOne);
            if (n & 2U)
                r = std::nextafter(r, 0.0f);
            break;
        }
        }
        m_given.push_back(r);
        return r;
    }

    const std::vector<float> &given() const { return m_given; }

private:
    int m_style = 0;
    FuzzSupport::Noise m_noise {0};
    std::vector<float> m_given;
};

RandomSource g_random;

int codeOfLine(const QString &line)
{
    bool ok = false;
    const int code = line.section(u'-', 0, 0).toInt(&ok);
    return ok ? code : -1;
}

unsigned byteAt(const QByteArray &image, qsizetype offset)
{
    return static_cast<unsigned char>(image[offset]);
}

qsizetype codeAt(int slot)
{
    return Inventory::kSlotTableOffset + 2 * slot;
}

QString slotText(const QByteArray &image, int slot)
{
    return QStringLiteral("slot %1 = %2/%3")
        .arg(slot)
        .arg(byteAt(image, codeAt(slot)))
        .arg(byteAt(image, codeAt(slot) + 1));
}

class InventoryHarness {
public:
    InventoryHarness()
    {
        check(m_dir.isValid(), "the harness could not make its scratch folder");
        m_path = m_dir.filePath(QStringLiteral("state.zs1"));

        // The boxes offer the lists' lines; each line starts with its code.
        const QStringList &list1 = Inventory::itemLines(Inventory::ItemList::List1);
        const QStringList &list2 = Inventory::itemLines(Inventory::ItemList::List2);
        check(list1.size() == kList1Entries && list2.size() == kList2Entries,
            "the item lists do not have 255 and 211 lines");
        for (int i = 0; i < kList1Entries; ++i)
            check(codeOfLine(list1[i]) == i + 1, "a List #1 line has another code", list1[i]);
        for (int i = 0; i < kList2Entries; ++i)
            check(codeOfLine(list2[i]) == i, "a List #2 line has another code", list2[i]);

        Inventory::setUniformDraw([] { return g_random.next(); });
    }

    void run(const std::uint8_t *data, std::size_t size)
    {
        FuzzSupport::ByteReader in(data, size);
        const std::uint8_t flags = in.byte();
        Inventory::InventoryRequest request = makeRequest(flags, in);
        const std::uint8_t style = in.byte();
        const auto seed = in.number(2);
        if ((flags >> 4) == 1 && FuzzSupport::boundSeedsRun()) {
            runAtTheBound(request, style, seed, in);
            return;
        }
        const QByteArray image = buildImage(in);

        // A short file and one the format layer refuses are refused alike.
        if (image.size() < Inventory::kSlotTableEnd
            || !FuzzSupport::formatRefusal(image).isEmpty()) {
            runShort(image, request);
            return;
        }

        g_random.reset(style, seed);
        QByteArray applied = image;
        Inventory::applyInventory(applied, request);
        checkResult(image, applied, request, g_random.given());

        if (flags & 8U) {
            FuzzSupport::writeFileOrDie(m_path, image);
            const ino_t inode = inodeOf(m_path);
            g_random.reset(style, seed); // the same values as in memory
            const TestSupport::FileResult outcome = TestSupport::writeInventory(m_path, request);
            check(outcome.ok() && outcome.error.isEmpty(), "a full-size file was not saved",
                outcome.error);
            const QByteArray written = FuzzSupport::readFileOrDie(m_path);
            const qsizetype diff = FuzzSupport::firstDifference(written, applied);
            check(diff < 0, "the file and the in-memory image differ",
                QStringLiteral("first at offset %1").arg(diff));
            if (applied == image) {
                check(inodeOf(m_path) == inode, "a save that changed nothing replaced the file");
            }
        }
    }

private:
    static Inventory::InventoryRequest makeRequest(std::uint8_t flags, FuzzSupport::ByteReader &in)
    {
        Inventory::InventoryRequest request;
        request.useFirst16 = flags & 1U;
        static constexpr std::array<Inventory::FillMode, 4> kModes = {Inventory::FillMode::None,
            Inventory::FillMode::Combo1, Inventory::FillMode::Combo2, Inventory::FillMode::Random};
        request.mode = kModes[(flags >> 1) & 3U];

        for (int k = 0; k < Inventory::kBoxCount; ++k) {
            const bool list1 = k < Inventory::kFirstList2Box;
            const std::uint8_t b = in.byte();
            const int index = list1 ? b - 1 : b % (kList2Entries + 1) - 1;
            Inventory::BoxChoice &box = request.boxes[static_cast<std::size_t>(k)];
            box.index = index;
            if (index >= 0) {
                box.text = Inventory::itemLines(
                    list1 ? Inventory::ItemList::List1 : Inventory::ItemList::List2)[index];
            }
        }
        request.combo1Option = in.byte() % 12 - 1;
        request.combo2Option = in.byte() % 8 - 1;
        request.randomOption = in.byte() % 3 - 1;
        return request;
    }

    static QByteArray buildImage(FuzzSupport::ByteReader &in)
    {
        const int kind = in.byte() % 4;
        if (kind == 0)
            return in.bytes(static_cast<std::size_t>(FuzzSupport::kMaxImageSize));

        const auto sizeBits = static_cast<qsizetype>(in.number(3));
        qsizetype size = 0;
        if (kind == 1)
            size = Inventory::kSlotTableEnd - 64 + sizeBits % 129;
        else if (kind == 2)
            size = sizeBits % (FuzzSupport::kMaxImageSize + 1);
        else
            size = Inventory::kSlotTableEnd + sizeBits % 4096;
        const std::uint8_t pattern = in.byte();
        QByteArray image = FuzzSupport::baseImage(size, pattern, in.number(2));
        while (!in.atEnd() && size > 0) {
            const auto at = static_cast<qsizetype>(in.number(3)) % size;
            QByteArray bytes = in.bytes(in.byte());
            bytes.truncate(size - at);
            image.replace(at, bytes.size(), bytes);
        }
        return image;
    }

    static struct stat statOf(const QString &path)
    {
        struct stat info { };
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            fail("the harness could not look at its scratch file", path);
        return info;
    }

    static ino_t inodeOf(const QString &path) { return statOf(path).st_ino; }

    // A file of zeros one byte below, at or above the size bound, with the input's
    // patches written into it; the rest takes no room on the disk.
    struct SparseFile {
        qint64 size = 0;
        std::vector<std::pair<qint64, QByteArray>> patches; // in the order written
    };

    SparseFile makeSparseFile(FuzzSupport::ByteReader &in) const
    {
        SparseFile made;
        made.size = Common::kLargestStateSize - 1 + in.byte() % 3;
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(made.size))
            fail("the harness could not make its sparse file", m_path);
        while (!in.atEnd()) {
            const auto at
                = static_cast<qint64>(in.number(3) % static_cast<std::uint64_t>(made.size));
            QByteArray bytes = in.bytes(in.byte());
            bytes.truncate(static_cast<qsizetype>(made.size - at));
            if (!file.seek(at) || file.write(bytes) != bytes.size())
                fail("the harness could not patch its sparse file", m_path);
            made.patches.emplace_back(at, std::move(bytes));
        }
        return made;
    }

    // Files this large are costly to copy: the image is built once, the request is
    // checked on a copy of its first bytes only (it writes nothing past the slot table),
    // and the file is compared with the image once.
    void runAtTheBound(const Inventory::InventoryRequest &request, std::uint8_t style,
        std::uint64_t seed, FuzzSupport::ByteReader &in)
    {
        const SparseFile made = makeSparseFile(in);
        const struct stat before = statOf(m_path);
        g_random.reset(style, seed);

        if (made.size > Common::kLargestStateSize) {
            const TestSupport::FileResult outcome = TestSupport::writeInventory(m_path, request);
            check(!outcome.ok() && outcome.error.contains(QStringLiteral("too large")),
                "a file above the size bound was not refused with the size message", outcome.error);
            check(g_random.given().empty(), "a refused save drew random values");
            // Unchanged blocks, size and date: nothing was written anywhere in it.
            const struct stat after = statOf(m_path);
            check(after.st_ino == before.st_ino && after.st_size == before.st_size
                    && after.st_blocks == before.st_blocks
                    && after.st_mtim.tv_sec == before.st_mtim.tv_sec
                    && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec,
                "a refused save touched the file");
            QFile file(m_path);
            check(file.open(QIODevice::ReadOnly), "the harness could not read its sparse file");
            for (std::size_t k = 0; k < made.patches.size(); ++k) {
                const auto &[at, bytes] = made.patches[k];
                // A later patch may overlap; only the last one over a byte counts.
                bool overlapped = false;
                for (std::size_t later = k + 1; later < made.patches.size(); ++later) {
                    const auto &[laterAt, laterBytes] = made.patches[later];
                    overlapped = overlapped
                        || (laterAt < at + bytes.size() && at < laterAt + laterBytes.size());
                }
                if (!overlapped) {
                    check(file.seek(at) && file.read(bytes.size()) == bytes,
                        "a refused save changed the file", QString::number(at));
                }
            }
            return;
        }

        QByteArray image(static_cast<qsizetype>(made.size), '\0');
        for (const auto &[at, bytes] : made.patches)
            image.replace(static_cast<qsizetype>(at), bytes.size(), bytes);
        if (!FuzzSupport::formatRefusal(image).isEmpty()) {
            const TestSupport::FileResult refused = TestSupport::writeInventory(m_path, request);
            check(!refused.ok() && !refused.error.isEmpty(),
                "a file the format layer refuses was not refused with a message");
            return;
        }
        const QByteArray head = image.left(Inventory::kSlotTableEnd + 64);
        QByteArray headApplied = head;
        Inventory::applyInventory(headApplied, request);
        checkResult(head, headApplied, request, g_random.given());

        g_random.reset(style, seed); // the same values through the file
        const TestSupport::FileResult outcome = TestSupport::writeInventory(m_path, request);
        check(outcome.ok() && outcome.error.isEmpty(), "a file within the size bound was not saved",
            outcome.error);
        if (headApplied == head) {
            check(
                inodeOf(m_path) == before.st_ino, "a save that changed nothing replaced the file");
        }
        constexpr qsizetype tableLength = Inventory::kSlotTableEnd - Inventory::kSlotTableOffset;
        image.replace(Inventory::kSlotTableOffset, tableLength,
            headApplied.mid(Inventory::kSlotTableOffset, tableLength));
        const qsizetype diff
            = FuzzSupport::firstDifference(FuzzSupport::readFileOrDie(m_path), image);
        check(diff < 0, "the file at the size bound and the saved image differ",
            QStringLiteral("first at offset %1").arg(diff));
    }

    void runShort(const QByteArray &image, const Inventory::InventoryRequest &request)
    {
        FuzzSupport::writeFileOrDie(m_path, image);
        const TestSupport::FileResult outcome = TestSupport::writeInventory(m_path, request);
        check(!outcome.ok() && !outcome.error.isEmpty(),
            "a short or foreign file was not refused with a message",
            QString::number(image.size()));
        check(FuzzSupport::readFileOrDie(m_path) == image, "a refused save changed the file");
    }

    // The table the request must leave, slot by slot, and which slots it
    // wrote; the random fill is checked against the values it was given.
    static void checkResult(const QByteArray &image, const QByteArray &applied,
        const Inventory::InventoryRequest &request, const std::vector<float> &given)
    {
        check(applied.size() == image.size(), "the save changed the image's length");
        const auto outside = [](const QByteArray &b) {
            return b.left(Inventory::kSlotTableOffset) + b.mid(Inventory::kSlotTableEnd);
        };
        const qsizetype diff = FuzzSupport::firstDifference(outside(image), outside(applied));
        if (diff >= 0) {
            const qsizetype offset
                = diff < Inventory::kSlotTableOffset ? diff : diff + 2 * Inventory::kSlotCount;
            fail("the save changed a byte outside the slot table",
                QStringLiteral("offset %1: %2 -> %3")
                    .arg(offset)
                    .arg(byteAt(image, offset))
                    .arg(byteAt(applied, offset)));
        }

        QByteArray expected = image; // only the table part is compared below
        std::array<bool, Inventory::kSlotCount> written {};
        const auto put = [&](int slot, int code, int list) {
            expected[codeAt(slot)] = static_cast<char>(code);
            expected[codeAt(slot) + 1] = static_cast<char>(list);
            written[static_cast<std::size_t>(slot)] = true;
        };

        if (request.useFirst16) {
            for (int k = 0; k < Inventory::kBoxCount; ++k) {
                const Inventory::BoxChoice &box = request.boxes[static_cast<std::size_t>(k)];
                if (box.index < 0)
                    put(k, 0, 0);
                else
                    put(k, codeOfLine(box.text),
                        k < Inventory::kFirstList2Box ? Inventory::kList1Byte
                                                      : Inventory::kList2Byte);
            }
        }

        const auto clear = [&] {
            for (int slot = 0; slot < Inventory::kSlotCount; ++slot)
                put(slot, 0, 0);
        };
        const auto combination = [&](const auto &categories, int option, int list) {
            clear();
            if (option < 0 || option >= static_cast<int>(categories.size()))
                return;
            const Inventory::Category &category = categories[static_cast<std::size_t>(option)];
            for (int code = category.first, slot = 0;
                 code <= category.last && slot < Inventory::kSlotCount; ++code, ++slot)
                put(slot, code, list);
        };

        bool random = false;
        switch (request.mode) {
        case Inventory::FillMode::Combo1:
            if (!request.useFirst16)
                combination(
                    Inventory::kList1Categories, request.combo1Option, Inventory::kList1Byte);
            break;
        case Inventory::FillMode::Combo2:
            if (!request.useFirst16)
                combination(
                    Inventory::kList2Categories, request.combo2Option, Inventory::kList2Byte);
            break;
        case Inventory::FillMode::Random:
            clear();
            random = request.randomOption == 0 || request.randomOption == 1;
            break;
        case Inventory::FillMode::None:
            break;
        }

        if (random) {
            const bool list1 = request.randomOption == 0;
            const int last = list1 ? Inventory::kRandomLastCode1 : Inventory::kRandomLastCode2;
            check(given.size() == Inventory::kSlotCount,
                "the random fill did not take one value a slot", QString::number(given.size()));
            for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
                const int code = static_cast<int>(byteAt(applied, codeAt(slot)));
                const double r = given[static_cast<std::size_t>(slot)];
                const QString detail
                    = slotText(applied, slot) + QStringLiteral(" from %1").arg(r, 0, 'g', 9);
                check(code >= 1 && code <= last, "a random code is out of its range", detail);
                // Equal spans of [0, 1) to each code, up to float rounding at the steps.
                const double ideal = 1 + std::floor(r * last);
                check(std::fabs(code - ideal) <= 1, "a random code does not follow its value",
                    detail);
                put(slot, code, list1 ? Inventory::kList1Byte : Inventory::kList2Byte);
            }
        } else {
            check(given.empty(), "values were drawn without a random fill");
        }

        for (int slot = 0; slot < Inventory::kSlotCount; ++slot) {
            const qsizetype at = codeAt(slot);
            if (applied[at] != expected[at] || applied[at + 1] != expected[at + 1]) {
                fail(written[static_cast<std::size_t>(slot)]
                        ? "a slot does not hold what the request writes there"
                        : "a slot the request does not write changed",
                    slotText(applied, slot)
                        + QStringLiteral(", expected %1/%2 (first-16 %3, mode %4)")
                              .arg(byteAt(expected, at))
                              .arg(byteAt(expected, at + 1))
                              .arg(request.useFirst16)
                              .arg(static_cast<int>(request.mode)));
            }
            if (!written[static_cast<std::size_t>(slot)])
                continue;
            const unsigned code = byteAt(applied, at);
            const unsigned list = byteAt(applied, at + 1);
            const bool form = (code == 0 && list == 0)
                || (list == Inventory::kList1Byte && code >= 1 && code <= 255)
                || (list == Inventory::kList2Byte && code <= 210);
            check(form, "a written slot has none of the three written forms",
                slotText(applied, slot));
        }
    }

    QTemporaryDir m_dir {FuzzSupport::scratchFolderTemplate()};
    QString m_path;
};

} // namespace

TARNVEIL_FUZZ_HARNESS(QCoreApplication, InventoryHarness)
