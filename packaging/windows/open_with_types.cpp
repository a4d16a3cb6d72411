#include "open_with_types.h"

#include "common/formats/state_format.h"

#include <QRegularExpression>

namespace OpenWithTypes {

QStringList extensionsOf(const QString &pattern)
{
    static const QRegularExpression form(QStringLiteral("^\\*(\\.[0-9a-z]+)(\\?*)(\\*?)$"));
    const QRegularExpressionMatch match = form.match(pattern);
    if (!match.hasMatch())
        return {};
    const QString stem = match.captured(1);
    const qsizetype unknown = match.captured(2).size();
    if (!match.captured(3).isEmpty()) {
        // "*.state*": the name itself and its numbered slots.
        if (unknown != 0)
            return {};
        QStringList all {stem};
        for (int slot = 1; slot <= 9; ++slot)
            all << stem + QString::number(slot);
        return all;
    }
    if (unknown == 0)
        return {stem};
    // The last unknown character is the slot's digit, any before it 0.
    const QString before = stem + QString(unknown - 1, u'0');
    QStringList all;
    for (int slot = 0; slot <= 9; ++slot)
        all << before + QString::number(slot);
    return all;
}

QStringList extensions()
{
    // ZSNES's own: the windows' entry "*.zs*", written as ZSNES names them.
    QStringList all {QStringLiteral(".zst")};
    for (int slot = 1; slot <= 9; ++slot)
        all << QStringLiteral(".zs%1").arg(slot);
    for (const QString &patterns : Common::openPatterns()) {
        for (const QString &pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
            for (const QString &extension : extensionsOf(pattern)) {
                if (!all.contains(extension))
                    all << extension;
            }
        }
    }
    return all;
}

} // namespace OpenWithTypes
