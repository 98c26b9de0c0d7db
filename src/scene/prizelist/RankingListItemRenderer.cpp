/*
 * Draws one tab of the ranking panel: it takes the button out of a built layout, then fills in
 * label and background from the tab that the list hands over. The panel is held weakly and asked
 * which ranking is current, so a renderer filled after the selection still comes up highlighted.
 * Taps are not handled here.
 */
#include "scene/prizelist/RankingListItemRenderer.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "data/compati/def/RankingDef.h"
#include "engine/Engine.h"
#include "platform/display/AssetManager.h"
#include "platform/layout/LayoutBuilder.h"
#include "scene/prizelist/RankingPanel.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void RankingListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    // The button is built once; a later call keeps it.
    if (btn) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData, false));
    btn = built ? as<ContainerButton>(DisplayUtil::find(*built, "btn")) : nullptr;
    if (!btn) throw std::runtime_error("the ranking tab has no button");
    addChild(btn);
    setSize(btn->width(), btn->height());
    btn->helperObject = Weak<RankingListItemRenderer>(refOf(this));
    show();
}

void RankingListItemRenderer::commitData() {
    if (btn) show();
}

void RankingListItemRenderer::show() {
    // The pointer form of any_cast gives null for an empty or foreign item instead of throwing,
    // and the tab then stays as it was.
    const auto* tab = std::any_cast<RankingPanel::Tab>(&data());
    if (!tab || !tab->def) return;
    tabIndex_ = tab->index;
    if (const auto name = as<ColorTextField>(part("txtName"))) name->setText(tab->def->name);
    // Tab 9 gives 9 % 8 = 1, so it takes the background ending in "01", as tab 1 does.
    const auto background = fmt::format("{}{:02d}", BACKGROUND_PREFIX, tab->index % BACKGROUNDS);
    if (const auto texture = Engine::assetManager().texture(background)) btn->setBackground(texture);
    const auto owner = panel.lock();
    const bool current = owner && owner->getCurrentRankingDef() == tab->def;
    setSelected(current);
    // Registering lets selectTab() deselect this tab later; a tab object that the panel already
    // holds is not replaced.
    if (current && !owner->rankingObj()) owner->setRankingObj(refOf(this));
}

void RankingListItemRenderer::setSelected(bool selected) {
    selected_ = selected;
    if (!btn) return;
    if (const auto plain = part("imgNonSelected")) plain->setVisible(!selected);
    if (const auto name = as<ColorTextField>(part("txtName"))) {
        name->setColor(selected ? SELECTED_COLOR : UNSELECTED_COLOR);
        // The dark outline lifts the white label off the coloured key; on the cream cover it only blurs.
        name->setOutline(selected);
    }
}

void RankingListItemRenderer::onDispose() {
    if (btn) btn->dispose();
    ListItemRenderer::onDispose();
}

Ref<DisplayObject> RankingListItemRenderer::part(const char* name) const {
    return btn ? DisplayUtil::find(*btn, name) : nullptr;
}

}  // namespace zubrix
