#pragma once

#include "ui/PresentListItemRenderer.h"

namespace zubrix {

// A row of the mission prizes: the grant, and a line naming the mission's kind and the mission.
class PresentListItemRenderer4Mission : public PresentListItemRenderer {
public:
    using PresentListItemRenderer::PresentListItemRenderer;

protected:
    // Shows a PresentInfo4Mission; the line stays empty when the mission or its group is not defined.
    void updateInfo(const std::any& record) override;
};

}  // namespace zubrix
