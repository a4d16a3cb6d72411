#include "common/widgets/game_dialog.h"

#include "common/live/bridge_game.h"
#include "common/live/running_game.h"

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

const QString kSetting = QStringLiteral("Connect/address");
// Where the address was kept before the bridges could be reached too.
const QString kOldSetting = QStringLiteral("RetroArch/address");

// ~/.config/tarnveil-tools/<program>.conf: the program's only setting.
QSettings settings()
{
    return QSettings(QStringLiteral("tarnveil-tools"), QCoreApplication::applicationName());
}

std::optional<QString> &nextAddress()
{
    static std::optional<QString> next;
    return next;
}

QString rememberedText()
{
    const QSettings kept = settings();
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
    m_way->addItem(QCoreApplication::translate("GameDialog", "RetroArch's network commands"));
    m_way->addItem(QCoreApplication::translate("GameDialog", "A usb2snes bridge (QUsb2Snes, SNI)"));
    m_host->setObjectName(QStringLiteral("txtHost"));
    m_port->setObjectName(QStringLiteral("txtPort"));
    m_port->setRange(1, 65535);
    m_device->setObjectName(QStringLiteral("txtDevice"));
    m_device->setPlaceholderText(
        QCoreApplication::translate("GameDialog", "the only one the bridge lists"));
    m_deviceLabel->setText(QCoreApplication::translate("GameDialog", "&Device:"));
    m_deviceLabel->setBuddy(m_device);
    m_note->setWordWrap(true);

    // The address last connected to, else RetroArch's default on this machine.
    const QString kept = rememberedText();
    const ParsedBridgeAddress bridge = parseBridgeAddress(kept);
    const ParsedGameAddress retroArch = parseGameAddress(kept);
    if (bridge.problem.isEmpty()) {
        m_way->setCurrentIndex(Bridge);
        m_host->setText(bridge.address.host);
        m_port->setValue(bridge.address.port);
        m_device->setText(bridge.address.device);
    } else {
        const GameAddress address = retroArch.problem.isEmpty() ? retroArch.address : GameAddress();
        m_way->setCurrentIndex(RetroArchPort);
        m_host->setText(address.host);
        m_port->setValue(address.port);
    }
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
    layout->addWidget(m_note);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void GameDialog::showWay(int way)
{
    const bool bridge = way == Bridge;
    const quint16 ownDefault = bridge ? BridgeAddress().port : GameAddress().port;
    const quint16 otherDefault = bridge ? GameAddress().port : BridgeAddress().port;
    if (m_port->value() == otherDefault)
        m_port->setValue(ownDefault);
    m_device->setEnabled(bridge);
    m_deviceLabel->setEnabled(bridge);
    m_note->setText(bridge
            ? QCoreApplication::translate("GameDialog",
                "The game is read and written through a usb2snes bridge, QUsb2Snes or SNI, "
                "which reaches RetroArch, emulators with network access and a console with an "
                "FXPak Pro. Start the bridge first; it listens on port 23074.")
            : QCoreApplication::translate("GameDialog",
                "The game running in RetroArch is read and written through RetroArch's "
                "network commands, which are off by default: turn on Settings → Network → "
                "Network Commands."));
}

QString GameDialog::address() const
{
    QString host = m_host->text().trimmed();
    const auto port = static_cast<quint16>(m_port->value());
    if (m_way->currentIndex() == Bridge) {
        BridgeAddress address;
        if (!host.isEmpty())
            address.host = host;
        address.port = port;
        address.device = m_device->text().trimmed();
        return address.text();
    }
    GameAddress address;
    if (!host.isEmpty())
        address.host = host;
    address.port = port;
    return address.text();
}

QString GameDialog::ask(QWidget *parent)
{
    if (auto &next = nextAddress(); next.has_value()) {
        const QString answer = *next;
        next.reset();
        return answer;
    }
    GameDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.address() : QString();
}

void GameDialog::setNextAddress(const QString &address)
{
    nextAddress() = address;
}

void GameDialog::remember(const QString &address)
{
    settings().setValue(kSetting, address);
}

} // namespace Common
