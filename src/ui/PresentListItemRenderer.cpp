/*
 * Builds a present row from the shared layout and fills it according to the type of the record it
 * is given. commitData clears the row first and passes any value on to updateInfo, which picks the
 * record type and hands the grant to showItem and the line to showMessage. updateInfo is virtual,
 * so a subclass can read another record and reuse both helpers.
 */
#include "ui/PresentListItemRenderer.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "engine/Engine.h"
#include "platform/display/Image.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// Gives null both while no definitions are loaded and for an id they lack, so callers need one
// check only.
Ref<LoginBonusDef> bonusDef(std::int32_t id) {
    const auto& def = GameSetting::def();
    if (!def) return nullptr;
    const auto found = def->loginBonusMap.find(id);
    return found == def->loginBonusMap.end() ? nullptr : found->second;
}

}  // namespace

void PresentListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    if (!built) return;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {
        {&imgBG, "imgBG"}, {&imgItem, "imgItem"}, {&txtName, "txtName"}, {&txtMsg, "txtMsg"}};
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        // A part that the layout lacks stays null, and the methods below skip it.
        if (*part) addChild(*part);
    }
    // The list places rows by their size alone, so the row has its layout's size from the start.
    setSize(built->width(), built->height());
    // The parts now belong to the row, so the container can go without them.
    built->dispose();
    commitData();
}

void PresentListItemRenderer::commitData() {
    clear();
    if (data().has_value()) updateInfo(data());
}

void PresentListItemRenderer::clear() {
    if (txtName) txtName->setProperty("text", std::string());
    if (txtMsg) txtMsg->setProperty("text", std::string());
    if (imgItem) imgItem->setVisible(false);
}

// Name and icon are independent: a grant without a texture still shows its name.
void PresentListItemRenderer::showItem(std::int32_t kind, std::int32_t id, std::int32_t num) {
    if (txtName) txtName->setProperty("text", ZubrixUtil::getItemName(kind, id, num));
    const auto image = as<Image>(imgItem);
    const auto name = ZubrixUtil::getItemIconName(kind, id);
    const auto texture = image && !name.empty() && Engine::assetMediator()
                             ? Engine::assetMediator()->getTexture(name)
                             : nullptr;
    // Without an image part, an icon name, a mediator or a texture, the picture stays hidden as
    // clear left it.
    if (!texture) return;
    image->setTexture(texture);
    image->setVisible(true);
}

void PresentListItemRenderer::showMessage(const std::string& text) {
    if (txtMsg) txtMsg->setProperty("text", text);
}

// any_cast matches the exact type held, so a Ref to another record type fits neither branch. A
// null Ref fits neither as well, because the pointer inside is tested too, and the row stays
// empty.
void PresentListItemRenderer::updateInfo(const std::any& record) {
    if (const auto* present = std::any_cast<Ref<PresentInfo>>(&record); present && *present) {
        showItem((*present)->item_type, (*present)->item_id, (*present)->item_num);
        showMessage((*present)->message);
    } else if (const auto* bonus = std::any_cast<Ref<PresentInfo4LoginBonus>>(&record); bonus && *bonus) {
        showItem((*bonus)->item_type, (*bonus)->item_id, (*bonus)->item_num);
        // A simple login bonus names its bonus rather than its own message.
        const auto def = bonusDef((*bonus)->loginBonusId);
        // The name takes the place of "%1$s" in the text: "Bonus: %1$s" with the name "Day 3"
        // would read "Bonus: Day 3". An unknown bonus leaves the line empty but keeps the name and
        // icon.
        showMessage(def ? StringUtil::replaceFirst(GameSetting::getUIText("loginbonus.simple.prize"), "%1$s",
                                                   def->name)
                        : std::string());
    }
}

}  // namespace zubrix
