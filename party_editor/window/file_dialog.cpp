#include "file_dialog.h"

#include <QFileDialog>

#include <optional>

namespace {
std::optional<QString> g_nextFileName;
}

QString OpenStateDialog::filter()
{
    return QStringLiteral("Zsnes Saved States (*.zs*)");
}

void OpenStateDialog::setNextFileName(const QString &fileName)
{
    g_nextFileName = fileName;
}

bool OpenStateDialog::exec(QWidget *parent)
{
    if (g_nextFileName) {
        m_chosen = *g_nextFileName;
        g_nextFileName.reset();
    } else {
        // No title, folder or default name: the platform's own dialog as it comes.
        m_chosen = QFileDialog::getOpenFileName(parent, QString(), QString(), filter());
    }
    return !m_chosen.isEmpty();
}
