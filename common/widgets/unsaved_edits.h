#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <QVariant>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace Common {

class StateForm;

// The user's edits of a window, one undo stack of them, and whether any is
// not yet saved. An edit is a change the user makes to a box, a list, a check
// box or a choice while a file is open; what a program sets itself (a load, a
// clamp, the values shown after a save) is none. Typing in one box, and the
// keys that step through a closed list, are one step until the focus leaves
// it; a choice from an open list, a click or a fill is one step; each step
// keeps the values of every watched control before and after it, so a clamp
// the typing caused is part of it.
//
// Unsaved means a value differs: while the window's values differ from those
// last read or saved, its title carries Qt's modified mark ("[*]" and
// windowModified), and the questions before edits would be lost and the
// list of changes come from the same comparison; edits that cancel out
// leave nothing unsaved. Without the mark the title reads exactly as the
// window set it.
class UnsavedEdits : public QObject {
    Q_OBJECT
public:
    explicit UnsavedEdits(QWidget *window);
    ~UnsavedEdits() override;

    // Makes the user's changes of the control edits: typing in a box, a
    // choice in a list, a click on a check box, a push button that toggles
    // or an option. The control's accessible name names its steps.
    void watch(QLineEdit *box);
    void watch(QComboBox *list);
    void watch(QAbstractButton *button);

    // Controls watched since the last Open, made and filled on a panel built
    // only when first shown, hold what was opened: taken in as they are.
    void takeInNewControls();

    // The form whose hidden value (one no control shows) a step keeps too.
    void setForm(StateForm *form) { m_form = form; }

    // One step of `source` (a list, a button, or a click on a frame that
    // chooses a mode), named by its accessible name; typing in progress in
    // another box ends first, as a step of its own.
    void markEdited(QWidget *source = nullptr);

    // The state the window now shows, opened or read again, by the name the
    // question gives it ("slot.zst", or a running game's): no edits, and
    // nothing to undo.
    void setCurrentFile(const QString &name);
    // The values just saved: the stack's clean point, its steps kept.
    void markSaved(const QString &name);

    [[nodiscard]] bool hasEdits() const;

    // The Edit menu's state and names. Typing not yet ended is the step Undo
    // undoes first.
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    [[nodiscard]] QString undoName() const;
    [[nodiscard]] QString redoName() const;
    // Undoes (or redoes) the last step, the typing in progress first ended.
    // Returns the control it changed, for the window to show, or null.
    QWidget *undo();
    QWidget *redo();

    // What differs from the last Open or Save, a line a control:
    // "Level of Corwyn: 42 → 50".
    [[nodiscard]] QStringList changes();
    // The lines for a message, at most kShownChanges, then "and N more".
    [[nodiscard]] static QString changesInWords(const QStringList &changes);
    static constexpr int kShownChanges = 10;

    // Why edits would be lost.
    enum class Leaving { Closing, OpeningAnother, Reloading, Reverting };

    // What the window does before edits would be lost.
    enum class BeforeLeaving { GoOn, SaveFirst, Stay };

    // Asks, when there are edits, whether to save them first: GoOn when
    // there is nothing to lose or the user discards the edits, SaveFirst when
    // the window is to save before it goes on, Stay when it must stay as it is.
    // Reverting asks only whether to drop them.
    [[nodiscard]] BeforeLeaving askBeforeLeaving(Leaving why);

    // The question's title.
    [[nodiscard]] static QString questionTitle();

    // Every watched control's value, and the form's hidden one.
    struct Snapshot {
        QVariantList values;
        QVariant hidden;
        bool operator==(const Snapshot &) const = default;
    };

signals:
    // The steps, the typing in progress or the saved point changed.
    void historyChanged();

protected:
    // A watched box leaves Ctrl+Z and its kin to the window's Edit menu.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class EditStep;

    void startTyping(QWidget *box);
    void chosen(QComboBox *list);
    void endTyping();
    void record(QWidget *source, Snapshot now);
    [[nodiscard]] Snapshot snapshot() const;
    void apply(const Snapshot &values);
    void updateMark();
    void setEdited(bool edited);

    QWidget *m_window;
    StateForm *m_form = nullptr;
    QList<QPointer<QWidget>> m_controls;
    QUndoStack m_history;
    Snapshot m_shown; // the values as the last step left them
    Snapshot m_saved; // and as the last Open or Save left them
    // The box being typed in, or the list stepped through with keys, its
    // step not yet taken.
    QPointer<QWidget> m_typing;
    QPointer<QComboBox> m_keyedList; // the list a key was just pressed in
    QString m_title;                 // the window's title without the mark
    QString m_fileName;
    bool m_edited = false;
};

} // namespace Common
