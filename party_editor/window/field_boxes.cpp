#include "party_editor/window/field_boxes.h"

#include "party_editor/window/typed_length.h"

#include "common/core/twips.h"
#include "common/widgets/unsaved_edits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

namespace Vessivar {
namespace {

using Codec::Field;
using Codec::stateFields;
using Codec::writtenRanges;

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

// Marks the box while its text is one a save would refuse: its palette turns
// to the highlight, and its tool tip and accessible description give the
// save's reason; otherwise it shows the range tip.
void updateMark(QLineEdit &box, const Field &field)
{
    const QString refusal = Codec::refusalOf(field, box.text());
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
        box.setToolTip(rangeTip(field));
        box.setAccessibleDescription(QString());
        // An empty palette resolves nothing: the box inherits again.
        box.setPalette(QPalette());
        box.setProperty(kMarkedProperty, false);
    }
    // A box that fits and was not marked is left as it is: most changes,
    // a whole load among them, touch nothing here.
}

// Every change of a box's text, typed or set by a load: the clamp first; a
// text it replaces comes back here, nested, and the mark is taken from the
// text that stays.
void edited(QLineEdit &box, const Field &field)
{
    if (field.box.clampLimit != Codec::kNoLimit) {
        const QString clamped = Codec::clampedText(box.text(), field.box.clampLimit);
        if (clamped != box.text()) {
            box.setText(clamped);
            return;
        }
    }
    updateMark(box, field);
}

} // namespace

void ClampText(QLineEdit &box, int limit)
{
    const QString clamped = Codec::clampedText(box.text(), limit);
    if (clamped != box.text())
        box.setText(clamped);
}

QString rangeTip(const Field &field)
{
    const int limit = field.box.clampLimit;
    const QString range
        = limit != Codec::kNoLimit ? Codec::rangeText({0, limit}) : Codec::acceptedText(field);
    return QStringLiteral("%1: %2").arg(field.displayName(), range);
}

bool isMarked(const QWidget &box)
{
    return box.property(kMarkedProperty).toBool();
}

FieldBoxes::FieldBoxes()
    : m_lineBoxes(stateFields().size(), nullptr)
    , m_classLists(stateFields().size(), nullptr)
    , m_rangeButtons(writtenRanges().size(), nullptr)
{
}

std::size_t FieldBoxes::rowOf(const Field &field)
{
    // The view is only ever given rows of the table itself.
    return static_cast<std::size_t>(&field - stateFields().data());
}

void FieldBoxes::makeBoxes(
    QWidget *panel, Codec::Panel kind, int index, Common::UnsavedEdits &edits)
{
    // Reading order, top to bottom and left to right, is the panel's Tab order.
    std::vector<const Field *> onPanel;
    for (const Field &field : stateFields()) {
        if (field.panel == kind && field.index == index)
            onPanel.push_back(&field);
    }
    std::stable_sort(onPanel.begin(), onPanel.end(), [](const Field *a, const Field *b) {
        return std::pair(a->box.top, a->box.left) < std::pair(b->box.top, b->box.left);
    });
    for (const Field *field : onPanel) {
        QWidget *box = nullptr;
        if (field->encoding == Codec::Encoding::Class) {
            QComboBox *list = makeClassList(panel, *field);
            edits.watch(list);
            box = list;
        } else {
            QLineEdit *line = makeLineBox(panel, *field);
            edits.watch(line);
            box = line;
        }
        const Codec::Box &place = field->box;
        box->setGeometry(Common::Twips::rect(place.left, place.top, place.width, place.height));
        box->setAccessibleName(field->displayName());
    }
}

QLineEdit *FieldBoxes::makeLineBox(QWidget *panel, const Field &field)
{
    auto *box = new QLineEdit(panel);
    box->setObjectName(field.objectName());
    box->setAcceptDrops(false);
    setTypedLengthLimit(*box, field.box.typedLength);
    box->setToolTip(rangeTip(field));
    QObject::connect(box, &QLineEdit::textChanged, box, [box, &field] { edited(*box, field); });
    m_lineBoxes[rowOf(field)] = box;
    return box;
}

QComboBox *FieldBoxes::makeClassList(QWidget *panel, const Field &field)
{
    // A drop-down list: pick an item, no typing; no item at the start.
    auto *list = new QComboBox(panel);
    list->setObjectName(field.objectName());
    list->setEditable(false);
    list->addItems(Codec::classEntries());
    list->setCurrentIndex(-1);
    list->setToolTip(rangeTip(field));
    m_classLists[rowOf(field)] = list;
    return list;
}

void FieldBoxes::addRangeButton(QAbstractButton *button)
{
    for (std::size_t i = 0; i < writtenRanges().size(); ++i) {
        if (writtenRanges()[i].objectName() == button->objectName())
            m_rangeButtons[i] = button;
    }
}

Common::FileResult FieldBoxes::load(const QString &path)
{
    if (m_makeAll)
        m_makeAll();
    return Codec::LoadState(path, *this);
}

Common::FileResult FieldBoxes::save(const QString &path, const Common::BeforeWrite &beforeWrite)
{
    if (m_makeAll)
        m_makeAll();
    return Codec::SaveState(path, *this, beforeWrite);
}

void FieldBoxes::setFieldText(const Field &field, const QString &text)
{
    m_lineBoxes[rowOf(field)]->setText(text);
}

void FieldBoxes::setClassIndex(const Field &field, int index)
{
    m_classLists[rowOf(field)]->setCurrentIndex(index);
}

QString FieldBoxes::fieldText(const Field &field) const
{
    const std::size_t row = rowOf(field);
    if (const QComboBox *list = m_classLists[row])
        return list->currentText();
    return m_lineBoxes[row]->text();
}

bool FieldBoxes::isRangeChecked(const Codec::WrittenRange &range) const
{
    const QAbstractButton *button
        = m_rangeButtons[static_cast<std::size_t>(&range - writtenRanges().data())];
    return button->isChecked();
}

} // namespace Vessivar
