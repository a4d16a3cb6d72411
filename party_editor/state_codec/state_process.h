#pragma once

#include "field_table.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Load and save of a saved state, walking the field table. The window is
// seen only through StateView, so all of this runs without any widget.
namespace Vessivar::Process {

// What load and save see of the window: a text per field (the class lists by
// their current text), a selection per class list, a check per written range.
class StateView {
public:
    virtual ~StateView() = default;
    virtual void setFieldText(const Field &field, const QString &text) = 0;
    virtual void setClassIndex(const Field &field, int index) = 0;
    virtual QString fieldText(const Field &field) const = 0;
    virtual bool isRangeChecked(const WrittenRange &range) const = 0;
};

// The text a box shows for a field (not used for Class fields).
QString decodeFieldText(const QByteArray &image, const Field &field);

// The class-list entry for a Class field, -1 for none.
int decodeClassIndex(const QByteArray &image, const Field &field);

// Patches the field's bytes from the text its control holds. Returns an error
// naming the field ("Level, Corwyn: −3 is not between 0 and 255"), the image
// then unchanged.
[[nodiscard]] QString encodeField(QByteArray &image, const Field &field, const QString &text);

// Why a save would refuse the text for the field, in the save's own words
// ("INT (right), Ilsabet: 100000 is not between −256 and 65535."), or an
// empty text when it would write it.
[[nodiscard]] QString refusalOf(const Field &field, const QString &text);

// Puts every field of the image into the view, in load order.
void showImage(const QByteArray &image, StateView &view);

// Patches every written field and every checked range from the view.
// Stops at the first value that does not fit and returns its error; the
// image may then be partly patched and must not be written.
[[nodiscard]] QString patchImage(QByteArray &image, const StateView &view);

// Reads the file once and shows it. A file that is no regular file, is shorter
// than minimumStateSize() or longer than maximumStateSize, or is a Zstandard
// archive is refused. On an error nothing in the view changes.
[[nodiscard]] QString LoadState(const QString &path, StateView &view);

// Called by a save with the bytes the file held, once every check has passed
// and just before the file is replaced; false stops the save there.
using BeforeWrite = std::function<bool(const QByteArray &original)>;

// Reads the file once, patches it from the view, writes it back in one
// atomic step and shows what it now holds. On an error the file and the view
// keep what they had. An empty path does nothing; so does a save that
// beforeWrite stops, without an error, as the caller chose it.
[[nodiscard]] QString SaveState(
    const QString &path, StateView &view, const BeforeWrite &beforeWrite = {});

} // namespace Vessivar::Process
