#include "panel_strips.h"

#include "tab_strip.h"
#include "twips.h"

#include <QWidget>

#include <utility>

namespace Vessivar {
namespace {

constexpr int kOutOfSightLeft = -20000; // twips

} // namespace

PanelStrip &PanelStrips::add(const StripLayout &layout, TabStrip *bar)
{
    PanelStrip &strip = m_strips.emplace_back();
    strip.layout = layout;
    strip.bar = bar;
    return strip;
}

void PanelStrips::addPanel(PanelStrip &strip, QWidget *panel, PanelStrip::Builder build)
{
    strip.panels.push_back(panel);
    strip.builders.push_back(std::move(build));
    ++m_unbuilt;
}

void PanelStrips::buildFrontPanels()
{
    // Only the panels in front are seen as the window opens; building the
    // ones behind them (nearly 300 controls) is left until they are needed,
    // which keeps the window's start quick.
    for (PanelStrip &strip : m_strips)
        build(strip, 0);
    restoreTabOrder();
    // As the window opens, every panel stands at its home place, enabled,
    // and panel 0 of each strip in front of the others.
    for (PanelStrip &strip : m_strips)
        strip.panels.front()->raise();
}

void PanelStrips::buildAll()
{
    if (m_unbuilt == 0)
        return;
    for (PanelStrip &strip : m_strips) {
        for (std::size_t tab = 0; tab < strip.panels.size(); ++tab)
            build(strip, tab);
    }
    restoreTabOrder();
}

bool PanelStrips::isBuilt(const QWidget *panel) const
{
    for (const PanelStrip &strip : m_strips) {
        for (std::size_t tab = 0; tab < strip.panels.size(); ++tab) {
            if (strip.panels[tab] == panel)
                return !strip.builders[tab];
        }
    }
    return true;
}

bool PanelStrips::build(PanelStrip &strip, std::size_t tab)
{
    // Taken out first: the panel counts as built while its builder runs.
    const PanelStrip::Builder builder = std::exchange(strip.builders[tab], nullptr);
    if (!builder)
        return false;
    --m_unbuilt;
    QWidget *panel = strip.panels[tab];
    builder(panel);
    // Controls made on a panel that is already on screen stay hidden until
    // they are shown.
    if (panel->isVisible()) {
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->show();
    }
    return true;
}

void PanelStrips::restoreTabOrder() const
{
    // Tab walks each strip and then its panels' controls in the order of the
    // window's layout, whatever order the panels were built in.
    QWidget *previous = nullptr;
    const auto append = [&previous](QWidget *widget) {
        if (widget->focusPolicy() == Qt::NoFocus)
            return;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (const PanelStrip &strip : m_strips) {
        append(strip.bar);
        for (QWidget *panel : strip.panels) {
            for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                append(control);
        }
    }
}

void PanelStrips::showSelected(PanelStrip &strip)
{
    const int selected = strip.bar->currentIndex();
    const auto panelCount = static_cast<int>(strip.panels.size());
    if (selected >= 0 && selected < panelCount && build(strip, static_cast<std::size_t>(selected)))
        restoreTabOrder();

    for (int i = 0; i < strip.bar->count() && i < panelCount; ++i) {
        QWidget *panel = strip.panels[static_cast<std::size_t>(i)];
        const bool shown = i == selected;
        const int left = shown ? strip.layout.panelLeft : kOutOfSightLeft;
        panel->move(Common::Twips::toPixels(left), panel->y());
        panel->setEnabled(shown);
    }
}

void PanelStrips::keyDown(PanelStrip &strip, qint16 keyCode, qint16 shift)
{
    selectNextTabOnCtrlTab(*strip.bar, keyCode, shift);
}

bool PanelStrips::isOnHiddenPanel(const QWidget *widget) const
{
    for (const PanelStrip &strip : m_strips) {
        for (std::size_t tab = 0; tab < strip.panels.size(); ++tab) {
            if (static_cast<int>(tab) != strip.bar->currentIndex()
                && strip.panels[tab]->isAncestorOf(widget)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Vessivar
