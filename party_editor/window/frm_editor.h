#pragma once

#include "file_dialog.h"
#include "window_state_view.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <span>

class QLabel;
class QLineEdit;
class QTabBar;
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

    // A control of this window by its objectName, or nullptr. Builds every
    // panel first, so that any control of the window can be found.
    template<typename T = QWidget> T *control(const QString &name)
    {
        buildAllPanels();
        return findChild<T *>(name);
    }

    // The window opens with only the panel in front of each strip filled;
    // the others get their controls when their tab is first selected, or all
    // at once before a file is read or written. Building is done once.
    void buildAllPanels();
    bool isPanelBuilt(const QWidget *panel) const;

    static const QString &caption(); // the window title

    // Reads every field of the saved state into the boxes; on an error, says
    // so and changes nothing. Returns whether the file loaded.
    bool LoadState(const QString &fileName);
    // Patches the boxes' values into the saved state and shows what it then
    // holds; on an error, says so and leaves the file as it was.
    bool SaveState(const QString &fileName);

    // The Open dialog; it holds the current file, the one Save writes to.
    OpenStateDialog OSdlg;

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

    // Change handlers of the clamped boxes: each holds its box, or member
    // `index` of its box array, between 0 and the box's limit (ClampText).
    void txtExp_Change(int index);
    void txtHPL_Change(int index);
    void txtHPR_Change(int index);
    void txtMPL_Change(int index);
    void txtMPR_Change(int index);
    void txtNext_Change(int index);
    void txtATPL_Change(int index);
    void txtATPR_Change(int index);
    void txtDFPL_Change(int index);
    void txtDFPR_Change(int index);
    void txtSTRL_Change(int index);
    void txtSTRR_Change(int index);
    void txtAGLL_Change(int index);
    void txtAGLR_Change(int index);
    void txtGUTL_Change(int index);
    void txtGUTR_Change(int index);
    void txtIP_Change(int index);
    void txtCLevel_Change(int index);
    void txtCExp_Change(int index);
    void txtCCLevel_Change();
    void txtCCHP_Change();
    void txtCCExp_Change();
    void txtATP_Change();
    void txtDFP_Change();
    void txtSTR_Change();
    void txtAGL_Change();
    void txtGUT_Change();
    void txtGP_Change();
    void txtCoins_Change();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    struct BoxLayout {
        const char *name;
        int left;
        int width;
        int maxLength; // typed characters; -1 for no limit
    };

    void buildMenus();
    void buildStrips(QWidget *client);
    void buildPartyPanel(QWidget *panel, int member);
    void buildCapsuleMonsterPanel(QWidget *panel, int monster);
    void buildActiveCapsulePanel(QWidget *panel);
    void buildGeneralPanel(QWidget *panel);
    void buildPanel(QWidget *panel);
    bool buildPanelControls(QWidget *panel); // false when it was built before
    void buildSelectedPanel(const QTabBar &strip, std::span<QWidget *const> panels);
    void connectChangeHandlers(const QWidget &panel);
    void restoreTabOrder();

    // One row of a panel: a field caption of the label array lblEditor, then
    // its boxes. `member` is the index of the boxes' control arrays, -1 for
    // single boxes.
    void addRow(QWidget *panel, int labelIndex, int member, int top, const QString &caption,
        int labelLeft, std::initializer_list<BoxLayout> boxes, int boxHeight = 315);
    QLineEdit *addTextBox(
        QWidget *panel, const QString &name, int member, const QRect &geometry, int maxLength);

    QLineEdit &member(const QString &name, int index) const;
    QLineEdit &single(const QString &name) const;

    bool isOnHiddenPanel(const QWidget *widget) const;

    TabStrip *m_tbsOptions = nullptr;
    TabStrip *m_tabOptions3 = nullptr;
    TabStrip *m_tabOptions2 = nullptr;
    std::array<QWidget *, kPartyMembers> m_picOptions {};
    std::array<QWidget *, 2> m_picOptions3 {};
    std::array<QWidget *, kCapsuleMonsters> m_picOptions2 {};

    // The panels whose controls are still to be made, each with its builder.
    QHash<const QWidget *, std::function<void(QWidget *)>> m_unbuiltPanels;

    WindowStateView m_stateView;
    QHash<QString, QLineEdit *> m_textBoxes;   // by objectName
    QHash<QString, QString> m_accessibleNames; // field objectName -> "Exp, Corwyn"
};
