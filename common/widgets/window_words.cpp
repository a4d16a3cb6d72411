/*
 * Builds the sentence a window shows for a failure, adding advice about the window's Reload key
 * (F5). Only two cases get their own text: a different game running when the failure has no
 * detail, and a cut-short save that holds an inner failure. Every other failure gets sentenceOf's
 * sentence unchanged.
 */
#include "common/widgets/window_words.h"

#include "common/words/failure_words.h"

#include <QCoreApplication>

namespace Common {

QString windowSentenceOf(const Failure &failure)
{
    // A failure with detail words falls through to sentenceOf, which shows that detail instead.
    if (failure.is(GameFailure::OtherGameLoaded) && failure.detail.isEmpty()) {
        if (failure.way == QLatin1String("usb2snes")) {
            return QCoreApplication::translate("Usb2SnesChannel",
                "“%1” behind %2 now runs “%3”, not the game whose values were shown (“%4”). "
                "Nothing was written; Reload (F5) reads the game running now.")
                .arg(failure.device, wordsOf(failure.place), failure.game, failure.shownGame);
        }
        return QCoreApplication::translate("RetroArchChannel",
            "RetroArch now runs “%1” (CRC-32 %2), not the game whose values were shown (CRC-32 "
            "%3). Nothing was written; Reload (F5) reads the game running now.")
            .arg(failure.game, failure.identity, failure.shownIdentity);
    }
    // The inner failure goes through this function again, so its sentence gets the window's
    // wording before the outer note.
    if (failure.is(GameFailure::SaveCutShort) && failure.during) {
        return QCoreApplication::translate("GameSource",
            "%1 The values written before it could not be put back: the game may hold part of "
            "this Save. Reload (F5) shows what it holds now.")
            .arg(windowSentenceOf(*failure.during));
    }
    return sentenceOf(failure);
}

} // namespace Common
