// Load and save of the party editor through the real window, on file images of
// any length and content.
//
// Input layout:
//   byte 0   the check boxes: bit 0 chkWarp, bit k (1..7) chkSpells_(k-1)
//   byte 1   how the image is made: 255 as 4 below when the bound seeds are
//            run (FuzzSupport::boundSeedsRun), any other value by its value
//            modulo 4:
//            0  the rest of the input is the image, as it stands
//            1  a size near the smallest a state may have, 2 any size up to
//               512 KiB, 3 a full-size state: then 3 bytes of size, a base pattern
//               byte and 2 seed bytes (see FuzzSupport::baseImage), then patches
//               to the end of the input: a byte s < 202 followed by the bytes
//               of field s, or any other s followed by a 3-byte offset, a length
//               byte and that many bytes.
//            4  a file at the largest size a state may have: a byte picks one
//               byte below it, the size itself or one byte above it; the rest
//               makes a full-size state as for 3, which the file begins with,
//               zeros (a sparse file) filling it to its size.
//
// What must hold:
//  - a file shorter than the smallest state, or one whose first bytes make it
//    another emulator's state or a damaged one, is refused with a message by both
//    load and save, keeps its bytes, and the window keeps what it showed;
//  - otherwise the load shows every number as the file holds it, a clamped box
//    at most its limit and never below 0, a class list at its entry or none;
//  - the save then succeeds, and the file holds exactly what a save must write:
//    every field from what the load showed, the checked ranges, every other
//    byte as it was (this model is computed here from the bytes alone);
//  - the window then shows the saved file, and a second save of it gives
//    the identical file;
//  - a file at or below the largest size loads and saves as any other; a file
//    one byte above it is refused by load and save with a message that says it
//    is too large, and neither the file nor the window changes.

#include "fuzz/fuzz_support.h"
#include "party_editor/state_codec/field_table.h"
#include "party_editor/window/party_window.h"

#include "common/test_support/state_test_support.h"
#include "common/widgets/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using FuzzSupport::check;
using FuzzSupport::fail;

