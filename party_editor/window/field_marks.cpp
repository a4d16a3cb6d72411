#include "field_marks.h"

#include "accepted_range.h"
#include "state_process.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

namespace Vessivar {
namespace {

const char *const kMarkedProperty = "refusedBySave";

// The application's highlight, so that the mark stays readable in any
// theme, light or dark. Selected text inside the box takes the colours the
// other way round, so it still shows.
QPalette markedPalette(const QLineEdit &box)
{
    const QPalette application = QApplication::palette(&box);
    QPalette marked = box.palette();
    marked.setColor(QPalette::Base, application.color(QPalette::Highlight));
    marked.setColor(QPalette::Text, application.color(QPalette::HighlightedText));
    marked.setColor(QPalette::Highlight, application.color(QPalette::Base));
    marked.setColor(QPalette::HighlightedText, application.color(QPalette::Text));
    return marked;
}

} // namespace

QString rangeTip(const Process::Field &field, int clampLimit)
{
    const QString range
        = clampLimit >= 0 ? Process::rangeText({0, clampLimit}) : Process::acceptedText(field);
    QString tip = QStringLiteral("%1: %2").arg(field.displayName(), range);
    if (!field.written)
        tip += QStringLiteral("; shown as loaded, a save leaves it as it is");
    return tip;
}

void markRefusalsOnChange(QLineEdit &box, const Process::Field &field, int clampLimit)
{
    const QString tip = rangeTip(field, clampLimit);
    box.setToolTip(tip);
    // A field that a save leaves alone is never refused.
    if (!field.written)
        return;
    QObject::connect(
        &box, &QLineEdit::textChanged, &box, [&box, &field, tip] { updateMark(box, field, tip); });
    updateMark(box, field, tip);
}

void updateMark(QLineEdit &box, const Process::Field &field, const QString &tip)
{
    // Always the box's text now, not the changed text the signal carried:
    // a clamp may have replaced it since.
    const QString refusal = Process::refusalOf(field, box.text());
    const bool wasMarked = isMarked(box);
    if (!refusal.isEmpty()) {
        const QString why = refusal + QStringLiteral(" Save will refuse it.");
        box.setToolTip(why);
        box.setAccessibleDescription(why);
        if (!wasMarked) {
            box.setPalette(markedPalette(box));
            box.setProperty(kMarkedProperty, true);
        }
    } else if (wasMarked) {
        box.setToolTip(tip);
        box.setAccessibleDescription(QString());
        // An empty palette resolves nothing: the box inherits again.
        box.setPalette(QPalette());
        box.setProperty(kMarkedProperty, false);
    }
    // A box that fits and was not marked is left as it is: most changes,
    // a whole load among them, touch nothing here.
}

bool isMarked(const QWidget &box)
{
    return box.property(kMarkedProperty).toBool();
}

} // namespace Vessivar
