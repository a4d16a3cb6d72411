/*
 * Builds the connect dialog from the table of game schemes, fills its boxes from the address kept
 * in settings, and turns them back into an address text. The constructor lists the schemes this
 * host can reach in m_offered, whose indices match the combo's rows. showWay keeps the port,
 * device and note in step with the chosen row. ask() returns an address queued by setNextAddress
 * once, or else runs the dialog modally; remember() stores the address that rememberedText reads
 * at the next start.
 */
#include "common/widgets/game_dialog.h"

#include "common/core/game_address.h"
#include "common/widgets/host_network.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace Common {
namespace {

// rememberedText falls back to kOldSetting only when this key is absent.
const QString kSetting = QStringLiteral("Connect/address");
// Where the address was kept before the bridges could be reached too.
const QString kOldSetting = QStringLiteral("RetroArch/address");

// ~/.config/tarnveil-tools/<program>.conf: the program's only setting.
QSettings settings()
{
    // The application name picks the file, so each program keeps its own address.
    return QSettings(QStringLiteral("tarnveil-tools"), QCoreApplication::applicationName());
}

// A function-local static keeps the queued answer between calls of ask(); an empty optional means
// the dialog is shown.
std::optional<QString> &nextAddress()
{
    static std::optional<QString> next;
    return next;
}

QString rememberedText()
{
    const QSettings kept = settings();
    // The old key's value serves as the default for the new key, so an address saved under either
    // key is found; the new key wins when both exist.
    return kept.value(kSetting, kept.value(kOldSetting)).toString();
}

} // namespace

GameDialog::GameDialog(QWidget *parent)
    : QDialog(parent)
    , m_way(new QComboBox(this))
    , m_host(new QLineEdit(this))
    , m_port(new QSpinBox(this))
    , m_device(new QLineEdit(this))
    , m_deviceLabel(new QLabel(this))
    , m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(QCoreApplication::translate("GameDialog", "Connect to a Running Game"));
    m_way->setObjectName(QStringLiteral("cboThrough"));
    // Set when any UDP scheme is skipped, so the label explaining why is added to the layout.
    bool someNotOffered = false;
    for (const GameScheme &scheme : gameSchemes()) {
        // UDP schemes are skipped where datagrams cannot be sent, so m_offered can be shorter than
        // gameSchemes() and only its indices match the combo rows.
        if (scheme.overUdp && !HostNetwork::sendsDatagrams()) {
            someNotOffered = true;
            continue;
        }
        // m_offered and the combo are filled in step, so combo row i is always m_offered[i].
        m_offered.append(&scheme);
        m_way->addItem(QCoreApplication::translate("GameAddress", scheme.way));
    }
    m_host->setObjectName(QStringLiteral("txtHost"));
    m_port->setObjectName(QStringLiteral("txtPort"));
    // Port 0 is excluded; the spin box holds only 1 to 65535, which fits the quint16 cast in
    // address().
    m_port->setRange(1, 65535);
    m_device->setObjectName(QStringLiteral("txtDevice"));
    m_device->setPlaceholderText(
        QCoreApplication::translate("GameDialog", "the only one the bridge lists"));
    m_deviceLabel->setText(QCoreApplication::translate("GameDialog", "&Device:"));
    m_deviceLabel->setBuddy(m_device);
    m_note->setWordWrap(true);

    // The address last connected to, else the first way's default on this machine.
    const ParsedGameAddress kept = parseGameAddress(rememberedText());
    GameAddress address = kept.address;
    // A kept text that fails to parse, or names a scheme not offered here, falls back to the first
    // offered scheme with its default port and an empty host and device. front() needs at least
    // one offered scheme.
    if (!kept.problem.isEmpty() || !m_offered.contains(address.scheme)) {
        address = GameAddress();
        address.scheme = m_offered.front();
        address.port = address.scheme->defaultPort;
    }
    m_way->setCurrentIndex(static_cast<int>(m_offered.indexOf(address.scheme)));
    m_host->setText(address.host);
    m_port->setValue(address.port);
    m_device->setText(address.device);
    // Called by hand before the signal is connected, so the device box, its label and the note
    // match the first row shown.
    showWay(m_way->currentIndex());
    connect(m_way, &QComboBox::currentIndexChanged, this, &GameDialog::showWay);

    auto *form = new QFormLayout;
    form->addRow(QCoreApplication::translate("GameDialog", "&Through:"), m_way);
    form->addRow(QCoreApplication::translate("GameDialog", "&Host:"), m_host);
    form->addRow(QCoreApplication::translate("GameDialog", "&Port:"), m_port);
    form->addRow(m_deviceLabel, m_device);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("GameDialog", "&Connect"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // The label comes first in the layout, above the note, only when some way was left out.
    if (someNotOffered) {
        auto *why = new QLabel(QCoreApplication::translate("GameDialog",
                                   "A page in a browser cannot reach RetroArch's network "
                                   "commands: browsers give pages no UDP. Start a usb2snes "
                                   "bridge (QUsb2Snes, SNI) beside RetroArch and connect "
                                   "through it."),
            this);
        why->setObjectName(QStringLiteral("lblNotOffered"));
        why->setWordWrap(true);
        layout->addWidget(why);
    }
    layout->addWidget(m_note);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void GameDialog::showWay(int way)
{
    // way is a combo row, so it indexes m_offered, not gameSchemes().
    const GameScheme &chosen = *m_offered[way];
    for (const GameScheme &other : gameSchemes()) {
        // A port equal to any scheme's default becomes the chosen scheme's default, while a port
        // the user typed stays. For example, 55355 switches to 23074 when the bridge is chosen,
        // but 8080 is kept.
        if (m_port->value() == other.defaultPort)
            m_port->setValue(chosen.defaultPort);
    }
    // The label is disabled with its box, so its &D mnemonic cannot focus a field that takes no
    // input.
    m_device->setEnabled(chosen.deviceMayFollow);
    m_deviceLabel->setEnabled(chosen.deviceMayFollow);
    m_note->setText(QCoreApplication::translate("GameAddress", chosen.note));
}

QString GameDialog::address() const
{
    GameAddress address;
    address.scheme = m_offered[m_way->currentIndex()];
    // A blank host leaves the host as GameAddress() sets it.
    if (const QString host = m_host->text().trimmed(); !host.isEmpty())
        address.host = host;
    address.port = static_cast<quint16>(m_port->value());
    // Device text counts only for schemes that allow a device, so text left in a disabled box is
    // dropped.
    if (address.scheme->deviceMayFollow)
        address.device = m_device->text().trimmed();
    return address.text();
}

QString GameDialog::ask(QWidget *parent)
{
    // The queued answer is cleared as it is taken, so the next ask() shows the dialog again.
    if (auto &next = nextAddress(); next.has_value()) {
        const QString answer = *next;
        next.reset();
        return answer;
    }
    GameDialog dialog(parent);
    // Cancel or closing the window gives an empty text, which callers read as no connection.
    return dialog.exec() == QDialog::Accepted ? dialog.address() : QString();
}

void GameDialog::setNextAddress(const QString &address)
{
    nextAddress() = address;
}

void GameDialog::remember(const QString &address)
{
    // Only the new key is written, so from then on it shadows any kOldSetting value.
    settings().setValue(kSetting, address);
}

} // namespace Common
