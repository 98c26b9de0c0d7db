#pragma once

#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;

// A row of a ticket kind's stacks: the time left and the count of one Ref<TicketDetail>. A reused row is
// emptied before it is filled.
class TicketLimitItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* ROW_LAYOUT = "TicketLimitItem";

    explicit TicketLimitItemRenderer(std::shared_ptr<const Json> layoutData)
        : layoutData(std::move(layoutData)) {}

protected:
    void initialize() override;
    void commitData() override;

private:
    std::shared_ptr<const Json> layoutData;
    Ref<DisplayObject> txtLimit;
    Ref<DisplayObject> txtNum;
};

}  // namespace zubrix
