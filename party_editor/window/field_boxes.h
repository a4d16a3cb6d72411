#pragma once

#include "party_editor/state_codec/field_codec.h"

#include <QString>

#include <functional>
#include <utility>

#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace Common {
class UnsavedEdits;
}

namespace Vessivar {

// Holds a numeric box between 0 and its limit (Codec::clampedText). Sets the
// box's text only when the clamp changes it, once, which raises the box's
// change notification again, nested, before this returns.
void ClampText(QLineEdit &box, int limit);

// The tool tip of a field's box: the field, its owner and what a save takes,
// "H. Points (left), Corwyn: 0 to 999". A clamped box gives its clamp's range,
// as the clamp keeps the box within it.
[[nodiscard]] QString rangeTip(const Codec::Field &field);

// Whether the box is marked as holding a text a save would refuse.
[[nodiscard]] bool isMarked(const QWidget &box);

// The window's boxes as load and save see them: one typed widget for every
// row of the field table and one check button for every written range, set
// and read directly by the row. A box is made with its panel, so a row's box
// is null until then.
class FieldBoxes : public Codec::StateView {
public:
    FieldBoxes();

    // Makes the boxes of every field on that panel (`index`: the member or
    // the monster it shows, -1 for the others), each where its row places it,
    // in reading order. A list box with Class fields, a line box otherwise.
    void makeBoxes(QWidget *panel, Codec::Panel kind, int index, Common::UnsavedEdits &edits);

    // The check button that writes the ranges of its name when checked.
    void addRangeButton(QAbstractButton *button);

    // What makes every box still to be made: the window's builder of its
    // empty panels, run before a load or a save.
    void setMakeAllBoxes(std::function<void()> makeAll) { m_makeAll = std::move(makeAll); }

    // Open and Save of a state file into and from these boxes.
    Common::FileResult load(const QString &path);
    Common::FileResult save(const QString &path, const Common::BeforeWrite &beforeWrite);

    void setFieldText(const Codec::Field &field, const QString &text) override;
    void setClassIndex(const Codec::Field &field, int index) override;
    QString fieldText(const Codec::Field &field) const override;
    bool isRangeChecked(const Codec::WrittenRange &range) const override;

private:
    static std::size_t rowOf(const Codec::Field &field);
    QLineEdit *makeLineBox(QWidget *panel, const Codec::Field &field);
    QComboBox *makeClassList(QWidget *panel, const Codec::Field &field);

    std::vector<QLineEdit *> m_lineBoxes;  // by row, null for a list or a box not yet made
    std::vector<QComboBox *> m_classLists; // by row, null for a line box or one not yet made
    std::vector<QAbstractButton *> m_rangeButtons; // by range
    std::function<void()> m_makeAll;
};

} // namespace Vessivar
