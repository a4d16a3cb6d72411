#pragma once

#include <QString>

class QWidget;

namespace Vessivar {

// The Open dialog of the party editor. It holds the current file, the one Save
// writes to: the name last confirmed by a load that succeeded.
class OpenStateDialog {
public:
    // Shows the dialog at the current file; false on Cancel.
    bool exec(QWidget *parent);

    // The file name last confirmed (and kept by the caller), empty at start.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // The name exec() returned last, before the caller decides to keep it.
    QString chosenFileName() const { return m_chosen; }

    // The one filter the dialog offers.
    static QString filter();

private:
    QString m_fileName;
    QString m_chosen;
};

} // namespace Vessivar
