#pragma once

#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace Vessivar {

class TabStrip;

// Where a strip and its panels stand in the window, in twips. A panel's home
// left is panelLeft; the panels are siblings of the strip, in front of it.
struct StripLayout {
    int left, top, width, height;
    int panelLeft, panelTop, panelWidth, panelHeight;
};

// One tab strip and its panels, one per tab, each with the builder that makes
// its controls: a builder is emptied once it has run.
struct PanelStrip {
    using Builder = std::function<void(QWidget *panel)>;

    StripLayout layout;
    TabStrip *bar = nullptr;
    std::vector<QWidget *> panels;
    std::vector<Builder> builders;
};

// The window's tab strips. A panel gets its controls only when first needed:
// the window shows panel 0 of each strip as it opens, the others are built
// when their tab is first selected, or all at once before a file is read or
// written. Building a panel keeps the Tab order of the window's layout.
class PanelStrips {
public:
    PanelStrip &add(const StripLayout &layout, TabStrip *bar);
    void addPanel(PanelStrip &strip, QWidget *panel, PanelStrip::Builder build);

    PanelStrip &operator[](std::size_t index) { return m_strips[index]; }

    // Builds panel 0 of each strip and raises it in front of the others.
    void buildFrontPanels();
    void buildAll();
    // False only for a panel whose controls are still to be made.
    bool isBuilt(const QWidget *panel) const;

    // A strip's Click: builds the selected tab's panel, then moves it to its
    // home left and enables it; every other panel of the strip goes to left
    // -20000 twips, out of sight, disabled, so that none of its controls can
    // take the focus. Nothing else about the panels changes.
    void showSelected(PanelStrip &strip);
    // A strip's KeyDown: Ctrl+Tab selects the next tab.
    static void keyDown(PanelStrip &strip, qint16 keyCode, qint16 shift);

    // Whether the widget stands on a panel whose tab is not selected.
    bool isOnHiddenPanel(const QWidget *widget) const;

private:
    bool build(PanelStrip &strip, std::size_t tab); // false when built before
    void restoreTabOrder() const;

    std::deque<PanelStrip> m_strips; // stable references as strips are added
    int m_unbuilt = 0;
};

} // namespace Vessivar
