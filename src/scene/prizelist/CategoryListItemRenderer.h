#pragma once

#include <cstdint>
#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ContainerButton;
class DisplayObject;
class PrizeListScene;
struct ServiceCategoryInfo;

// One category tab of the prize list. Its item is a CategoryListItemRenderer::Tab; the tab's button carries
// the renderer's index in its helperObject, so that the list's "triggered" tells which tab was tapped. The
// tab list makes one renderer a tab and never hands a renderer another tab, because the scene holds on to
// the current one.
class CategoryListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* BACKGROUND_PREFIX = "prizeList0@tab_category";
    // Backgrounds of the tabs, taken in turn.
    static constexpr int BACKGROUNDS = 8;
    static constexpr std::uint32_t SELECTED_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t UNSELECTED_COLOR = 0xCE4416;

    struct Tab {
        int index = 0;
        Ref<ServiceCategoryInfo> info;
    };

    CategoryListItemRenderer(std::shared_ptr<const Json> layoutData, PrizeListScene& scene)
        : layoutData(std::move(layoutData)), scene(scene) {}

    int getIndex() const { return tab.index; }
    // 0 (the All tab) before a tab is shown.
    std::int32_t getCategoryId() const;
    void setSelected(bool selected);
    const Ref<ContainerButton>& button() const { return btn; }

protected:
    void initialize() override;
    void commitData() override;
    void onDispose() override;

private:
    void show();
    Ref<DisplayObject> part(const char* name) const;

    std::shared_ptr<const Json> layoutData;
    PrizeListScene& scene;
    Tab tab;
    bool hasTab = false;
    Ref<ContainerButton> btn;
};

}  // namespace zubrix
