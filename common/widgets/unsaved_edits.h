#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace Common {

// Whether a window holds edits that no Save has written yet. An edit is a
// change the user makes to a box, a list, a check box or a choice while a
// file is open; what a program sets itself (a load, a clamp, the values shown
// after a save) is none. While there are edits the window's title carries
// Qt's modified mark ("[*]" and windowModified); without them it reads
// exactly as the window set it. Before they would be lost, the window asks
// whether to save them.
class UnsavedEdits : public QObject {
    Q_OBJECT
public:
    explicit UnsavedEdits(QWidget *window);

    // Makes the user's changes of the control edits: typing in a box, a
    // choice in a list, a click on a check box, a push button that toggles
    // or an option.
    void watch(QLineEdit *box);
    void watch(QComboBox *list);
    void watch(QAbstractButton *button);

    // An edit made some other way (a click on a frame that chooses a mode).
    void markEdited();

    // The state the window now shows or last saved, by the name the question
    // gives it ("slot.zst", or a running game's): no edits any more.
    void setCurrentFile(const QString &name);

    [[nodiscard]] bool hasEdits() const { return m_edited; }

    // Why edits would be lost.
    enum class Leaving { Closing, OpeningAnother, Reloading };

    // What the window does before edits would be lost.
    enum class BeforeLeaving { GoOn, SaveFirst, Stay };

    // Asks, when there are edits, whether to save them first: GoOn when
    // there is nothing to lose or the user discards the edits, SaveFirst when
    // the window is to save before it goes on, Stay when it must stay as it is.
    [[nodiscard]] BeforeLeaving askBeforeLeaving(Leaving why) const;

    // The question's title.
    [[nodiscard]] static QString questionTitle();

private:
    void setEdited(bool edited);

    QWidget *m_window;
    QString m_title; // the window's title without the mark
    QString m_fileName;
    bool m_edited = false;
};

} // namespace Common
