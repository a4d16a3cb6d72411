#pragma once

#include <Qt>

namespace Common {

// Ctrl+Tab, the one key both windows step through a tab strip's tabs with:
// the Tab key (Backtab too, as a keyboard may send it) with Ctrl held and no
// Shift, Alt or Meta. Shift+Tab and Ctrl+Shift+Tab are no Ctrl+Tab.
[[nodiscard]] inline bool isCtrlTab(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && held == Qt::ControlModifier;
}

} // namespace Common
