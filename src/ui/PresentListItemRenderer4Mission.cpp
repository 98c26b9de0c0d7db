/*
 * Fills a present row from a mission prize: the grant through the base class's showItem, then a
 * line that names the mission and its group's type. The base class clears the row before
 * updateInfo runs, so each early return leaves blank what it didn't reach.
 */
#include "ui/PresentListItemRenderer4Mission.h"

#include <string>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/MissionDef.h"
#include "data/compati/def/MissionGroupDef.h"
#include "data/compati/record/PresentInfo4Mission.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// The declared return type lets nullptr and the found Ref share one expression. find is used so
// that an unknown id adds no entry.
template <class Map> auto lookup(const Map& map, std::int32_t id) -> typename Map::mapped_type {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

void PresentListItemRenderer4Mission::updateInfo(const std::any& record) {
    const auto* prize = std::any_cast<Ref<PresentInfo4Mission>>(&record);
    if (!prize || !*prize) return;
    showItem((*prize)->item_type, (*prize)->item_id, (*prize)->item_num);
    const auto& def = GameSetting::def();
    const auto mission = def ? lookup(def->missionMap, (*prize)->missionId) : nullptr;
    const auto group = def ? lookup(def->missionGroupMap, (*prize)->groupId) : nullptr;
    // The line needs both names, so with either missing only the grant is shown.
    if (!mission || !group) return;
    auto line =
        StringUtil::replaceFirst(GameSetting::getUIText("mission.prize.msg"), "%1$s",
                                 GameSetting::getUIText("mission.type.name." + std::to_string(group->type)));
    // Fills the second placeholder in the line made above; a group of type 2 took its first from
    // "mission.type.name.2".
    showMessage(StringUtil::replaceFirst(std::move(line), "%2$s", ZubrixUtil::getMissionName(*mission)));
}

}  // namespace zubrix
