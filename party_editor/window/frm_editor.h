#pragma once

#include "control_registry.h"
#include "open_state_dialog.h"
#include "panel_strips.h"
#include "window_state_view.h"

#include "backup.h"
#include "unsaved_edits.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

class QLabel;
class QLineEdit;
class QPixmap;

namespace Vessivar {

class TabStrip;

// The party editor's main window. Its body is three tab strips, each with one
// panel per tab, and every field of a saved state sits on those panels:
//   tbsOptions  the seven party members      panels picOptions_0 to _6
//   tabOptions3 "Capsule M." and "General"   panels picOptions3_0 and _1
//   tabOptions2 the seven capsule monsters   panels picOptions2_0 to _6
// Every control carries its name as its objectName, a member of a control
// array as name_index ("txtHPL_3" is the left "H. Points:" box of the fourth
// party member); control() finds them. The window keeps no data of its own:
// the fields are the only record of the values shown.
class FrmEditor : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kPartyMembers = 7;
    static constexpr int kCapsuleMonsters = 7;

    explicit FrmEditor(QWidget *parent = nullptr);

    // What main() sets up before the window: the program's name, desktop
    // entry and icon, and the style.
    static void setUpApplication();
    // The line under the usage that --help shows.
    static QString summary();

    // A control of this window by its objectName, or nullptr. Builds every
    // panel first, so that any control of the window can be found.
    template<typename T = QWidget> T *control(const QString &name)
    {
        buildAllPanels();
        return m_controls.find<T>(name);
    }
    // The controls made so far, without building any panel.
    const ControlRegistry &controls() const { return m_controls; }

    // The window opens with only the panel in front of each strip filled;
    // the others get their controls when their tab is first selected, or all
    // at once before a file is read or written. Building is done once.
    void buildAllPanels();
    bool isPanelBuilt(const QWidget *panel) const;

    static const QString &caption(); // the window title

    // Reads every field of the saved state into the boxes; on an error, says
    // so and changes nothing. Returns whether the file loaded. A file that
    // loaded gets a backup again at its first save.
    bool LoadState(const QString &fileName);
    // Patches the boxes' values into the saved state and shows what it then
    // holds; on an error, says so and leaves the file as it was. The first
    // save after a load keeps the file as it was beside it (Common::
    // FirstSaveBackup), or asks whether to go on without. Returns whether
    // the file was written.
    bool SaveState(const QString &fileName);

    // The title of the question asked when no backup can be made.
    static QString noBackupTitle();

    // The Open dialog; it holds the current file, the one Save writes to.
    OpenStateDialog OSdlg;

    // What Open does once it has a file name, from the dialog, a drop or the
    // command line: asks first about unsaved edits; only a file that loaded
    // becomes the one Save writes to.
    void openChosenFile(const QString &fileName);
    // Whether values typed or chosen since the last Open or Save are not yet
    // written.
    bool hasUnsavedEdits() const { return m_edits->hasEdits(); }

public slots:
    // File menu.
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();
    // Help menu; its Help item has no command.
    void mnuFileAbout_Click();

    // A tab was selected, by a click or by the program: show its panel.
    void tbsOptions_Click();
    void tabOptions2_Click();
    void tabOptions3_Click();

    // A key went down while the strip had the focus: Ctrl+Tab selects the
    // next tab. keyCode and shift as TabStrip::keyDown gives them.
    void tbsOptions_KeyDown(qint16 &keyCode, qint16 &shift);
    void tabOptions2_KeyDown(qint16 &keyCode, qint16 &shift);
    void tabOptions3_KeyDown(qint16 &keyCode, qint16 &shift);

    // Change handlers that are called by name: each runs its box's clamp, as
    // every change of a clamped box's text does (see BoxLayout::clampLimit).
    void txtHPL_Change(int index);
    void txtGP_Change();

protected:
    bool focusNextPrevChild(bool next) override;
    // Closing the window asks first about unsaved edits.
    void closeEvent(QCloseEvent *event) override;

private:
    static constexpr int kNoClamp = -1;

    // One box of a row: its name, place and width in twips, the most
    // characters typed into it (-1 for no limit), and the limit its clamp
    // holds it to (ClampText), if it has one.
    struct BoxLayout {
        const char *name;
        int left;
        int width;
        int maxLength;
        int clampLimit = kNoClamp;
    };

    // One tab strip of the window and how its panels are made.
    struct StripDefinition {
        const char *name;      // the strip's objectName
        const char *panelName; // its panels' control array
        StripLayout layout;
        QStringList (*tabs)();
        QPixmap (*tabPicture)(int tab); // nullptr: tabs without pictures
        void (FrmEditor::*buildPanel)(QWidget *panel, int tab);
        void (FrmEditor::*click)();
        void (FrmEditor::*keyDown)(qint16 &, qint16 &);
    };
    static std::span<const StripDefinition> stripDefinitions();

    void buildMenus();
    void buildStrips(QWidget *client);
    void addStrip(QWidget *client, const StripDefinition &definition);
    void connectStrip(PanelStrip &strip, const StripDefinition &definition);

    void buildPartyPanel(QWidget *panel, int member);
    void buildCapsuleMonsterPanel(QWidget *panel, int monster);
    void buildCapsuleOrGeneralPanel(QWidget *panel, int tab);
    void buildActiveCapsulePanel(QWidget *panel);
    void buildGeneralPanel(QWidget *panel);

    // One row of a panel: a field caption of the label array lblEditor, then
    // its boxes. `member` is the index of the boxes' control arrays, -1 for
    // single boxes.
    void addRow(QWidget *panel, int labelIndex, int member, int top, const QString &caption,
        int labelLeft, std::initializer_list<BoxLayout> boxes, int boxHeight = 315);
    QLineEdit *addTextBox(
        QWidget *panel, const BoxLayout &layout, int member, const QRect &geometry);
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text);

    QLineEdit &box(const QString &objectName) const;

    ControlRegistry m_controls;
    PanelStrips m_strips;
    WindowStateView m_stateView {m_controls};
    QHash<QString, const Process::Field *> m_fields; // by the control's objectName
    Common::FirstSaveBackup m_backups;
    Common::UnsavedEdits *m_edits = nullptr;
};

} // namespace Vessivar
