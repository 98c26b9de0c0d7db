#pragma once

#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ContainerButton;
class DisplayObject;
class MissionDialog;

// One tab of the missions dialog; its item is a MissionTabData. The tab's button carries the renderer in
// its helperObject, so that the tab list's "triggered" tells which tab was tapped. Backgrounds take the
// tab colours in turn, repeating after eight tabs.
class MissionTabListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* BACKGROUND_PREFIX = "prizeList0@tab_category";
    static constexpr int BACKGROUNDS = 8;
    static constexpr std::uint32_t SELECTED_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t UNSELECTED_COLOR = 0xCE4416;

    MissionTabListItemRenderer(std::shared_ptr<const Json> layoutData, std::weak_ptr<MissionDialog> dialog)
        : layoutData(std::move(layoutData)), dialog(std::move(dialog)) {}

    int getIndex() const { return index_; }
    std::int32_t getType() const { return type_; }
    bool hasTab() const { return type_ != 0; }
    void setSelected(bool selected);

protected:
    void initialize() override;
    void commitData() override;
    void onDispose() override;

private:
    Ref<DisplayObject> part(const char* name) const;

    std::shared_ptr<const Json> layoutData;
    std::weak_ptr<MissionDialog> dialog;
    Ref<ContainerButton> btn;
    int index_ = 0;
    std::int32_t type_ = 0;
};

}  // namespace zubrix
