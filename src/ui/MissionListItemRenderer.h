#pragma once

#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;
struct MissionObjData;

// One mission of the missions dialog; its item is a MissionObjData: the mission's name, its gauge and count
// ("2/4"), its reward, and the clear stamp once cleared. A reused row is emptied before it is filled, and a
// mission that the setting file lacks leaves the row empty.
class MissionListItemRenderer : public ListItemRenderer {
public:
    explicit MissionListItemRenderer(std::shared_ptr<const Json> layoutData)
        : layoutData(std::move(layoutData)) {}

    // How full the gauge of a mission stands: the progress over the goal; cleared is full, and a goal of 0
    // (a mission alone in its group that asks for the others) empty until cleared.
    static double gaugeOf(std::int32_t progress, std::int32_t goal);

protected:
    void initialize() override;
    void commitData() override;

private:
    void clear();
    void fill(const MissionObjData& row);

    std::shared_ptr<const Json> layoutData;
    Ref<DisplayObject> imgBG, txtMission, imgPrize, ttlPrize, txtPrize, imgGaugeBG, gauge, txtProgress,
        imgClear;
};

}  // namespace zubrix
