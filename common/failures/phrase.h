#pragma once

#include <QString>
#include <QtGlobal>

#include <concepts>
#include <vector>

// Words a lower layer names but does not say: a text marked for translation,
// with what fills its places (%1, %2, ...), each a phrase of its own or a
// literal (a file name, a number, the system's words). The front end says it
// in the user's language (Common::wordsOf, common/words/).
//
//     PHRASE("StateFormat", "chunk %1 holds nothing").arg(chunk)
//
// PHRASE takes what QCoreApplication::translate takes (a context, the text,
// a note for the translator); lupdate reads it as one of its own calls.
#define PHRASE(...) ::Common::Phrase(__VA_ARGS__)

namespace Common {

class Phrase {
public:
    Phrase() = default;
    // A text to translate in `context`.
    Phrase(const char *context, const char *text, const char *note = nullptr)
        : m_context(context)
        , m_text(text)
        , m_note(note)
    {
    }
    // Words that are not translated: a name, a number, the system's words.
    Phrase(const QString &words)
        : m_literal(words)
    {
    }
    static Phrase literal(const QString &words) { return Phrase(words); }
    // A text that is not translated, with places: "%1 (%2)".
    static Phrase pattern(const char *text)
    {
        Phrase phrase;
        phrase.m_text = text;
        return phrase;
    }
    // Phrases written one after the other.
    static Phrase joined(const Phrase &first, const Phrase &second)
    {
        return pattern("%1%2").arg(first, second);
    }

    // The next place, as QString::arg fills it.
    [[nodiscard]] Phrase arg(const Phrase &place) const
    {
        Phrase filled = *this;
        filled.m_places.push_back(place);
        return filled;
    }
    [[nodiscard]] Phrase arg(const QString &place) const { return arg(literal(place)); }
    template<std::integral Number> [[nodiscard]] Phrase arg(Number number) const
    {
        return arg(QString::number(number));
    }
    // Several places at once.
    template<typename... Places>
    requires(sizeof...(Places) > 1) [[nodiscard]] Phrase arg(const Places &...places) const
    {
        Phrase filled = *this;
        (filled.m_places.push_back(asPhrase(places)), ...);
        return filled;
    }

    [[nodiscard]] bool isEmpty() const { return m_text == nullptr && m_literal.isEmpty(); }
    // Null for a literal or a joint; the text to translate, and its note.
    [[nodiscard]] const char *context() const { return m_context; }
    [[nodiscard]] const char *text() const { return m_text; }
    [[nodiscard]] const char *note() const { return m_note; }
    [[nodiscard]] const QString &literalWords() const { return m_literal; }
    [[nodiscard]] const std::vector<Phrase> &places() const { return m_places; }

private:
    static Phrase asPhrase(const Phrase &phrase) { return phrase; }
    static Phrase asPhrase(const QString &words) { return literal(words); }

    const char *m_context = nullptr;
    const char *m_text = nullptr;
    const char *m_note = nullptr;
    QString m_literal;
    std::vector<Phrase> m_places;
};

} // namespace Common
