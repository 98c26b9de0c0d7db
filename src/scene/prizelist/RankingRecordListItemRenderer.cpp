#include "scene/prizelist/RankingRecordListItemRenderer.h"

#include <utility>

#include "data/compati/record/RankingUserRecord.h"
#include "engine/Engine.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutBuilder.h"
#include "scene/prizelist/RankingPanel.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

std::string RankingRecordListItemRenderer::rankText(int rank) {
    switch (rank) {
        case 0: return "1st";
        case 1: return "2nd";
        case 2: return "3rd";
        default: return std::to_string(rank + 1) + "th";
    }
}

void RankingRecordListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    if (imgBG || txtRank) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    if (!built) return;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {
        {&imgBG, "imgBG"}, {&txtRank, "txtRank"}, {&txtName, "txtName"}, {&txtPoint, "txtPoint"}};
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        if (*part) addChild(*part);
    }
    // The list places rows by their size alone, so the row has its layout's size from the start.
    setSize(built->width(), built->height());
    built->dispose();
    commitData();
}

void RankingRecordListItemRenderer::commitData() {
    const auto* row = std::any_cast<RankingPanel::Row>(&data());
    const bool shown = row && row->record;
    const auto set = [](const Ref<DisplayObject>& part, const std::string& text) {
        if (part) part->setProperty("text", text);
    };
    set(txtRank, shown ? rankText(row->rank) : "");
    set(txtName, shown ? row->record->name : "");
    set(txtPoint, shown ? StringUtil::getNumStringCommas(row->record->point) + POINT_UNIT : "");
    if (imgBG)
        imgBG->setProperty("color", static_cast<double>(shown && row->mine ? MY_RECORD_COLOR : RECORD_COLOR));
}

}  // namespace zubrix
