/*
 * Fills one row of the ranking list with rank, name, points and a background colour. The parts are
 * lifted out of a temporary layout container into the row, and commitData() then writes all of
 * them for each row it is given, so a renderer used again shows nothing of its former record.
 */
#include "scene/prizelist/RankingRecordListItemRenderer.h"

#include <iterator>
#include <utility>

#include "data/GameSetting.h"
#include "data/compati/record/RankingUserRecord.h"
#include "engine/Engine.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutBuilder.h"
#include "scene/prizelist/RankingPanel.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

// Rank 2 takes the third fixed key, rank 3 the general pattern with "4" put in.
std::string RankingRecordListItemRenderer::rankText(int rank) {
    if (rank >= 0 && rank < static_cast<int>(std::size(RANK_KEYS)))
        return GameSetting::getUIText(RANK_KEYS[rank]);
    return StringUtil::replaceFirst(GameSetting::getUIText(OTHER_RANK_KEY), "%1$d", std::to_string(rank + 1));
}

// Only exactly 1 uses the singular words; 0 takes the general pattern.
std::string RankingRecordListItemRenderer::pointText(std::int32_t points) {
    return StringUtil::replaceFirst(GameSetting::getUIText(points == 1 ? ONE_POINT_KEY : POINT_KEY), "%1$s",
                                    StringUtil::getNumStringCommas(points));
}

void RankingRecordListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    // One part found is enough to tell that the row was built before.
    if (imgBG || txtRank) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    if (!built) return;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {
        {&imgBG, "imgBG"}, {&txtRank, "txtRank"}, {&txtName, "txtName"}, {&txtPoint, "txtPoint"}};
    // The parts move to this row before the container is disposed, so that they outlive it; a part
    // that the layout lacks stays null and is skipped from then on.
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        if (*part) addChild(*part);
    }
    // The list places rows by their size alone, so the row has its layout's size from the start.
    setSize(built->width(), built->height());
    built->dispose();
    // The item may have been set before the parts existed, so it is written in now.
    commitData();
}

void RankingRecordListItemRenderer::commitData() {
    const auto* row = std::any_cast<RankingPanel::Row>(&data());
    // A row without a record, such as the list's typical item, gets blank texts and the ordinary
    // colour.
    const bool shown = row && row->record;
    const auto set = [](const Ref<DisplayObject>& part, const std::string& text) {
        if (part) part->setProperty("text", text);
    };
    set(txtRank, shown ? rankText(row->rank) : "");
    set(txtName, shown ? row->record->name : "");
    set(txtPoint, shown ? pointText(row->record->point) : "");
    if (imgBG)
        imgBG->setProperty("color", static_cast<double>(shown && row->mine ? MY_RECORD_COLOR : RECORD_COLOR));
}

}  // namespace zubrix
