#pragma once

#include "common/core/state_file.h"
#include "common/core/state_save.h"

#include <QByteArray>
#include <QVariant>

#include <memory>

namespace Common {

// What a window shows of a saved state and what it writes back: the part of
// each program that knows its fields. The window's Open hands it the image
// of the file it read; Save asks it for the window's values, as what a save
// writes into a state, before the save begins, and hands it the image the
// file then holds.
class StateForm {
public:
    virtual ~StateForm() = default;

    // Shows the values of the image (a ZSNES image of the state).
    virtual void showState(const QByteArray &image) = 0;

    // The values the window holds, as the save (state_save.h) writes them in.
    [[nodiscard]] virtual std::unique_ptr<ImagePatch> valuesToSave() const = 0;
    // The values as the last image handed to showState showed them (a value
    // beyond its box's range as the box holds it), or null where the form
    // shows no value of the state. A value still the same is one the user
    // left alone.
    [[nodiscard]] virtual std::unique_ptr<ImagePatch> valuesAsShown() const { return nullptr; }

    // A value the window keeps that no control shows (Ombrith's fill), which
    // undo and redo keep with the controls' values; none by default.
    [[nodiscard]] virtual QVariant hiddenValue() const { return {}; }
    virtual void setHiddenValue(const QVariant &) { }
    // Its change as the list of changes shows it: "Fill: none → Random".
    [[nodiscard]] virtual QString hiddenValueChange(const QVariant &, const QVariant &) const
    {
        return {};
    }
};

} // namespace Common
