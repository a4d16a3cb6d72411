#include "common/widgets/unsaved_edits.h"

#include "common/widgets/dialogs.h"
#include "common/widgets/state_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QUndoCommand>
#include <QWidget>

namespace Common {
namespace {

// What names a step of the control: its accessible name, or a frame's title.
QString stepName(const QWidget *control)
{
    if (control == nullptr)
        return {};
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return QString(frame->title()).remove(QLatin1Char('&'));
    return {};
}

// Whether the key moves a closed list to another item: arrows, Home, End,
// the pages, or a typed letter of an item's name.
bool changesIndex(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

} // namespace

// One step: the values before and after it. Pushing it does nothing, for the
// window already shows what it did.
class EditStep : public QUndoCommand {
public:
    EditStep(UnsavedEdits &edits, UnsavedEdits::Snapshot before, UnsavedEdits::Snapshot after,
        QWidget *control)
        : m_edits(edits)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_control(control)
    {
        setText(stepName(control));
    }

    void undo() override { m_edits.apply(m_before); }
    void redo() override
    {
        if (!m_done)
            m_done = true;
        else
            m_edits.apply(m_after);
    }
    [[nodiscard]] QWidget *control() const { return m_control; }
    // QUndoStack hands its steps out as const; what a step leads to is kept
    // apart from what the stack orders.
    void setAfter(UnsavedEdits::Snapshot after) const { m_after = std::move(after); }

private:
    UnsavedEdits &m_edits;
    UnsavedEdits::Snapshot m_before;
    mutable UnsavedEdits::Snapshot m_after;
    QPointer<QWidget> m_control;
    bool m_done = false;
};

namespace {

// A control's value, as a step keeps it.
QVariant valueOf(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return QVariantList {list->currentIndex(), list->currentText()};
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked();
    return {};
}

void setValueOf(QWidget *control, const QVariant &value)
{
    if (auto *box = qobject_cast<QLineEdit *>(control)) {
        box->setText(value.toString());
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        const QVariantList indexAndText = value.toList();
        list->setCurrentIndex(indexAndText.value(0).toInt());
        if (list->isEditable())
            list->setEditText(indexAndText.value(1).toString());
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // An option of a group may be unchecked only outside the group's rule.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(value.toBool());
        button->setAutoExclusive(exclusive);
    }
}

// A value as the list of changes shows it.
QString shownValue(const QWidget *control, const QVariant &value)
{
    if (qobject_cast<const QAbstractButton *>(control) != nullptr)
        return value.toBool() ? QCoreApplication::translate("UnsavedEdits", "on", "a check box")
                              : QCoreApplication::translate("UnsavedEdits", "off", "a check box");
    const QString text = qobject_cast<const QComboBox *>(control) != nullptr
        ? value.toList().value(1).toString()
        : value.toString();
    return text.isEmpty() ? QCoreApplication::translate("UnsavedEdits", "(empty)") : text;
}

} // namespace

UnsavedEdits::UnsavedEdits(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    connect(&m_history, &QUndoStack::cleanChanged, this, &UnsavedEdits::updateMark);
}

UnsavedEdits::~UnsavedEdits()
{
    // The steps refer to this object; they go first, without a word to it:
    // the window and its form are already half gone.
    disconnect(&m_history, nullptr, this, nullptr);
    m_history.clear();
}

void UnsavedEdits::watch(QLineEdit *box)
{
    m_controls.append(box);
    // textEdited comes from the user only, never from setText().
    connect(box, &QLineEdit::textEdited, this, [this, box] { startTyping(box); });
    connect(box, &QLineEdit::editingFinished, this, &UnsavedEdits::endTyping);
    box->installEventFilter(this);
}

bool UnsavedEdits::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QComboBox *>(watched);
    if (list != nullptr && event->type() == QEvent::KeyPress)
        m_keyedList = changesIndex(*static_cast<const QKeyEvent *>(event)) ? list : nullptr;
    if (list != nullptr && event->type() == QEvent::MouseButtonPress)
        m_keyedList.clear();
    if (event->type() == QEvent::FocusOut && watched == m_typing
        && static_cast<const QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        endTyping();
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)
            || key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            // Not taken by the box: the window's shortcut fires.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void UnsavedEdits::watch(QComboBox *list)
{
    m_controls.append(list);
    connect(list, &QComboBox::activated, this, [this, list] { chosen(list); });
    list->installEventFilter(this);
}

void UnsavedEdits::chosen(QComboBox *list)
{
    // Keys that step through a closed list are one visit, as typing in a box
    // is: one step once the focus leaves it. A choice from the open list is
    // a step of its own.
    if (m_keyedList == list) {
        m_keyedList.clear();
        startTyping(list);
    } else {
        markEdited(list);
    }
}

void UnsavedEdits::watch(QAbstractButton *button)
{
    m_controls.append(button);
    connect(button, &QAbstractButton::clicked, this, [this, button] { markEdited(button); });
}

void UnsavedEdits::takeInNewControls()
{
    for (Snapshot *values : {&m_shown, &m_saved}) {
        for (qsizetype i = values->values.size(); i < m_controls.size(); ++i)
            values->values.append(valueOf(m_controls[i]));
    }
}

void UnsavedEdits::startTyping(QWidget *box)
{
    if (m_typing != box)
        endTyping();
    // Before any file is open there is nothing a Save could write.
    if (m_fileName.isEmpty())
        return;
    m_typing = box;
    updateMark();
}

void UnsavedEdits::endTyping()
{
    if (m_typing.isNull())
        return;
    QWidget *box = m_typing;
    m_typing.clear();
    // The typing changed its box alone (and the clamp that box): whatever
    // else differs now is the next step's, which may be what ended it.
    Snapshot now = m_shown;
    const qsizetype at = m_controls.indexOf(box);
    if (at < 0 || at >= now.values.size())
        now = snapshot();
    else
        now.values[at] = valueOf(box);
    record(box, std::move(now));
}

void UnsavedEdits::markEdited(QWidget *source)
{
    endTyping();
    record(source, snapshot());
}

void UnsavedEdits::record(QWidget *source, Snapshot now)
{
    if (m_fileName.isEmpty() || now == m_shown) {
        m_shown = std::move(now);
        updateMark();
        return;
    }
    Snapshot before = std::exchange(m_shown, now);
    m_history.push(new EditStep(*this, std::move(before), std::move(now), source));
    updateMark();
}

UnsavedEdits::Snapshot UnsavedEdits::snapshot() const
{
    Snapshot values;
    values.values.reserve(m_controls.size());
    for (const QPointer<QWidget> &control : m_controls)
        values.values.append(valueOf(control));
    if (m_form != nullptr)
        values.hidden = m_form->hiddenValue();
    return values;
}

void UnsavedEdits::apply(const Snapshot &values)
{
    for (qsizetype i = 0; i < m_controls.size() && i < values.values.size(); ++i) {
        if (!m_controls[i].isNull() && valueOf(m_controls[i]) != values.values[i]) {
            setValueOf(m_controls[i], values.values[i]);
        }
    }
    if (m_form != nullptr)
        m_form->setHiddenValue(values.hidden);
    m_shown = values;
}

QWidget *UnsavedEdits::undo()
{
    endTyping();
    if (!m_history.canUndo())
        return nullptr;
    const auto *step = static_cast<const EditStep *>(m_history.command(m_history.index() - 1));
    m_history.undo();
    updateMark();
    return step->control();
}

QWidget *UnsavedEdits::redo()
{
    endTyping();
    if (!m_history.canRedo())
        return nullptr;
    const auto *step = static_cast<const EditStep *>(m_history.command(m_history.index()));
    m_history.redo();
    updateMark();
    return step->control();
}

void UnsavedEdits::setCurrentFile(const QString &name)
{
    m_fileName = name;
    m_typing.clear();
    m_history.clear();
    m_shown = m_saved = snapshot();
    updateMark();
}

void UnsavedEdits::markSaved(const QString &name)
{
    // Typing the save wrote is a step like any other.
    endTyping();
    m_fileName = name;
    m_shown = m_saved = snapshot();
    // The values shown after a save are what the file holds: the last
    // step's "after" is now this, so that Redo back to it is saved again.
    if (m_history.index() > 0)
        static_cast<const EditStep *>(m_history.command(m_history.index() - 1))->setAfter(m_saved);
    m_history.setClean();
    updateMark();
}

bool UnsavedEdits::hasEdits() const
{
    return m_edited;
}

QStringList UnsavedEdits::changes()
{
    endTyping();
    QStringList lines;
    const Snapshot now = snapshot();
    for (qsizetype i = 0; i < m_controls.size() && i < m_saved.values.size(); ++i) {
        if (m_controls[i].isNull() || now.values[i] == m_saved.values[i])
            continue;
        const QWidget *control = m_controls[i];
        lines << QCoreApplication::translate("UnsavedEdits", "%1: %2 → %3",
            "a changed field: its name, the value it had, the value it has")
                     .arg(control->accessibleName(), shownValue(control, m_saved.values[i]),
                         shownValue(control, now.values[i]));
    }
    if (m_form != nullptr && now.hidden != m_saved.hidden)
        lines << m_form->hiddenValueChange(m_saved.hidden, now.hidden);
    return lines;
}

QString UnsavedEdits::changesInWords(const QStringList &changes)
{
    QStringList lines = changes.mid(0, kShownChanges);
    if (changes.size() > kShownChanges)
        lines << QCoreApplication::translate(
            "UnsavedEdits", "and %n more", nullptr, int(changes.size() - kShownChanges));
    return lines.join(QLatin1Char('\n'));
}

void UnsavedEdits::updateMark()
{
    // Unsaved means a value differs from the one last read or saved, however
    // the steps that led there went: edits that cancel out leave nothing.
    setEdited(!m_fileName.isEmpty() && snapshot() != m_saved);
    emit historyChanged();
}

bool UnsavedEdits::canUndo() const
{
    return !m_typing.isNull() || m_history.canUndo();
}

bool UnsavedEdits::canRedo() const
{
    // Typing ends as a new step, which leaves nothing to redo.
    return m_typing.isNull() && m_history.canRedo();
}

QString UnsavedEdits::undoName() const
{
    return m_typing.isNull() ? m_history.undoText() : stepName(m_typing);
}

QString UnsavedEdits::redoName() const
{
    return canRedo() ? m_history.redoText() : QString();
}

void UnsavedEdits::setEdited(bool edited)
{
    if (edited == m_edited)
        return;
    m_edited = edited;
    // The mark is put in only while there are edits, so that the title reads
    // exactly as the window set it the rest of the time.
    if (edited) {
        m_title = m_window->windowTitle();
        m_window->setWindowTitle(m_title + QStringLiteral("[*]"));
        m_window->setWindowModified(true);
    } else {
        m_window->setWindowModified(false);
        m_window->setWindowTitle(m_title);
    }
}

QString UnsavedEdits::questionTitle()
{
    return QCoreApplication::translate("UnsavedEdits", "Unsaved changes");
}

UnsavedEdits::BeforeLeaving UnsavedEdits::askBeforeLeaving(Leaving why)
{
    endTyping();
    if (!m_edited)
        return BeforeLeaving::GoOn;
    const QString &name = m_fileName;
    const QString changed = changesInWords(changes());
    QString text;
    switch (why) {
    case Leaving::Closing:
        text = QCoreApplication::translate(
            "UnsavedEdits", "Save the changes to “%1” before closing?")
                   .arg(name);
        break;
    case Leaving::OpeningAnother:
        text = QCoreApplication::translate(
            "UnsavedEdits", "Save the changes to “%1” before opening another saved state?")
                   .arg(name);
        break;
    case Leaving::Reloading:
        text = QCoreApplication::translate(
            "UnsavedEdits", "Save the changes to “%1” before reading it again?")
                   .arg(name);
        break;
    case Leaving::Reverting: {
        text
            = QCoreApplication::translate("UnsavedEdits", "Drop these changes and read “%1” again?")
                  .arg(name);
        if (!changed.isEmpty())
            text += QStringLiteral("\n\n") + changed;
        return MessageBox::question(
                   m_window, QCoreApplication::translate("UnsavedEdits", "Revert"), text)
            ? BeforeLeaving::GoOn
            : BeforeLeaving::Stay;
    }
    }
    if (!changed.isEmpty())
        text += QStringLiteral("\n\n") + changed;
    switch (MessageBox::askToSave(m_window, questionTitle(), text)) {
    case MessageBox::SaveChoice::Save:
        return BeforeLeaving::SaveFirst;
    case MessageBox::SaveChoice::Discard:
        return BeforeLeaving::GoOn;
    case MessageBox::SaveChoice::Cancel:
        break;
    }
    return BeforeLeaving::Stay;
}

} // namespace Common
