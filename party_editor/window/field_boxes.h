#pragma once

#include "party_editor/state_codec/field_codec.h"

#include "common/widgets/state_form.h"

#include <QString>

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
// change notification again, nested, before this returns; true when it did.
bool clampBox(QLineEdit &box, int limit);

// The tool tip of a field's box: the field, its owner and what a save takes,
// "H. Points (left), Corwyn: 0 to 999". A clamped box gives its clamp's range,
// as the clamp keeps the box within it.
[[nodiscard]] QString rangeTip(const Codec::Field &field);

// Whether the box is marked as holding a text a save would refuse.
[[nodiscard]] bool isMarked(const QWidget &box);

// The window's boxes: one typed widget for every row of the field table and
// one check button for every written range, the part of the window that shows
// a state's values and writes them back. A box is made with its panel, so a
// row's box is null until then; what Open shows meanwhile is kept for it, as
// its box would hold it, and the box starts with it.
class FieldBoxes : public Common::StateForm {
public:
    FieldBoxes();

    // Makes the boxes of every field on that panel (`index`: the member or
    // the monster it shows, -1 for the others), each where its row places it,
    // in reading order. A list box with Class fields, a line box otherwise.
    void makeBoxes(QWidget *panel, Codec::Panel kind, int index, Common::UnsavedEdits &edits);

    // The check button that writes the ranges of its name when checked.
    void addRangeButton(QAbstractButton *button);

    // Every value as the boxes hold it (a box not yet made: as it would).
    [[nodiscard]] Codec::PartyValues values() const;
    // Puts the values into the boxes; a box not yet made starts with its value.
    void show(const Codec::PartyValues &values);

    void showState(const QByteArray &image) override;
    [[nodiscard]] std::unique_ptr<Common::ImagePatch> valuesToSave() const override;
    [[nodiscard]] std::unique_ptr<Common::ImagePatch> valuesAsShown() const override;

private:
    QLineEdit *makeLineBox(QWidget *panel, std::size_t row);
    QComboBox *makeClassList(QWidget *panel, std::size_t row);

    std::vector<QLineEdit *> m_lineBoxes;  // by row, null for a list or a box not yet made
    std::vector<QComboBox *> m_classLists; // by row, null for a line box or one not yet made
    std::vector<QAbstractButton *> m_rangeButtons; // by range
    Codec::PartyValues m_shownValues; // as the last showState showed them, clamps included
    Codec::PartyValues m_unmade;      // by row: what a box not yet made starts with
};

} // namespace Vessivar
