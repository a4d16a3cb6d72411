#include "party_editor/window/typed_length.h"

#include <QLineEdit>

namespace Vessivar {
TypedLengthValidator::TypedLengthValidator(QLineEdit &box, int limit)
    : QValidator(&box)
    , m_box(box)
    , m_limit(limit)
    , m_lastText(box.text())
{
    connect(
        &box, &QLineEdit::textChanged, this, [this](const QString &text) { m_lastText = text; });
}

QValidator::State TypedLengthValidator::validate(QString &input, int &pos) const
{
    // A text set by the program (setText) clears the box's undo history before
    // it is validated; anything typed, pasted or dropped has just been recorded
    // there. That is how the limit tells the user's input from the program's.
    if (!m_box.isUndoAvailable())
        return Acceptable;

    const qsizetype before = m_lastText.size();
    const qsizetype room = qMax<qsizetype>(m_limit, before);
    if (input.size() <= room)
        return Acceptable;

    // Cut what does not fit from the end of the inserted text, just before the
    // cursor, as a paste into a nearly full box keeps only its first characters.
    const qsizetype excess = input.size() - room;
    if (excess > pos)
        return Invalid;
    QString cut = input;
    cut.remove(pos - excess, excess);
    if (cut == m_lastText)
        return Invalid; // nothing of the input fits: refuse it, the text stays as it was
    input = cut;
    pos -= static_cast<int>(excess);
    return Acceptable;
}

void setTypedLengthLimit(QLineEdit &box, int limit)
{
    auto *old = box.findChild<TypedLengthValidator *>(QString(), Qt::FindDirectChildrenOnly);
    if (old != nullptr) {
        box.setValidator(nullptr);
        delete old;
    }
    if (limit >= 0)
        box.setValidator(new TypedLengthValidator(box, limit));
}

int typedLengthLimit(const QLineEdit *box)
{
    if (box == nullptr)
        return -1;
    const auto *validator = qobject_cast<const TypedLengthValidator *>(box->validator());
    return validator ? validator->limit() : -1;
}

} // namespace Vessivar
