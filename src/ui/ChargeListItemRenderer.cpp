#include "ui/ChargeListItemRenderer.h"

#include <utility>

#include "data/ChargeItemDefWrapper.h"
#include "data/GameSetting.h"
#include "data/compati/def/ChargeItemDef.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

ChargeListItemRenderer::ChargeListItemRenderer(std::shared_ptr<const Json> layoutData,
                                               std::shared_ptr<const FirstCharges> firstCharges,
                                               std::shared_ptr<const Prices> prices, Buy buy)
    : layoutData(std::move(layoutData)),
      firstCharges(std::move(firstCharges)),
      prices(std::move(prices)),
      buy(std::move(buy)) {}

void ChargeListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    // Through the texture scan, which the dialog's own load of the row has filled: the row's pictures are at
    // hand, so the row is built inside this call.
    Engine::setupLayout(layoutData, whileAlive([this](const LayoutResult& result) { adopt(result); }));
}

void ChargeListItemRenderer::adopt(const LayoutResult& result) {
    const auto built = as<DisplayObjectContainer>(result.object);
    if (!built) return;
    Ref<DisplayObject> imgBG, imgPriceBG, icon;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {{&imgBG, "imgBG"},
                                                                 {&icon, "imgIcon"},
                                                                 {&imgFirstCharge, "imgFirstCharge"},
                                                                 {&imgFirstCharge2, "imgFirstCharge2"},
                                                                 {&txtName, "txtName"},
                                                                 {&txtBonus, "txtBonus"},
                                                                 {&btnHelp, "btnHelp"},
                                                                 {&imgPriceBG, "imgPriceBG"},
                                                                 {&txtPrice, "txtPrice"},
                                                                 {&btnBuy, "btnBuy"}};
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        if (*part) addChild(*part);
    }
    if (const auto* button = dynamic_cast<DisplayObjectContainer*>(btnBuy.get()))
        txtCharge = DisplayUtil::find(*button, "txtCharge");
    imgIcon = as<Image>(icon);
    if (imgIcon) {
        boxX = imgIcon->x(), boxY = imgIcon->y(), boxWidth = imgIcon->width(), boxHeight = imgIcon->height();
        boxScaleX = imgIcon->scaleX(), boxScaleY = imgIcon->scaleY();
    }
    // Once a row, whatever item it shows later: the keys act on the row's item of the moment.
    if (btnBuy)
        btnBuy->addEventListener(Event::TRIGGERED, this, [this](Event&) {
            if (const auto* item = std::any_cast<ChargeItemDefWrapper>(&data()); item && buy) buy(*item);
        });
    setSize(built->width(), built->height());
    built->dispose();
    commitData();
}

void ChargeListItemRenderer::commitData() {
    reset();
    if (const auto* item = std::any_cast<ChargeItemDefWrapper>(&data())) fill(*item);
}

void ChargeListItemRenderer::setText(const Ref<DisplayObject>& field, const std::string& text) {
    if (field) field->setProperty("text", text);
}

void ChargeListItemRenderer::reset() {
    for (const auto* field : {&txtName, &txtPrice, &txtBonus}) setText(*field, std::string());
    for (const auto* part : {&txtBonus, &btnHelp, &imgFirstCharge, &imgFirstCharge2})
        if (*part) (*part)->setVisible(false);
    if (btnHelp) btnHelp->setProperty("helpMsg", std::string());
    iconName.clear();
    if (imgIcon) {
        imgIcon->setScaleX(boxScaleX);
        imgIcon->setScaleY(boxScaleY);
        imgIcon->setPosition(boxX, boxY);
    }
}

void ChargeListItemRenderer::fill(const ChargeItemDefWrapper& item) {
    const auto& def = item.def();
    setText(txtName, def.name);
    setText(txtPrice, item.price());
    setText(txtCharge, GameSetting::getUIText("common.buy"));
    showIcon(ICON_PREFIX + def.icon);
    if (!def.isCampaign) return;
    if (const auto& mark = def.onlyFirstType == 0 ? imgFirstCharge : imgFirstCharge2) mark->setVisible(true);
    if (item.campaignId() > 0) {
        // The button shows the balloon itself when pressed.
        const auto help = GameSetting::getUIText(
            "charge.campaign." + std::to_string(item.campaignId()) + ".bonus.desc", "");
        if (btnHelp) {
            btnHelp->setProperty("helpMsg", help);
            btnHelp->setVisible(!help.empty());
        }
        return;
    }
    const auto first = firstCharges ? firstCharges->find(def.id) : FirstCharges::const_iterator{};
    if (!firstCharges || first == firstCharges->end() || !first->second) return;
    setText(txtBonus, StringUtil::replaceFirst(GameSetting::getUIText("charge.item.cheaping"), "%1$s",
                                               StringUtil::getNumStringCommas(first->second->freeBonus)));
    if (txtBonus) txtBonus->setVisible(true);
    if (!prices) return;
    if (const auto equal = prices->find(first->second->equivalentPriceChargeItemId); equal != prices->end())
        setText(txtPrice, "@[0xe8e0d2]" + equal->second + "→@[fff71b]" + item.price());
}

// The picture is fitted into the icon's box: the longer side is shrunk by the two ratios' difference and the
// picture centred along it.
void ChargeListItemRenderer::showIcon(const std::string& name) {
    if (!imgIcon) return;
    iconName = name;
    TextureCollector::loadTexture(
        name, false, whileAlive([this, name](Ref<Texture> texture) {
            if (name != iconName || !texture || texture->width() <= 0 || texture->height() <= 0) return;
            imgIcon->setTexture(texture);
            const double rw = boxWidth / texture->width();
            const double rh = boxHeight / texture->height();
            if (rw > rh) {
                imgIcon->setScaleX(boxScaleX * (1 - (rw - rh)));
                imgIcon->setX(boxX + (boxWidth - imgIcon->width()) / 2);
            } else if (rh > rw) {
                imgIcon->setScaleY(boxScaleY * (1 - (rh - rw)));
                imgIcon->setY(boxY + (boxHeight - imgIcon->height()) / 2);
            }
        }));
}

}  // namespace zubrix
