#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QSpinBox;

// File → "Connect to RetroArch…": where the running game is, the host and the
// port of RetroArch's network commands, this machine and 55355 unless the
// user names others; the last address connected to is remembered.
namespace Common {

class GameDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameDialog(QWidget *parent = nullptr);

    // "retroarch://HOST:PORT" of what the boxes hold.
    [[nodiscard]] QString address() const;

    // Asks for the address; empty on Cancel. In tests the answer set by
    // setNextAddress() is taken (once) without showing anything.
    [[nodiscard]] static QString ask(QWidget *parent);
    static void setNextAddress(const QString &address);

    // The address given to the last connection that succeeded, kept for the
    // next start of the dialog.
    static void remember(const QString &address);

private:
    QLineEdit *m_host;
    QSpinBox *m_port;
};

} // namespace Common
