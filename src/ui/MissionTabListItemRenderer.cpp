/*
 * Shows one tab as a button taken from the layout and keeps its look in step with the dialog's
 * current index. commitData copies the index and type out of the item, dresses the button and, if
 * the dialog stands at this index, marks the tab selected and reports itself through changeTab.
 * The dialog is held weakly, so a tab never keeps it alive.
 */
#include "ui/MissionTabListItemRenderer.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "data/MissionTabData.h"
#include "engine/Engine.h"
#include "platform/display/AssetManager.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MissionDialog.h"

namespace zubrix {

void MissionTabListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    // A second call keeps the button already made.
    if (btn) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData, false));
    btn = built ? as<ContainerButton>(DisplayUtil::find(*built, "btn")) : nullptr;
    if (!btn) throw std::runtime_error("the mission tab has no button");
    addChild(btn);
    setSize(btn->width(), btn->height());
    commitData();
}

void MissionTabListItemRenderer::commitData() {
    const auto* tab = std::any_cast<MissionTabData>(&data());
    if (!tab || !btn) return;
    index_ = tab->index;
    type_ = tab->type;
    // Weak because the renderer holds the button: a strong reference back would be a cycle that
    // keeps both alive.
    btn->helperObject = std::weak_ptr<MissionTabListItemRenderer>(
        std::static_pointer_cast<MissionTabListItemRenderer>(refOf(this)));
    if (const auto name = as<ColorTextField>(part("txtName"))) name->setText(tab->name);
    // The index wraps and is padded to two digits: index 9 gives 9 % 8 = 1 and so a name ending in
    // "01".
    const auto background = fmt::format("{}{:02d}", BACKGROUND_PREFIX, index_ % BACKGROUNDS);
    if (const auto texture = Engine::assetManager().texture(background)) btn->setBackground(texture);
    const auto owner = dialog.lock();
    if (owner && !owner->isDisposed() && owner->getCurrentTabIdx() == index_) {
        setSelected(true);
        // Comes after index_ and type_ are set, since the dialog is handed this renderer and may
        // ask it for both.
        owner->changeTab(*this);
    } else {
        setSelected(false);
    }
}

void MissionTabListItemRenderer::setSelected(bool selected) {
    if (const auto plain = part("imgNonSelected")) plain->setVisible(!selected);
    if (const auto name = as<ColorTextField>(part("txtName"))) {
        name->setColor(selected ? SELECTED_COLOR : UNSELECTED_COLOR);
        // The dark outline lifts the white label off the coloured key; on the cream cover it only blurs.
        name->setOutline(selected);
    }
}

void MissionTabListItemRenderer::onDispose() {
    if (btn) btn->dispose();
    ListItemRenderer::onDispose();
}

Ref<DisplayObject> MissionTabListItemRenderer::part(const char* name) const {
    return btn ? DisplayUtil::find(*btn, name) : nullptr;
}

}  // namespace zubrix
