#pragma once

#include <QLocale>

namespace Common {

// Makes the program speak the language of `locale` (the desktop's, by
// default): this project's own texts and Qt's (the standard buttons and
// dialogs), where a translation into that language exists; English
// otherwise. Returns whether this project's texts were translated.
bool installTranslations(const QLocale &locale = QLocale::system());

} // namespace Common
