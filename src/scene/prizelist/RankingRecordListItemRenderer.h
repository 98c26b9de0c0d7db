#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;

// One record of a ranking page; its item is a RankingPanel::Row. The first three ranks have words of their
// own, and from there on one pattern takes the number; the points show with thousands separators in their
// own pattern. The player's own row is yellow, the others silver. Every part is set from each row it is
// given.
class RankingRecordListItemRenderer : public ListItemRenderer {
public:
    static constexpr std::uint32_t MY_RECORD_COLOR = 0xFFFF00;
    static constexpr std::uint32_t RECORD_COLOR = 0xC0C0C0;
    // The first three ranks' keys, then the key of any other rank, whose number goes into "%1$d".
    static constexpr const char* RANK_KEYS[] = {"ranking.rank.1", "ranking.rank.2", "ranking.rank.3"};
    static constexpr const char* OTHER_RANK_KEY = "ranking.rank.n";
    // The points, written with separators, go into "%1$s"; a single point has its own words.
    static constexpr const char* POINT_KEY = "ranking.point";
    static constexpr const char* ONE_POINT_KEY = "ranking.point.one";

    explicit RankingRecordListItemRenderer(std::shared_ptr<const Json> layoutData)
        : layoutData(std::move(layoutData)) {}

    // The text of a 0-based rank.
    static std::string rankText(int rank);
    // The text of a record's points.
    static std::string pointText(std::int32_t points);

protected:
    void initialize() override;
    void commitData() override;

private:
    std::shared_ptr<const Json> layoutData;
    Ref<DisplayObject> imgBG;
    Ref<DisplayObject> txtRank;
    Ref<DisplayObject> txtName;
    Ref<DisplayObject> txtPoint;
};

}  // namespace zubrix
