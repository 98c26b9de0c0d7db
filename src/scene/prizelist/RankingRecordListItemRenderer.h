#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;

// One record of a ranking page; its item is a RankingPanel::Row. The rank shows as "1st", "2nd" and "3rd",
// and from there on as its number with "th"; the points with thousands separators and "pts". The player's
// own row is yellow, the others silver. Every part is set from each row it is given.
class RankingRecordListItemRenderer : public ListItemRenderer {
public:
    static constexpr std::uint32_t MY_RECORD_COLOR = 0xFFFF00;
    static constexpr std::uint32_t RECORD_COLOR = 0xC0C0C0;
    static constexpr const char* POINT_UNIT = "pts";

    explicit RankingRecordListItemRenderer(std::shared_ptr<const Json> layoutData)
        : layoutData(std::move(layoutData)) {}

    // The text of a 0-based rank.
    static std::string rankText(int rank);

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
