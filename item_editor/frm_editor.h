#pragma once

#include "backup.h"
#include "process.h"
#include "unsaved_edits.h"

#include <QMainWindow>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;

namespace Ombrith {

// The item editor's one window: the "First 16 Slots" tab with the sixteen item boxes and
// the item search, the "Misc. Features" tab with the fill modes, and the File and Help
// menus. Handlers are named after their control and event. A saved state dropped on the
// window opens as through File/Open.
class FrmEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmEditor(QWidget *parent = nullptr);

    // What main() sets up before the window: the program's name, desktop entry, icon and
    // style.
    static void setUpApplication();
    // The line under the usage that --help shows.
    static QString summary();

    // True while the "First 16 Slots" panel is the one in place: Save then writes the
    // sixteen boxes. Set by the tab strip's handlers.
    bool useFirst16() const { return m_useFirst16; }
    Process::FillMode fillMode() const { return m_fillMode; }
    // The file chosen in the last successful Open; empty before it.
    QString currentFile() const { return m_currentFile; }
    // Position of the last search hit, 0 after a search that found nothing.
    int foundPos() const { return m_foundPos; }
    // Whether choices made since the last Open or Save are not yet written.
    bool hasUnsavedEdits() const { return m_edits->hasEdits(); }

    // What File/Open does once a file is chosen, by its dialog, a drop or the command
    // line: asks first about unsaved choices, and makes only a file that is taken current.
    void openChosenFile(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing the window asks first about unsaved choices.
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createFirstPanel(QWidget *panel);
    void createSecondPanel(QWidget *panel);

    void Form_Load();
    void tbsOptions_Click();
    bool tbsOptions_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();
    void mnuFileAbout_Click();
    void cmdFind_Click();
    void cmdNext_Click();
    void Frame1_Click();
    void Frame2_Click();
    void Frame3_Click();
    void optCombo_Click(int index);
    void optCombo2_Click(int index);
    void optRandom_Click(int index);

    // File/Save: true when the file now holds the window's choices.
    bool saveInventory();
    void searchFrom(int start);
    Process::InventoryRequest inventoryRequest() const;

    QTabBar *m_tbsOptions = nullptr;
    std::array<QWidget *, 2> m_picOptions {};
    std::array<QComboBox *, Process::BoxCount> m_cboItems {};
    QLineEdit *m_txtFind = nullptr;
    QLabel *m_lblItem = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    std::array<QRadioButton *, std::tuple_size_v<decltype(Process::List1Categories)>> m_optCombo {};
    std::array<QRadioButton *, std::tuple_size_v<decltype(Process::List2Categories)>>
        m_optCombo2 {};
    std::array<QRadioButton *, 2> m_optRandom {};
    QLabel *m_lblSel = nullptr;
    QPlainTextEdit *m_txtList1 = nullptr;
    QPlainTextEdit *m_txtList2 = nullptr;

    int m_panelInPlace = 0; // the panel the last tab click put in place
    bool m_useFirst16 = true;
    Process::FillMode m_fillMode = Process::FillMode::None;
    QString m_currentFile;
    Common::FirstSaveBackup m_backups; // of the current file, before its first overwrite
    Common::UnsavedEdits *m_edits = nullptr;
    int m_foundPos = 0;
};

} // namespace Ombrith
