#include "party_editor/window/field_boxes.h"

#include "party_editor/window/typed_length.h"

#include "common/core/twips.h"
#include "common/widgets/unsaved_edits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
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
        const QString why = QCoreApplication::translate(
            "FieldBoxes", "%1 Save will refuse it.", "a reason the value does not fit, then this")
                                .arg(refusal);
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
    if (field.box.clampLimit != Codec::kNoLimit && clampBox(box, field.box.clampLimit))
        return;
    updateMark(box, field);
}

// What a box holds once it is given `text`: its clamp's text, for a clamped box.
QString heldText(const Field &field, const QString &text)
{
    if (field.encoding == Codec::Encoding::Class || field.box.clampLimit == Codec::kNoLimit)
        return text;
    return Codec::clampedText(text, field.box.clampLimit);
}

} // namespace

bool clampBox(QLineEdit &box, int limit)
{
    const QString clamped = Codec::clampedText(box.text(), limit);
    if (clamped == box.text())
        return false;
    box.setText(clamped);
    return true;
}

QString rangeTip(const Field &field)
{
    const int limit = field.box.clampLimit;
    const QString range
        = limit != Codec::kNoLimit ? Codec::rangeText({0, limit}) : Codec::acceptedText(field);
    return QCoreApplication::translate("FieldBoxes", "%1: %2", "a field's name: its range")
        .arg(field.displayName(), range);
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
    m_unmade.fields.resize(stateFields().size());
    m_unmade.ranges.assign(writtenRanges().size(), false);
}

void FieldBoxes::makeBoxes(
    QWidget *panel, Codec::Panel kind, int index, Common::UnsavedEdits &edits)
{
    // Reading order, top to bottom and left to right, is the panel's Tab order.
    const auto &fields = stateFields();
    std::vector<std::size_t> onPanel;
    for (std::size_t row = 0; row < fields.size(); ++row) {
        if (fields[row].panel == kind && fields[row].index == index)
            onPanel.push_back(row);
    }
    std::stable_sort(onPanel.begin(), onPanel.end(), [&fields](std::size_t a, std::size_t b) {
        return std::pair(fields[a].box.top, fields[a].box.left)
            < std::pair(fields[b].box.top, fields[b].box.left);
    });
    for (const std::size_t row : onPanel) {
        const Field &field = fields[row];
        QWidget *box = nullptr;
        if (field.encoding == Codec::Encoding::Class) {
            QComboBox *list = makeClassList(panel, row);
            edits.watch(list);
            box = list;
        } else {
            QLineEdit *line = makeLineBox(panel, row);
            edits.watch(line);
            box = line;
        }
        const Codec::Box &place = field.box;
        box->setGeometry(Common::Twips::rect(place.left, place.top, place.width, place.height));
        box->setAccessibleName(field.displayName());
    }
}

QLineEdit *FieldBoxes::makeLineBox(QWidget *panel, std::size_t row)
{
    const Field &field = stateFields()[row];
    auto *box = new QLineEdit(panel);
    box->setObjectName(field.objectName());
    box->setAcceptDrops(false);
    setTypedLengthLimit(*box, field.box.typedLength);
    box->setToolTip(rangeTip(field));
    // What Open showed before the box was made; typed length limits only typing.
    box->setText(m_unmade.fields[row]);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, &field] { edited(*box, field); });
    updateMark(*box, field);
    m_lineBoxes[row] = box;
    return box;
}

QComboBox *FieldBoxes::makeClassList(QWidget *panel, std::size_t row)
{
    const Field &field = stateFields()[row];
    // A drop-down list: pick an item, no typing; no item until a state is shown.
    auto *list = new QComboBox(panel);
    list->setObjectName(field.objectName());
    list->setEditable(false);
    list->addItems(Codec::classEntries());
    list->setCurrentIndex(int(Codec::classEntries().indexOf(m_unmade.fields[row])));
    list->setToolTip(rangeTip(field));
    m_classLists[row] = list;
    return list;
}

void FieldBoxes::addRangeButton(QAbstractButton *button)
{
    for (std::size_t i = 0; i < writtenRanges().size(); ++i) {
        if (writtenRanges()[i].objectName() == button->objectName())
            m_rangeButtons[i] = button;
    }
}

Codec::PartyValues FieldBoxes::values() const
{
    Codec::PartyValues values = m_unmade;
    for (std::size_t row = 0; row < stateFields().size(); ++row) {
        if (const QComboBox *list = m_classLists[row])
            values.fields[row] = list->currentText();
        else if (const QLineEdit *box = m_lineBoxes[row])
            values.fields[row] = box->text();
    }
    for (std::size_t i = 0; i < writtenRanges().size(); ++i)
        values.ranges[i] = m_rangeButtons[i] != nullptr && m_rangeButtons[i]->isChecked();
    return values;
}

void FieldBoxes::show(const Codec::PartyValues &values)
{
    const auto &fields = stateFields();
    for (std::size_t row = 0; row < fields.size(); ++row) {
        const QString &text = values.fields.at(row);
        if (QComboBox *list = m_classLists[row])
            list->setCurrentIndex(int(Codec::classEntries().indexOf(text)));
        else if (QLineEdit *box = m_lineBoxes[row])
            box->setText(heldText(fields[row], text)); // clamped at once: one change, not two
        else
            m_unmade.fields[row] = heldText(fields[row], text);
    }
}

void FieldBoxes::showState(const QByteArray &image)
{
    show(Codec::decodeState(image));
    m_shownValues = values();
}

std::unique_ptr<Common::ImagePatch> FieldBoxes::valuesToSave() const
{
    return std::make_unique<Codec::PartyPatch>(values());
}

std::unique_ptr<Common::ImagePatch> FieldBoxes::valuesAsShown() const
{
    return std::make_unique<Codec::PartyPatch>(m_shownValues);
}

} // namespace Vessivar
