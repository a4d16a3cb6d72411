#pragma once

#include "item_editor/core/inventory.h"

#include "common/widgets/editor_window.h"
#include "common/widgets/state_form.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;

namespace Ombrith {

// The item editor's one window: the "First 16 Slots" tab with the sixteen item boxes and
// the item search, the "Misc. Features" tab with the fill modes, and the File and Help
// menus. A saved state dropped on the window opens as through File/Open.
class ItemWindow : public Common::EditorWindow, private Common::StateForm {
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
    // Position of the last search hit, 0 after a search that found nothing.
    int foundPos() const { return m_foundPos; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Open reads no value: the item editor only writes.
    void showState(const QByteArray &image) override;
    // The sixteen boxes or the chosen fill, written into the image.
    [[nodiscard]] std::unique_ptr<Common::ImagePatch> valuesToSave() const override;
    // The fill mode, which no control shows alone: undo and redo keep it.
    [[nodiscard]] QVariant hiddenValue() const override;
    void setHiddenValue(const QVariant &value) override;
    [[nodiscard]] QString hiddenValueChange(
        const QVariant &before, const QVariant &after) const override;

    void buildSlotsPanel(QWidget *panel);
    void buildFillPanel(QWidget *panel);

    void showAbout();
    void findFirst();
    void findNext();
    void searchFrom(int start);
    void chooseList1Combinations();
    void chooseList2Combinations();
    void chooseRandomFill();

    Inventory::InventoryRequest inventoryRequest() const;

    QStackedWidget *m_panels = nullptr;
    std::array<QComboBox *, Inventory::kBoxCount> m_itemBoxes {};
    QLineEdit *m_searchText = nullptr;
    QLabel *m_searchResult = nullptr;
    QGroupBox *m_list1Frame = nullptr;
    QGroupBox *m_randomFrame = nullptr;
    QGroupBox *m_list2Frame = nullptr;
    std::array<QRadioButton *, std::tuple_size_v<decltype(Inventory::kList1Categories)>>
        m_list1Options {};
    std::array<QRadioButton *, std::tuple_size_v<decltype(Inventory::kList2Categories)>>
        m_list2Options {};
    std::array<QRadioButton *, 2> m_randomOptions {};
    QLabel *m_selectedMode = nullptr;

    Inventory::FillMode m_fillMode = Inventory::FillMode::None;
    int m_foundPos = 0;
};

} // namespace Ombrith
