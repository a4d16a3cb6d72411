#pragma once

#include "state_process.h"

#include <QString>

class QWidget;

namespace Vessivar {

class ControlRegistry;

// The window's controls as the load and save see them: each field is the
// control whose objectName the field table gives.
class WindowStateView : public Process::StateView {
public:
    explicit WindowStateView(const ControlRegistry &controls);

    void setFieldText(const Process::Field &field, const QString &text) override;
    void setClassIndex(const Process::Field &field, int index) override;
    QString fieldText(const Process::Field &field) const override;
    bool isRangeChecked(const Process::WrittenRange &range) const override;

private:
    QWidget *control(const QString &objectName) const;

    const ControlRegistry &m_controls;
};

} // namespace Vessivar
