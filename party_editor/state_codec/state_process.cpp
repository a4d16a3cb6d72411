#include "state_process.h"

#include "accepted_range.h"
#include "name_codec.h"
#include "numeric_codecs.h"
#include "text_value.h"

#include "state_file.h"

#include <QtEndian>

namespace Vessivar::Process {
namespace {

unsigned char byteAt(const QByteArray &image, int position)
{
    return static_cast<unsigned char>(image[position - 1]);
}

[[nodiscard]] QString withField(const Field &field, const QString &reason)
{
    return QStringLiteral("%1: %2.").arg(field.displayName(), reason);
}

// A whole number within the field's accepted range from a box value, or an error.
[[nodiscard]] QString checkRange(double value, const Field &field, double *whole)
{
    const AcceptedRange range = *acceptedRange(field);
    *whole = roundHalfToEven(value);
    if (!(*whole >= double(range.lowest) && *whole <= double(range.highest)))
        return notBetween(value, range.lowest, range.highest);
    return {};
}

Common::StateSize stateSize()
{
    return {minimumStateSize(), maximumStateSize};
}

} // namespace

QString decodeFieldText(const QByteArray &image, const Field &field)
{
    const char *bytes = image.constData() + field.position - 1;
    switch (field.encoding) {
    case Encoding::U8:
    case Encoding::Class:
        return QString::number(byteAt(image, field.position));
    case Encoding::U16:
        return QString::number(UnsignedWord(qFromLittleEndian<qint16>(bytes)));
    case Encoding::U24: {
        const auto word = UnsignedWord(qFromLittleEndian<qint16>(bytes));
        return QString::number(JoinTriple(word, byteAt(image, field.position + 2)));
    }
    case Encoding::S32:
        return QString::number(qFromLittleEndian<qint32>(bytes));
    case Encoding::Text5:
        return decodeName(image.mid(field.position - 1, field.width));
    }
    return {};
}

int decodeClassIndex(const QByteArray &image, const Field &field)
{
    return ClassToIndex(byteAt(image, field.position));
}

QString encodeField(QByteArray &image, const Field &field, const QString &text)
{
    const qint64 offset = field.position - 1;
    if (offset + field.width > image.size())
        return withField(field, QStringLiteral("the file is too short to hold it"));

    double whole = 0;
    QString error;
    switch (field.encoding) {
    case Encoding::U8:
        error = checkRange(valueOfText(text), field, &whole);
        if (error.isEmpty())
            image[offset] = static_cast<char>(static_cast<int>(whole));
        break;
    case Encoding::Class:
        // The entries begin with their class value: "12- Lvl 5!" stores 12.
        error = checkRange(valueOfText(text.left(2)), field, &whole);
        if (error.isEmpty())
            image[offset] = static_cast<char>(static_cast<int>(whole));
        break;
    case Encoding::U16:
        error = PutWord(image, field.position, valueOfText(text));
        break;
    case Encoding::U24:
        // The triple writer takes the byte before the field.
        error = PutTriple(image, field.position - 1, valueOfText(text));
        break;
    case Encoding::S32:
        error = checkRange(valueOfText(text), field, &whole);
        if (error.isEmpty()) {
            qToLittleEndian(static_cast<qint32>(whole), image.data() + offset);
        }
        break;
    case Encoding::Text5: {
        const QByteArray name = encodeName(text, field.width, field.upperCase, &error);
        if (error.isEmpty())
            image.replace(offset, field.width, name);
        break;
    }
    }
    return error.isEmpty() ? QString() : withField(field, error);
}

QString refusalOf(const Field &field, const QString &text)
{
    // A number that lies within the field's range is one the save takes: it
    // checks the range before anything else. This answers most calls, one
    // for every box a load fills, without the encoding's text steps.
    if (const std::optional<AcceptedRange> range = acceptedRange(field)) {
        const QString number = field.encoding == Encoding::Class ? text.left(2) : text;
        const double whole = roundHalfToEven(valueOfText(number));
        if (whole >= double(range->lowest) && whole <= double(range->highest))
            return {};
    }
    // The field alone, at the start of an image just its size: only the
    // value can be refused, never the place.
    Field alone = field;
    alone.position = 1;
    QByteArray scratch(field.width, '\0');
    return encodeField(scratch, alone, text);
}

void showImage(const QByteArray &image, StateView &view)
{
    for (const Field &field : stateFields()) {
        if (field.encoding == Encoding::Class)
            view.setClassIndex(field, decodeClassIndex(image, field));
        else
            view.setFieldText(field, decodeFieldText(image, field));
    }
}

QString patchImage(QByteArray &image, const StateView &view)
{
    for (const Field &field : stateFields()) {
        if (!field.written)
            continue;
        if (const QString error = encodeField(image, field, view.fieldText(field));
            !error.isEmpty()) {
            return error;
        }
    }
    for (const WrittenRange &range : writtenRanges()) {
        if (!view.isRangeChecked(range))
            continue;
        if (range.position + range.length - 1 > image.size())
            return QStringLiteral("The file is too short to hold the %1 range.").arg(range.control);
        for (int j = 0; j < range.length; ++j)
            image[range.position - 1 + j] = static_cast<char>(range.firstByte + range.step * j);
    }
    return {};
}

QString LoadState(const QString &path, StateView &view)
{
    if (path.isEmpty())
        return {};
    const Common::StateImage state
        = Common::readStateFile(path, stateSize(), Common::ReadFor::Open);
    if (!state.error.isEmpty())
        return state.error;
    showImage(state.bytes, view);
    return {};
}

QString SaveState(const QString &path, StateView &view, const BeforeWrite &beforeWrite)
{
    if (path.isEmpty())
        return {};
    // Read for a save: a file that could not be replaced is refused before
    // anything is patched.
    Common::StateImage state = Common::readStateFile(path, stateSize(), Common::ReadFor::Save);
    if (!state.error.isEmpty())
        return state.error;
    // The file's bytes as read are kept only for someone who asks for them:
    // the patch then works on a copy.
    QByteArray original;
    if (beforeWrite)
        original = state.fileBytes();
    if (const QString error = patchImage(state.bytes, view); !error.isEmpty())
        return QStringLiteral("Nothing was saved. %1").arg(error);
    if (beforeWrite && !beforeWrite(original))
        return {};
    if (const QString error = Common::writeState(path, state); !error.isEmpty())
        return error;
    // The image is now exactly what the file holds: show it without reading again.
    showImage(state.bytes, view);
    return {};
}

} // namespace Vessivar::Process
