#include "common/core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Common {
namespace {

// Installed once and kept for the life of the program; a second call (a test
// that changes the language) replaces them.
QTranslator &ownTexts()
{
    static QTranslator translator;
    return translator;
}

QTranslator &qtTexts()
{
    static QTranslator translator;
    return translator;
}

} // namespace

bool installTranslations(const QLocale &locale)
{
    QCoreApplication::removeTranslator(&ownTexts());
    QCoreApplication::removeTranslator(&qtTexts());
    // The source texts are English: an English desktop needs no catalogue,
    // and must not take the next language of its list instead.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    // Compiled into the program (common/core/CMakeLists.txt).
    const bool own = ownTexts().load(
        locale, QStringLiteral("tarnveil"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (!own)
        return false;
    QCoreApplication::installTranslator(&ownTexts());
    // Qt's own words, from the Qt installation, only beside ours: a window
    // half in one language and half in another is worse than English.
    if (qtTexts().load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts());
    return true;
}

} // namespace Common
