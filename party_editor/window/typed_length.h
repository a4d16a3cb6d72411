#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace Vessivar {

// The most characters a text box takes from the keyboard, by typing, pasting
// or dropping. It limits input only: a text the program sets is kept whole,
// however long, so that a loaded 1500 reaches the clamp as 1500 and is not cut
// to "150" first. (QLineEdit::setMaxLength would cut texts set by setText too,
// which is why the boxes do not use it.)
//
// An edit is refused when it makes the text longer than the limit and longer
// than it was; a pasted text that does not fit is cut to the room there is.
// So a box holding an over-long text set by the program can still be shortened
// and overwritten, but not lengthened.
class TypedLengthValidator : public QValidator {
    Q_OBJECT
public:
    // Becomes the box's validator and a child of the box.
    TypedLengthValidator(QLineEdit &box, int limit);

    int limit() const { return m_limit; }

    State validate(QString &input, int &pos) const override;

private:
    const QLineEdit &m_box;
    int m_limit;
    QString m_lastText; // the box's text as of its last change notification
};

// Gives the box a typed-length limit; a negative limit removes it.
void setTypedLengthLimit(QLineEdit &box, int limit);

// The box's typed-length limit, or -1 when it has none.
int typedLengthLimit(const QLineEdit *box);

} // namespace Vessivar
