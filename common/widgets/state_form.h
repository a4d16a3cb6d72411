#pragma once

#include "common/core/state_file.h"

#include <QByteArray>

namespace Common {

// What a window shows of a saved state and what it writes back: the part of
// each program that knows its fields. The window's Open hands it the image
// of the file it read; Save asks it for the image with the window's values
// written in, and hands it the image the file then holds.
class StateForm {
public:
    virtual ~StateForm() = default;

    // Shows the values of the image (a ZSNES image of the state).
    virtual void showState(const QByteArray &image) = 0;

    // The image with every value the window holds written in, or the refusal
    // of the first value that does not fit.
    [[nodiscard]] virtual EncodedImage encodeState(QByteArray image) const = 0;
};

} // namespace Common
