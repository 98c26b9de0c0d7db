#pragma once

#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

// The renderer of an empty slot in a row of icon slots: whatever item it is given, it shows the same
// faded empty icon in a frame. Its layout names the four parts "quadEmpty" (which gives the slot its size),
// "quadFrame", "quadBG" and "imgIcon"; a part that the layout lacks is left out.
class EmptyIconRenderer : public ListItemRenderer {
public:
    static constexpr const char* PARTS[] = {"quadEmpty", "quadFrame", "quadBG", "imgIcon"};

    explicit EmptyIconRenderer(std::shared_ptr<const Json> layout) : layout(std::move(layout)) {}

protected:
    // Builds the parts once, when the renderer first reaches the stage.
    void initialize() override;

private:
    std::shared_ptr<const Json> layout;
};

}  // namespace zubrix
