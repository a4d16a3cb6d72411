/*
 * exec() keeps the chosen name apart from the confirmed one and gives false when the chosen name
 * is empty.
 */
#include "open_state_dialog.h"

#include "dialogs.h"

namespace Vessivar {

QString OpenStateDialog::filter()
{
    return Common::FileDialog::stateFilter(QStringLiteral("Zsnes Saved States (*.zs*)"));
}

bool OpenStateDialog::exec(QWidget *parent)
{
    m_chosen = Common::FileDialog::getOpenFileName(parent, m_fileName, filter());
    return !m_chosen.isEmpty();
}

} // namespace Vessivar
