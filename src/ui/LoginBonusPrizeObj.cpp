/*
 * Builds one calendar cell from a layout that arrives later, fills it with a prize and plays the
 * stamp and glow of the cell that was won. Constructor and setPrize store the values; fill puts
 * them on the parts and ends by reporting to the panel, which counts these reports. The built flag
 * joins the two paths: nothing is filled before the layout callback has run. startEffectGet is
 * separate and works on the parts that fill has reset.
 */
#include "ui/LoginBonusPrizeObj.h"

#include <array>
#include <string>
#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/ItemParam.h"
#include "engine/Engine.h"
#include "engine/TweenAnimator.h"
#include "platform/display/Image.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/LoginBonusPanel.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// The order counts from Sunday, so index 0 takes the Sunday key and index 6 the Saturday key.
constexpr std::array<const char*, 7> WEEKDAYS = {"common.day.sun", "common.day.mon", "common.day.tue",
                                                 "common.day.wed", "common.day.thu", "common.day.fri",
                                                 "common.day.sat"};

// Indexes count from zero and day labels from one: index 0 puts "1" into the day text. With isDay
// the same index picks a weekday key instead.
std::string labelOf(int idx, bool isDay) {
    if (!isDay)
        return StringUtil::replaceFirst(GameSetting::getUIText("common.day"), "%1$d",
                                        std::to_string(idx + 1));
    // A week has no eighth day: such a cell goes without a label.
    return idx >= 0 && idx < static_cast<int>(WEEKDAYS.size()) ? GameSetting::getUIText(WEEKDAYS[idx])
                                                               : std::string();
}

}  // namespace

// The panel is held as a plain pointer that owns nothing; onDispose clears it.
LoginBonusPrizeObj::LoginBonusPrizeObj(LoginBonusPanel& panel, Ref<ItemParam> prize, int idx, bool isDay,
                                       bool got)
    : panel(&panel), prize(std::move(prize)), idx(idx), isDay(isDay), got(got) {}

void LoginBonusPrizeObj::init() {
    Sprite::init();
    // The callback is bound to the cell's life, so a layout that arrives after disposal touches
    // nothing.
    Engine::setupLayout(LAYOUT, whileAlive([this](const LayoutResult& result) {
                            const auto root = as<DisplayObjectContainer>(result.object);
                            if (root) {
                                // The parts move into the cell itself, in this order, so the cell is their
                                // one parent.
                                const std::pair<Ref<DisplayObject>*, const char*> parts[] = {
                                    {&imgBG, "imgBG"},          {&icon, "icon"},     {&txtNum, "txtNum"},
                                    {&txtName, "txtName"},      {&txtIdx, "txtIdx"}, {&imgGot, "imgGot"},
                                    {&imgCurrent, "imgCurrent"}};
                                for (const auto& [part, name] : parts) {
                                    *part = DisplayUtil::find(*root, name);
                                    if (*part) addChild(*part);
                                }
                                // The root goes only after the wanted parts have left it, since
                                // disposing a container takes its remaining children along.
                                root->dispose();
                            }
                            // Set even when the layout gave no root: fill then skips the absent
                            // parts but still reports, so the panel's count of awaited cells does
                            // not hang on this one.
                            built = true;
                            fill();
                        }));
}

// Calls made before the layout is there overwrite each other. The layout callback then fills once
// with the latest values, so there is one report and not one per call.
void LoginBonusPrizeObj::setPrize(Ref<ItemParam> newPrize, int newIdx, bool newIsDay, bool newGot) {
    prize = std::move(newPrize);
    idx = newIdx;
    isDay = newIsDay;
    got = newGot;
    if (built) fill();
}

// Reused cells still carry the last bonus's look, so each part found is set again or reset here. A
// null prize counts as kind, id and number 0.
void LoginBonusPrizeObj::fill() {
    const std::int32_t kind = prize ? prize->kind : 0;
    const std::int32_t id = prize ? prize->id : 0;
    const std::int32_t num = prize ? prize->num : 0;
    if (const auto image = as<Image>(icon)) {
        const auto name = ZubrixUtil::getItemIconName(kind, id);
        const auto texture =
            name.empty() || !Engine::assetMediator() ? nullptr : Engine::assetMediator()->getTexture(name);
        if (texture) image->setTexture(texture);
        // Hidden when no texture was found; otherwise a refilled cell would go on showing the
        // previous prize's icon.
        image->setVisible(texture != nullptr);
    }
    if (txtNum)
        txtNum->setProperty("text", StringUtil::replaceFirst(GameSetting::getUIText("unit.common"), "%1$d",
                                                             std::to_string(num)));
    if (txtName) txtName->setProperty("text", ZubrixUtil::getItemName(kind, id, num, true));
    if (txtIdx) txtIdx->setProperty("text", labelOf(idx, isDay));
    // A week starts afresh, so its stamps would mislead; a day count shows what was taken.
    if (imgGot) {
        // A stamp animation still under way is ended first, as it would otherwise go on changing
        // the scale and alpha set next.
        TweenAnimator::finishTween(*imgGot);
        imgGot->setScale(1);
        // In a day count a taken prize shows its stamp at alpha 0.5 and an untaken one at 0; in a
        // week the stamp is at 0 either way.
        imgGot->setAlpha(!isDay && got ? GOT_ALPHA : 0);
    }
    if (imgCurrent) {
        TweenAnimator::stopTween(*imgCurrent);
        // When the "stop" animation cannot be started, the glow is hidden directly.
        if (!TweenAnimator::startItself(imgCurrent, "stop", true)) imgCurrent->setAlpha(0);
    }
    // Comes last, because the panel may show the bonus on this very call and the cell must be
    // complete by then.
    if (panel) panel->setuppedObj();
}

// The glow waits for the end of the "get" animation and is skipped if the cell is disposed
// meanwhile. Without a stamp part nothing is played.
void LoginBonusPrizeObj::startEffectGet() {
    if (!imgGot) return;
    auto glow = whileAlive([this] {
        if (imgCurrent) TweenAnimator::startItself(imgCurrent, "start", true);
    });
    // If the animation does not start, its end callback cannot be relied on, so the stamp gets its
    // final alpha and the glow starts at once.
    if (!TweenAnimator::startItself(imgGot, "get", true, [glow](DisplayObject&) mutable { glow(); })) {
        imgGot->setAlpha(GOT_ALPHA);
        glow();
    }
}

void LoginBonusPrizeObj::onDispose() {
    panel = nullptr;
    Sprite::onDispose();
}

}  // namespace zubrix
