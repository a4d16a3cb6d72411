/*
 * Builds the text a phrase shows: its literal words when it has no text, otherwise the text
 * (translated when a context is set) with each %1 to %99 marker replaced by the words of that
 * place, filled recursively and never rescanned.
 */
#include "common/words/phrase_words.h"

#include <QCoreApplication>

namespace Common {

QString wordsOf(const Phrase &phrase)
{
    if (phrase.text() == nullptr)
        return phrase.literalWords();
    const QString text = phrase.context() == nullptr
        ? QString::fromUtf8(phrase.text())
        : QCoreApplication::translate(phrase.context(), phrase.text(), phrase.note());
    const auto &places = phrase.places();
    QString words;
    words.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c != u'%' || at + 1 >= text.size() || !text.at(at + 1).isDigit()) {
            words += c;
            continue;
        }
        // %1 to %99, as QString::arg reads them.
        qsizetype end = at + 1;
        int number = 0;
        while (end < text.size() && end < at + 3 && text.at(end).isDigit())
            number = number * 10 + text.at(end++).digitValue();
        // A marker with no matching place is kept as written; for example, "%12" with three places
        // keeps "%12".
        if (number >= 1 && std::size_t(number) <= places.size()) {
            words += wordsOf(places[std::size_t(number) - 1]);
            // Moves to the last digit read, so the loop's increment resumes after the marker.
            at = end - 1;
        } else {
            words += c;
        }
    }
    return words;
}

} // namespace Common
