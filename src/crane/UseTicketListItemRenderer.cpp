/*
 * Draws one row of the ticket list from parts of a shared layout and rebinds it whenever the list
 * hands it another entry. The parts are built once; each binding then sets count, icon, cover and
 * selection anew. The dialog owns the choice, and the row only mirrors it by comparing ticket ids.
 * The dialog is held weakly, and a row that outlives it is no longer updated.
 */
#include "crane/UseTicketListItemRenderer.h"

#include "crane/CraneGame2d.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketData4Client.h"
#include "engine/Engine.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

UseTicketListItemRenderer::UseTicketListItemRenderer(std::shared_ptr<const Json> layout,
                                                     Ref<TextureAtlas> iconAtlas,
                                                     Weak<UseTicketSelectDialog> dialog, bool noFreeTicket)
    : layout(std::move(layout)),
      iconAtlas(std::move(iconAtlas)),
      dialog(std::move(dialog)),
      noFreeTicket(noFreeTicket) {}

void UseTicketListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    build();
}

void UseTicketListItemRenderer::build() {
    // Both initialize() and commitData() come here, so the flag lets only the first call build. It
    // is set even when the layout is missing, and the row then stays without parts.
    if (std::exchange(built, true) || !layout) return;
    const auto root = as<DisplayObjectContainer>(Engine::uiBuilder().create(layout));
    if (!root) return;
    // Moves a named part from the temporary root into this row. The order of the calls is the
    // drawing order, so the cover, taken last, lies above the button.
    const auto take = [&](const char* name) {
        auto part = DisplayUtil::find(*root, name);
        if (part) addChild(part);
        return part;
    };
    quadFrame = take("quadFrame");
    quadBG = take("quadBG");
    btn = take("btn");
    quadSelect = take("quadSelect");
    spriteUsed = take("spriteUsed");
    // The wanted parts belong to the row by now; this releases the root and what was left in it.
    root->dispose();
    if (quadSelect) {
        // The selection frame lies over the button and would otherwise catch its taps.
        quadSelect->setTouchable(false);
        quadSelect->setVisible(false);
    }
    if (spriteUsed) {
        // A plain cover: the layout's caption is the item picker's, not the tickets'.
        if (const auto cover = as<DisplayObjectContainer>(spriteUsed))
            if (const auto caption = DisplayUtil::find(*cover, "txtUsed")) caption->setVisible(false);
        spriteUsed->setTouchable(true);
        spriteUsed->setVisible(false);
    }
}

// Rows are reused, so each visible state is set both ways here, never just switched on. Without an
// entry or a living dialog the row keeps what it showed before.
void UseTicketListItemRenderer::commitData() {
    build();
    const auto* entry = std::any_cast<Entry>(&data());
    const auto owner = dialog.lock();
    if (!entry || !owner) return;
    ticketId = entry->first;
    data_ = entry->second;
    def = ticketId > 0 ? GameSetting::getTicketDef(ticketId) : nullptr;

    const auto button = as<DisplayObjectContainer>(btn);
    if (button) {
        if (const auto name = DisplayUtil::find(*button, "txtName")) {
            name->setVisible(data_ != nullptr);
            // A count of 3 puts "3" in the place of the first "%1$d" of the unit text. The
            // no-ticket row has no held data and hides this text instead.
            if (data_)
                name->setProperty("text", StringUtil::replaceFirst(GameSetting::getUIText("unit.common"),
                                                                   "%1$d", std::to_string(data_->num)));
        }
        const auto icon = as<Image>(DisplayUtil::find(*button, "icon"));
        const auto texture =
            iconAtlas ? iconAtlas->texture(ZubrixUtil::getTicketIconName(def.get())) : nullptr;
        if (icon && texture) icon->setTexture(texture);
    }
    // The reference is weak because the row owns the button; a strong one would make a cycle that
    // keeps both alive.
    if (const auto tappable = as<ContainerButton>(btn))
        tappable->helperObject = Weak<UseTicketListItemRenderer>(as<UseTicketListItemRenderer>(refOf(this)));

    // Without a definition, as in the no-ticket row, there is nothing to check and the row stays
    // usable. A ticket is tested for the next play: with a play number of 2 the check gets 3. If
    // the scene is gone, the ticket is covered.
    bool usable = true;
    if (def) {
        const auto scene = owner->getScene();
        usable = scene && ZubrixUtil::checkUseTicket(*def, scene->getPlayNum() + 1, noFreeTicket,
                                                     scene->getCraneGameDefId());
    }
    if (spriteUsed) spriteUsed->setVisible(!usable);

    if (owner->getSelectedTicketId() == ticketId) {
        setSelected(true);
        // Registers the row of the opening choice, so that the next pick can unmark it. A row that
        // is already registered is not replaced.
        if (!owner->getSelecteObj()) owner->setSelectedObj(as<UseTicketListItemRenderer>(refOf(this)));
    } else {
        setSelected(false);
    }
}

void UseTicketListItemRenderer::setSelected(bool selected) {
    if (quadSelect) quadSelect->setVisible(selected);
}

std::optional<std::string> UseTicketListItemRenderer::getTicketName() const {
    if (!def) return std::nullopt;
    return def->name;
}

std::int32_t UseTicketListItemRenderer::getTicketNum() const {
    return data_ ? data_->num : 0;
}

// The cover's visibility is the only record of whether the ticket is usable; the dialog reads it
// to refuse a pick.
bool UseTicketListItemRenderer::isCovered() const {
    return spriteUsed && spriteUsed->isVisible();
}

void UseTicketListItemRenderer::onDispose() {
    // Each reference is cleared before its part is disposed, so no member points to a disposed
    // part.
    for (auto* part : {&quadFrame, &quadBG, &btn, &quadSelect, &spriteUsed})
        if (const auto object = std::exchange(*part, nullptr)) object->dispose();
    ListItemRenderer::onDispose();
}

}  // namespace zubrix
