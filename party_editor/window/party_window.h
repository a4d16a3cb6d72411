#pragma once

#include "party_editor/window/field_boxes.h"

#include "common/widgets/editor_window.h"

#include <QString>

#include <vector>

class QLabel;

namespace Vessivar {

// The party editor's main window. Its body is three tab strips, each with a
// stack of panels, one per tab, and every field of a saved state has its box
// on those panels:
//   tbsOptions  the seven party members      panels picOptions_0 to _6
//   tabOptions3 "Capsule M." and "General"   panels picOptions3_0 and _1
//   tabOptions2 the seven capsule monsters   panels picOptions2_0 to _6
// Every control carries its name as its objectName, a member of a control
// array as name_index ("txtHPL_3" is the left "H. Points:" box of the fourth
// party member). The window keeps no data of its own: the boxes are the only
// record of the values shown.
class PartyWindow : public Common::EditorWindow {
    Q_OBJECT
public:
    explicit PartyWindow(QWidget *parent = nullptr);
    ~PartyWindow() override;

    // What main() sets up before the window: the program's name, desktop
    // entry and icon, and the style.
    static void setUpApplication();
    // The line under the usage that --help shows.
    static QString summary();
    static QString caption(); // the window title

    // A control of this window by its objectName, or nullptr. Builds every
    // panel first, so that any control of the window can be found.
    template<typename T = QWidget> T *control(const QString &name)
    {
        buildAllPanels();
        return findChild<T *>(name);
    }

    // The window opens with only the panel in front of each strip filled;
    // the others get their controls when their tab is first selected (their
    // boxes start with what Open showed), or all at once here. Building is
    // done once.
    void buildAllPanels();
    bool isPanelBuilt(const QWidget *panel) const;

    // The boxes of the fields, every panel built.
    FieldBoxes &boxes()
    {
        buildAllPanels();
        return m_boxes;
    }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // How a strip's panels are made: a member function per kind of panel,
    // given the panel and its tab.
    using PanelBuilder = void (PartyWindow::*)(QWidget *panel, int tab);
    // One tab strip, and which of its panels are still empty.
    struct LazyStrip {
        PanelStrip strip;
        PanelBuilder build = nullptr;
        std::vector<bool> built;
    };

    void buildMenus();
    void addStrip(QWidget *client, const StripLayout &layout, PanelBuilder build);
    // Builds the tab's panel if it is still empty; true when it did.
    bool buildPanel(LazyStrip &strip, int tab);
    void buildSelectedPanel(std::size_t strip);
    void restoreTabOrder() const;

    void buildPartyPanel(QWidget *panel, int member);
    void buildCapsuleMonsterPanel(QWidget *panel, int monster);
    void buildCapsuleOrGeneralPanel(QWidget *panel, int tab);
    void buildActiveCapsulePanel(QWidget *panel);
    void buildGeneralPanel(QWidget *panel);
    // The captions of the fields on a panel (`index`: the member or the
    // monster it shows, -1 for the others), labels of the array lblEditor,
    // each the buddy of its box.
    void addCaptions(QWidget *panel, Codec::Panel kind, int index);
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text);

    void showAbout();

    std::vector<LazyStrip> m_strips;
    FieldBoxes m_boxes;
    bool m_centredWithFrame = false; // centred again once the system's frame is known
};

} // namespace Vessivar
