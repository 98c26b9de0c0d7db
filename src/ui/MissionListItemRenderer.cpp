/*
 * Builds a mission row from the shared layout and refills it whenever the list commits another
 * item. initialize lifts the named parts out of a temporary container and ends in commitData,
 * which empties the row and then fills it if the item holds a MissionObjData. Parts are found by
 * name and checked before use, so a layout that lacks one still gives a row with the others.
 */
#include "ui/MissionListItemRenderer.h"

#include <string>
#include <utility>

#include "data/GameSetting.h"
#include "data/MissionObjData.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/MissionDef.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/MissionProgress.h"
#include "engine/Engine.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/GeneralGaugeZ2D.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

// As a progress value this is a mark and not a count, so it has to be tested before progress is
// shown or divided.
constexpr std::int32_t CLEARED = -1;

}  // namespace

double MissionListItemRenderer::gaugeOf(std::int32_t progress, std::int32_t goal) {
    // Tested before the goal, so a cleared mission whose goal is 0 gives 1 and not 0.
    if (progress == CLEARED) return 1;
    if (goal <= 0) return 0;
    // The cast keeps the fraction: 2 of 4 gives 0.5, where integer division would give 0. Nothing
    // is capped here, so 5 of 4 gives 1.25.
    return static_cast<double>(progress) / goal;
}

void MissionListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    if (!built) return;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {
        {&imgBG, "imgBG"},       {&txtMission, "txtMission"},   {&imgGaugeBG, "imgGaugeBG"},
        {&gauge, "gauge"},       {&txtProgress, "txtProgress"}, {&ttlPrize, "ttlPrize"},
        {&imgPrize, "imgPrize"}, {&txtPrize, "txtPrize"},       {&imgClear, "imgClear"}};
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        if (*part) addChild(*part);
    }
    setSize(built->width(), built->height());
    // The parts were handed to the row above, so only the emptied container and whatever the table
    // doesn't name go here.
    built->dispose();
    if (ttlPrize) ttlPrize->setProperty("text", GameSetting::getUIText("mission.prize.title"));
    // An item committed before the parts existed had nothing to fill, so it is committed again.
    commitData();
}

void MissionListItemRenderer::commitData() {
    clear();
    if (const auto* row = std::any_cast<MissionObjData>(&data())) fill(*row);
}

void MissionListItemRenderer::clear() {
    for (const auto& text : {txtMission, txtPrize, txtProgress})
        if (text) text->setProperty("text", std::string());
    if (imgClear) imgClear->setVisible(false);
    if (imgPrize) imgPrize->setVisible(false);
    if (const auto bar = as<GeneralGaugeZ2D>(gauge)) bar->setPercent(0);
}

void MissionListItemRenderer::fill(const MissionObjData& row) {
    if (!row.mp) return;
    if (!row.mDef) return trace("undefined Mission. id:" + std::to_string(row.mp->missionId));
    if (txtMission) txtMission->setProperty("text", ZubrixUtil::getMissionName(*row.mDef));
    const bool cleared = row.mp->progress == CLEARED;
    if (imgClear) imgClear->setVisible(cleared);
    // The cleared mark must not reach the text: with a goal of 4 a cleared row reads "4/4", not
    // "-1/4".
    const auto reached = cleared ? row.goal : row.mp->progress;
    if (txtProgress)
        txtProgress->setProperty("text", std::to_string(reached) + "/" + std::to_string(row.goal));
    // Takes the raw progress, as gaugeOf has to see the cleared mark itself; the replaced count
    // would leave a cleared mission with goal 0 at an empty gauge.
    if (const auto bar = as<GeneralGaugeZ2D>(gauge)) bar->setPercent(gaugeOf(row.mp->progress, row.goal));
    const auto& prize = row.mp->prize;
    if (!prize) return;
    if (txtPrize) txtPrize->setProperty("text", ZubrixUtil::getItemName(prize->kind, prize->id, prize->num));
    const auto image = as<Image>(imgPrize);
    const auto name = ZubrixUtil::getItemIconName(prize->kind, prize->id);
    const auto texture = image && !name.empty() && Engine::assetMediator()
                             ? Engine::assetMediator()->getTexture(name)
                             : nullptr;
    // The picture stays hidden, as clear left it, so a reused row can't show the previous
    // mission's prize.
    if (!texture) return;
    image->setTexture(texture);
    image->setVisible(true);
}

}  // namespace zubrix
