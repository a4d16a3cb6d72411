#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// File → "Connect to a Running Game…": where the running game is. Through
// RetroArch's network commands (this machine and 55355 unless the user
// names others), or through a usb2snes bridge, QUsb2Snes or SNI (port 23074,
// and the device that runs the game when the bridge lists several). The last
// address connected to is remembered. A page in a browser offers only the
// bridge, and says why.
namespace Common {

struct GameScheme;

class GameDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameDialog(QWidget *parent = nullptr);

    // "retroarch://HOST:PORT" or "usb2snes://HOST:PORT[/DEVICE]" of what
    // the boxes hold.
    [[nodiscard]] QString address() const;

    // Asks for the address; empty on Cancel. In tests the answer set by
    // setNextAddress() is taken (once) without showing anything.
    [[nodiscard]] static QString ask(QWidget *parent);
    static void setNextAddress(const QString &address);

    // The address given to the last connection that succeeded, kept for the
    // next start of the dialog.
    static void remember(const QString &address);

private:
    // The boxes and the note follow the way chosen (a row of the table of
    // ways, game_address.h); the port follows it while it is another way's
    // default.
    void showWay(int way);

    QList<const GameScheme *> m_offered; // the ways the program can take here, as listed
    QComboBox *m_way;
    QLineEdit *m_host;
    QSpinBox *m_port;
    QLineEdit *m_device;
    QLabel *m_deviceLabel;
    QLabel *m_note;
};

} // namespace Common
