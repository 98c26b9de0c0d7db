#pragma once

#include <cstdint>
#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ContainerButton;
class DisplayObject;
class RankingPanel;

// One ranking tab of the ranking panel; its item is a RankingPanel::Tab. Its button carries a weak
// reference to the renderer in its helperObject, so that the list's "triggered" tells which tab it was.
class RankingListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* BACKGROUND_PREFIX = "prizeList0@tab_category";
    // Backgrounds of the tabs, taken in turn.
    static constexpr int BACKGROUNDS = 8;
    static constexpr std::uint32_t SELECTED_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t UNSELECTED_COLOR = 0xCE4416;

    RankingListItemRenderer(std::shared_ptr<const Json> layoutData, Weak<RankingPanel> panel)
        : layoutData(std::move(layoutData)), panel(std::move(panel)) {}

    // The tab's place in the panel's rankings; -1 before it shows one.
    int tabIndex() const { return tabIndex_; }
    void setSelected(bool selected);
    bool isTabSelected() const { return selected_; }

protected:
    void initialize() override;
    void commitData() override;
    void onDispose() override;

private:
    void show();
    Ref<DisplayObject> part(const char* name) const;

    std::shared_ptr<const Json> layoutData;
    Weak<RankingPanel> panel;
    Ref<ContainerButton> btn;
    int tabIndex_ = -1;
    bool selected_ = false;
};

}  // namespace zubrix
