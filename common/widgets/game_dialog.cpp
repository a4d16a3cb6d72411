#include "common/widgets/game_dialog.h"

#include "common/live/running_game.h"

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

const QString kSetting = QStringLiteral("RetroArch/address");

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

// The address last connected to, else RetroArch's default on this machine.
GameAddress rememberedAddress()
{
    const ParsedGameAddress parsed
        = parseGameAddress(settings().value(kSetting, GameAddress().text()).toString());
    return parsed.problem.isEmpty() ? parsed.address : GameAddress();
}

} // namespace

GameDialog::GameDialog(QWidget *parent)
    : QDialog(parent)
    , m_host(new QLineEdit(this))
    , m_port(new QSpinBox(this))
{
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(QCoreApplication::translate("GameDialog", "Connect to RetroArch"));
    const GameAddress address = rememberedAddress();
    m_host->setObjectName(QStringLiteral("txtHost"));
    m_host->setText(address.host);
    m_port->setObjectName(QStringLiteral("txtPort"));
    m_port->setRange(1, 65535);
    m_port->setValue(address.port);

    auto *note = new QLabel(QCoreApplication::translate("GameDialog",
                                "The game running in RetroArch is read and written through "
                                "RetroArch's network commands, which are off by default: turn "
                                "on Settings → Network → Network Commands."),
        this);
    note->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(QCoreApplication::translate("GameDialog", "&Host:"), m_host);
    form->addRow(QCoreApplication::translate("GameDialog", "&Port:"), m_port);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("GameDialog", "&Connect"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString GameDialog::address() const
{
    GameAddress address;
    address.host = m_host->text().trimmed();
    if (address.host.isEmpty())
        address.host = GameAddress().host;
    address.port = static_cast<quint16>(m_port->value());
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