namespace {

using Vessivar::PartyWindow;
using WindowSaveOutcome = Common::EditorWindow::WindowSaveOutcome;
namespace MessageBox = Common::MessageBox;
namespace Codec = Vessivar::Codec;

// The clamped boxes and their limits, as the window's change handlers hold them.
const QHash<QString, std::int64_t> &clampLimits()
{
    static const QHash<QString, std::int64_t> limits = {
        {QStringLiteral("txtExp"), 9999999},
        {QStringLiteral("txtHPL"), 999},
        {QStringLiteral("txtHPR"), 999},
        {QStringLiteral("txtMPL"), 999},
        {QStringLiteral("txtMPR"), 999},
        {QStringLiteral("txtNext"), 999999999},
        {QStringLiteral("txtATPL"), 999},
        {QStringLiteral("txtATPR"), 999},
        {QStringLiteral("txtDFPL"), 999},
        {QStringLiteral("txtDFPR"), 999},
        {QStringLiteral("txtSTRL"), 999},
        {QStringLiteral("txtSTRR"), 999},
        {QStringLiteral("txtAGLL"), 999},
        {QStringLiteral("txtAGLR"), 999},
        {QStringLiteral("txtGUTL"), 999},
        {QStringLiteral("txtGUTR"), 999},
        {QStringLiteral("txtIP"), 255},
        {QStringLiteral("txtCLevel"), 99},
        {QStringLiteral("txtCExp"), 9999999},
        {QStringLiteral("txtCCLevel"), 99},
        {QStringLiteral("txtCCHP"), 999},
        {QStringLiteral("txtCCExp"), 9999999},
        {QStringLiteral("txtATP"), 999},
        {QStringLiteral("txtDFP"), 999},
        {QStringLiteral("txtSTR"), 999},
        {QStringLiteral("txtAGL"), 999},
        {QStringLiteral("txtGUT"), 999},
        {QStringLiteral("txtGP"), 9999999},
        {QStringLiteral("txtCoins"), 9999999},
    };
    return limits;
}

// The check boxes in the order of the mask bits.
const std::array<QString, 8> &checkBoxNames()
{
    static const std::array<QString, 8> names = {QStringLiteral("chkWarp"),
        QStringLiteral("chkSpells_0"), QStringLiteral("chkSpells_1"), QStringLiteral("chkSpells_2"),
        QStringLiteral("chkSpells_3"), QStringLiteral("chkSpells_4"), QStringLiteral("chkSpells_5"),
        QStringLiteral("chkSpells_6")};
    return names;
}

unsigned byteAt(const QByteArray &image, qsizetype offset)
{
    return static_cast<unsigned char>(image[offset]);
}

// The number a numeric field holds, read straight from its bytes.
std::int64_t storedNumber(const QByteArray &image, const Codec::Field &field)
{
    const qsizetype at = field.offset;
    switch (field.encoding) {
    case Codec::Encoding::U8:
    case Codec::Encoding::Class:
        return byteAt(image, at);
    case Codec::Encoding::U16:
        return byteAt(image, at) | byteAt(image, at + 1) << 8;
    case Codec::Encoding::U24:
        return byteAt(image, at) | byteAt(image, at + 1) << 8 | byteAt(image, at + 2) << 16;
    case Codec::Encoding::S32: {
        const std::uint32_t raw = byteAt(image, at) | byteAt(image, at + 1) << 8
            | byteAt(image, at + 2) << 16 | static_cast<std::uint32_t>(byteAt(image, at + 3)) << 24;
        return static_cast<std::int32_t>(raw);
    }
    case Codec::Encoding::Text5:
        break;
    }
    return 0;
}

// What a box shows for a stored number: a clamped box holds it between 0 and
// its limit, any other box shows it as it is.
std::int64_t shownNumber(const Codec::Field &field, std::int64_t stored)
{
    const auto limit = clampLimits().constFind(field.control);
    if (limit == clampLimits().cend())
        return stored;
    if (stored > *limit)
        return *limit;
    return stored <= 0 ? 0 : stored;
}

// The class-list entry of a stored class byte, -1 for none.
int classEntry(unsigned value)
{
    if (value <= 5)
        return static_cast<int>(value);
    return value == 12 ? 6 : -1;
}

// A name byte as a capsule monster name stores it: its capital where
// Windows-1252 has one, else the byte itself.
char capitalByte(unsigned b)
{
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: // s caron
        return static_cast<char>(0x8A);
    case 0x9C: // oe
        return static_cast<char>(0x8C);
    case 0x9E: // z caron
        return static_cast<char>(0x8E);
    case 0xFF: // y diaeresis
        return static_cast<char>(0x9F);
    default:
        return static_cast<char>(b);
    }
}

