#pragma once

#include <QString>

class QWidget;

// The Open dialog of the party editor. It remembers the last confirmed file
// name, which is the file Save writes to. Tests queue the next answer so the
// dialog never blocks them.
class OpenStateDialog {
public:
    // Shows the modal dialog; returns false on Cancel. The chosen file must exist.
    bool exec(QWidget *parent);

    // The file name last confirmed (and kept by the caller), empty at start.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // The one filter the dialog offers.
    static QString filter();

    // The answer the next exec() gives without showing anything: a file name,
    // or a null QString for Cancel. Only tests use it.
    static void setNextFileName(const QString &fileName);

    // The name exec() returned last, before the caller decides to keep it.
    QString chosenFileName() const { return m_chosen; }

private:
    QString m_fileName;
    QString m_chosen;
};
