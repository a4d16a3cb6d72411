#pragma once

#include "item_editor/core/inventory.h"

#include <QMainWindow>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace Common {
class StateSession;
}

namespace Ombrith {

// The item editor's one window: the "First 16 Slots" tab with the sixteen item boxes and
// the item search, the "Misc. Features" tab with the fill modes, and the File and Help
// menus. A saved state dropped on the window opens as through File/Open.
class ItemWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ItemWindow(QWidget *parent = nullptr);

    // What main() sets up before the window: the program's name, desktop entry, icon and
    // style.
    static void setUpApplication();
    // The line under the usage that --help shows.
    static QString summary();

    // True while the "First 16 Slots" panel is the one shown: Save then writes the
    // sixteen boxes.
    bool useFirst16() const;
    Inventory::FillMode fillMode() const { return m_fillMode; }
    // The file chosen in the last successful Open; empty before it.
    QString currentFile() const;
    // Position of the last search hit, 0 after a search that found nothing.
    int foundPos() const { return m_foundPos; }
    // Whether choices made since the last Open or Save are not yet written.
    bool hasUnsavedEdits() const;

    // What File/Open does once a file is chosen, by its dialog, a drop or the command
    // line: asks first about unsaved choices, and makes only a file that is taken current.
    void openChosenFile(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing the window asks first about unsaved choices.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildSlotsPanel(QWidget *panel);
    void buildFillPanel(QWidget *panel);

    void showSelectedPanel();
    // Ctrl+Tab on the strip selects the next tab; true when it did.
    bool selectNextTabOnCtrlTab(int key, Qt::KeyboardModifiers modifiers);
    void showAbout();
    void findFirst();
    void findNext();
    void searchFrom(int start);
    void chooseList1Combinations();
    void chooseList2Combinations();
    void chooseRandomFill();

    Inventory::InventoryRequest inventoryRequest() const;

    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_panels = nullptr;
    std::array<QComboBox *, Inventory::BoxCount> m_itemBoxes {};
    QLineEdit *m_searchText = nullptr;
    QLabel *m_searchResult = nullptr;
    QGroupBox *m_list1Frame = nullptr;
    QGroupBox *m_randomFrame = nullptr;
    QGroupBox *m_list2Frame = nullptr;
    std::array<QRadioButton *, std::tuple_size_v<decltype(Inventory::List1Categories)>>
        m_list1Options {};
    std::array<QRadioButton *, std::tuple_size_v<decltype(Inventory::List2Categories)>>
        m_list2Options {};
    std::array<QRadioButton *, 2> m_randomOptions {};
    QLabel *m_selectedMode = nullptr;
    QPlainTextEdit *m_list1Text = nullptr;
    QPlainTextEdit *m_list2Text = nullptr;

    Inventory::FillMode m_fillMode = Inventory::FillMode::None;
    Common::StateSession *m_session = nullptr;
    int m_foundPos = 0;
};

} // namespace Ombrith