void putLittleEndian(char *bytes, qsizetype at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

class PartyStateHarness {
public:
    PartyStateHarness()
    {
        check(m_dir.isValid(), "the harness could not make its scratch folder");
        m_path = m_dir.filePath(QStringLiteral("state.zs1"));
        MessageBox::setTestMode(true);
        m_window = std::make_unique<PartyWindow>();
        m_minimum = Codec::minimumStateSize();
        check(m_minimum == 130514, "the smallest state is not 130514 bytes",
            QString::number(m_minimum));

        for (std::size_t k = 0; k < m_checkBoxes.size(); ++k) {
            m_checkBoxes[k] = m_window->control<QAbstractButton>(checkBoxNames()[k]);
            check(m_checkBoxes[k] != nullptr, "a check box is missing", checkBoxNames()[k]);
        }
        for (const Codec::WrittenRange &range : Codec::writtenRanges()) {
            qsizetype bit = -1;
            for (std::size_t k = 0; k < checkBoxNames().size(); ++k) {
                if (checkBoxNames()[k] == range.objectName())
                    bit = static_cast<qsizetype>(k);
            }
            check(bit >= 0, "a written range has no check box", range.objectName());
            m_rangeBits.push_back(static_cast<int>(bit));
        }

        // Every field's control, and every clamped box among them.
        QHash<QString, int> clampedSeen;
        for (const Codec::Field &field : Codec::stateFields()) {
            QWidget *widget = m_window->control(field.objectName());
            check(widget != nullptr, "a field has no control", field.objectName());
            if (field.encoding == Codec::Encoding::Class) {
                auto *list = qobject_cast<QComboBox *>(widget);
                check(list != nullptr, "a class field is no list", field.objectName());
                m_lists.push_back(list);
                m_boxes.push_back(nullptr);
            } else {
                auto *box = qobject_cast<QLineEdit *>(widget);
                check(box != nullptr, "a field is no text box", field.objectName());
                m_boxes.push_back(box);
                // Each box is clamped to the limit of its row in the field table.
                const std::int64_t windowLimit = field.box.clampLimit;
                check(windowLimit == clampLimits().value(field.control, -1),
                    "a box's clamp limit in the window differs from the model", field.objectName());
                m_lists.push_back(nullptr);
            }
            if (clampLimits().contains(field.control))
                ++clampedSeen[field.control];
        }
        check(
            clampedSeen.size() == clampLimits().size(), "a clamped box is not in the field table");
    }

    void run(const std::uint8_t *data, std::size_t size)
    {
        FuzzSupport::ByteReader in(data, size);
        const std::uint8_t checks = in.byte();
        const std::uint8_t how = in.byte();
        const int kind = how == 255 && FuzzSupport::boundSeedsRun() ? 4 : how % 4;

        for (std::size_t k = 0; k < m_checkBoxes.size(); ++k)
            m_checkBoxes[k]->setChecked((checks >> k) & 1U);

        if (kind == 4) {
            runAtTheBound(in, checks);
            return;
        }
        const QByteArray image = buildImage(in, kind);
        FuzzSupport::writeFileOrDie(m_path, image);
        // A short file and one the format layer refuses are refused alike.
        if (image.size() < m_minimum || !FuzzSupport::formatRefusal(image).isEmpty())
            runShort(image);
        else
            runFull(image, checks);
    }

private:
    QByteArray buildImage(FuzzSupport::ByteReader &in, int kind) const
    {
        if (kind == 0)
            return in.bytes(static_cast<std::size_t>(FuzzSupport::kMaxImageSize));

        const auto sizeBits = static_cast<qsizetype>(in.number(3));
        qsizetype imageSize = 0;
        if (kind == 1)
            imageSize = m_minimum - 256 + sizeBits % 513;
        else if (kind == 2)
            imageSize = sizeBits % (FuzzSupport::kMaxImageSize + 1);
        else
            imageSize = m_minimum + sizeBits % 16;
        const std::uint8_t pattern = in.byte();
        QByteArray image = FuzzSupport::baseImage(imageSize, pattern, in.number(2));

        const auto &fields = Codec::stateFields();
        while (!in.atEnd()) {
            const std::uint8_t selector = in.byte();
            if (selector < fields.size()) {
                const Codec::Field &field = fields[selector];
                const QByteArray bytes = in.bytes(static_cast<std::size_t>(field.width));
                const qsizetype at = field.offset;
                if (at + bytes.size() <= image.size())
                    image.replace(at, bytes.size(), bytes);
            } else if (imageSize > 0) {
                const auto at = static_cast<qsizetype>(in.number(3)) % imageSize;
                QByteArray bytes = in.bytes(in.byte());
                bytes.truncate(imageSize - at);
                image.replace(at, bytes.size(), bytes);
            }
        }
        return image;
    }

    // A file of the largest size a state may have, one byte less or one more,
    // made cheaply: the state's bytes, then a hole of zeros.
    void runAtTheBound(FuzzSupport::ByteReader &in, std::uint8_t checks)
    {
        const qint64 fileSize = Common::kLargestStateSize - 1 + in.byte() % 3;
        const QByteArray start = buildImage(in, 3);
        FuzzSupport::writeFileOrDie(m_path, start);
        check(QFile::resize(m_path, fileSize), "the harness could not grow its scratch file");

        if (fileSize <= Common::kLargestStateSize) {
            const QByteArray image
                = start + QByteArray(static_cast<qsizetype>(fileSize) - start.size(), '\0');
            if (FuzzSupport::formatRefusal(image).isEmpty())
                runLargest(image, checks);
            else
                runShort(image);
        } else {
            runTooLarge(start, fileSize);
        }
    }

    // A file of the largest size loads and saves: one round, to keep it quick.
    void runLargest(const QByteArray &image, std::uint8_t checks)
    {
        MessageBox::forgetShown();
        check(m_window->loadFile(m_path), "a file at the size bound did not load",
            MessageBox::lastShown().text);
        checkShown(image, "after loading a file at the size bound");
        check(m_window->saveTo(m_path) == Common::EditorWindow::WindowSaveOutcome::Saved,
            "a file at the size bound could not be saved", MessageBox::lastShown().text);
        check(MessageBox::shownCount() == 0, "a file at the size bound gave a message");
        compareWithModel(image, FuzzSupport::readFileOrDie(m_path), checks);
    }

    // One byte more and the file is refused before it is read.
    void runTooLarge(const QByteArray &start, qint64 fileSize)
    {
        const QStringList before = snapshot();
        const qint64 modified = TestSupport::modificationTime(m_path);
        const auto unchanged = [&] {
            QFile file(m_path);
            return file.open(QIODevice::ReadOnly) && file.size() == fileSize
                && file.read(start.size() + 4096) == start + QByteArray(4096, '\0')
                && TestSupport::modificationTime(m_path) == modified;
        };
        const auto refusedForItsSize = [](const char *command) {
            const QString text = MessageBox::lastShown().text;
            check(MessageBox::shownCount() == 1 && text.contains(QStringLiteral("too large")),
                command, text);
        };

        MessageBox::forgetShown();
        check(!m_window->loadFile(m_path), "a file above the size bound loaded");
        refusedForItsSize("a load above the size bound was not refused for its size");
        check(snapshot() == before, "a load refused for its size changed the window");
        check(unchanged(), "a load refused for its size changed the file");

        MessageBox::forgetShown();
        check(m_window->saveTo(m_path) != Common::EditorWindow::WindowSaveOutcome::Saved,
            "a file above the size bound was saved");
        refusedForItsSize("a save above the size bound was not refused for its size");
        check(snapshot() == before, "a save refused for its size changed the window");
        check(unchanged(), "a save refused for its size changed the file");
    }

    // Every field's text (the lists by entry) and every check box, as shown.
    QStringList snapshot() const
    {
        QStringList shown;
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            shown << (m_boxes[i] ? m_boxes[i]->text()
                                 : QString::number(m_lists[i]->currentIndex()));
        }
        for (const QAbstractButton *box : m_checkBoxes)
            shown << QString::number(box->isChecked());
        return shown;
    }

    void runShort(const QByteArray &image)
    {
        const QStringList before = snapshot();
        MessageBox::forgetShown();
        check(!m_window->loadFile(m_path), "a short file loaded", QString::number(image.size()));
        check(MessageBox::shownCount() == 1 && !MessageBox::lastShown().text.isEmpty(),
            "a short file was refused without a message");
        check(snapshot() == before, "a refused load changed the window");

        MessageBox::forgetShown();
        check(m_window->saveTo(m_path) != Common::EditorWindow::WindowSaveOutcome::Saved,
            "a short file was saved");
        check(MessageBox::shownCount() == 1 && !MessageBox::lastShown().text.isEmpty(),
            "a short file's save was refused without a message");
        check(FuzzSupport::readFileOrDie(m_path) == image, "a refused save changed the file");
        check(snapshot() == before, "a refused save changed the window");
    }

    void runFull(const QByteArray &image, std::uint8_t checks)
    {
        MessageBox::forgetShown();
        check(m_window->loadFile(m_path), "a full-size file did not load",
            MessageBox::lastShown().text);
        check(MessageBox::shownCount() == 0, "a load that succeeded gave a message");
        checkShown(image, "after the load");

        check(m_window->saveTo(m_path) == Common::EditorWindow::WindowSaveOutcome::Saved,
            "what a load showed could not be saved", MessageBox::lastShown().text);
        check(MessageBox::shownCount() == 0, "a save that succeeded gave a message");
        const QByteArray saved = FuzzSupport::readFileOrDie(m_path);
        compareWithModel(image, saved, checks);
        checkShown(saved, "after the save");

        // What the window shows now is the saved file (checked above, as a load
        // of it would show it): saved again, it must not drift.
        const WindowSaveOutcome second = m_window->saveTo(m_path);
        check(second == WindowSaveOutcome::Saved, "a saved file could not be saved again",
            MessageBox::lastShown().text);
        const QByteArray again = FuzzSupport::readFileOrDie(m_path);
        const qsizetype diff = FuzzSupport::firstDifference(saved, again);
        check(diff < 0, "a second save changed the file",
            QStringLiteral("first difference at offset %1").arg(diff));
        check(MessageBox::shownCount() == 0, "the second save gave a message");
    }

    // What the window must show for the image.
    void checkShown(const QByteArray &image, const char *when) const
    {
        const auto &fields = Codec::stateFields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Codec::Field &field = fields[i];
            const QString where
                = QStringLiteral("%1 %2").arg(field.objectName(), QString::fromLatin1(when));
            if (field.encoding == Codec::Encoding::Class) {
                const int entry = classEntry(byteAt(image, field.offset));
                check(m_lists[i]->currentIndex() == entry, "a class list shows the wrong entry",
                    QStringLiteral("%1: %2 instead of %3")
                        .arg(where)
                        .arg(m_lists[i]->currentIndex())
                        .arg(entry));
                continue;
            }
            const QString text = m_boxes[i]->text();
            if (field.encoding == Codec::Encoding::Text5) {
                check(text.size() == field.width, "a name is not shown with one character a byte",
                    QStringLiteral("%1: \"%2\"").arg(where, text));
                continue;
            }
            const std::int64_t expected = shownNumber(field, storedNumber(image, field));
            if (text != QString::number(expected)) {
                fail(clampLimits().contains(field.control)
                        ? "a clamped box does not show its value between 0 and its limit"
                        : "a box does not show the number its field holds",
                    QStringLiteral("%1: \"%2\" instead of %3").arg(where, text).arg(expected));
            }
        }
    }

    // The save, computed from the loaded bytes alone: each field as the box
    // showed it, then the checked ranges; nothing else changes.
    void compareWithModel(const QByteArray &image, const QByteArray &saved, std::uint8_t checks)
    {
        QByteArray model = image;
        char *bytes = model.data(); // one copy, not one a byte
        for (const Codec::Field &field : Codec::stateFields()) {
            const qsizetype at = field.offset;
            switch (field.encoding) {
            case Codec::Encoding::Class: {
                const unsigned value = byteAt(image, at);
                bytes[at] = static_cast<char>(classEntry(value) >= 0 ? value : 0U);
                break;
            }
            case Codec::Encoding::Text5:
                for (qsizetype k = at; k < at + field.width; ++k)
                    bytes[k] = field.upperCase ? capitalByte(byteAt(image, k)) : image[k];
                break;
            default: {
                const std::int64_t value = shownNumber(field, storedNumber(image, field));
                putLittleEndian(bytes, at, static_cast<std::uint64_t>(value), field.width);
                break;
            }
            }
        }
        const auto &ranges = Codec::writtenRanges();
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            if (!((checks >> m_rangeBits[r]) & 1U))
                continue;
            const Codec::WrittenRange &range = ranges[r];
            for (int j = 0; j < range.length; ++j)
                bytes[range.offset + j] = static_cast<char>(range.firstByte + range.step * j);
        }

        check(saved.size() == image.size(), "the save changed the file's length",
            QStringLiteral("%1 -> %2").arg(image.size()).arg(saved.size()));
        const qsizetype diff = FuzzSupport::firstDifference(model, saved);
        if (diff < 0)
            return;
        fail(whatWasWrittenAt(diff, checks),
            QStringLiteral("offset %1 (position %2): was %3, written %4, expected %5")
                .arg(diff)
                .arg(diff + 1)
                .arg(byteAt(image, diff))
                .arg(byteAt(saved, diff))
                .arg(byteAt(model, diff)));
    }

    // What the byte at `offset` belongs to, to name a wrong save.
    const char *whatWasWrittenAt(qsizetype offset, std::uint8_t checks) const
    {
        const auto &ranges = Codec::writtenRanges();
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            if (((checks >> m_rangeBits[r]) & 1U) && offset >= ranges[r].offset
                && offset < ranges[r].offset + ranges[r].length)
                return "the save wrote a checked range wrongly";
        }
        for (const Codec::Field &field : Codec::stateFields()) {
            if (offset >= field.offset && offset < field.offset + field.width)
                return "the save wrote a field other than the window showed it";
        }
        return "the save changed a byte outside every field and checked range";
    }

    QTemporaryDir m_dir {FuzzSupport::scratchFolderTemplate()};
    QString m_path;
    qint64 m_minimum = 0;
    std::unique_ptr<PartyWindow> m_window;
    std::array<QAbstractButton *, 8> m_checkBoxes {};
    std::vector<int> m_rangeBits;     // per written range, its check box's bit
    std::vector<QLineEdit *> m_boxes; // per field, its box (nullptr for a list)
    std::vector<QComboBox *> m_lists; // per field, its list (nullptr for a box)
};

} // namespace

TARNVEIL_FUZZ_HARNESS(QApplication, PartyStateHarness)
