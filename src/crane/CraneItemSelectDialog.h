#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/CustomDialog.h"
#include "platform/core/Json.h"

namespace zubrix {

class CraneGame2d;
class CraneItemListItemRenderer;
class ColorTextField;
class DisplayObject;
class Event;
class Image;
class ContainerButton;
class List;
class Texture;
class TextureAtlas;
struct LayoutResult;

// The picker of in-crane items: the held items side by side (at least six slots, empty ones after them),
// the detail of the one selected, and Use. Without a scene it only lists what the user holds, for the prize
// list, with a Close key and nothing to use.
//
// A close before the layout has arrived cancels the show: the dialog then never appears.
class CraneItemSelectDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "CraneItemSelectDialog";
    static constexpr const char* ROW_LAYOUT = "CraneItemListItem";
    static constexpr const char* EMPTY_LAYOUT = "EmptyIcon";
    static constexpr const char* ICON_ATLAS = "icon0";
    static constexpr int MIN_SLOTS = 6;
    static constexpr const char* ITEM_FACTORY = "item";
    static constexpr const char* EMPTY_FACTORY = "empty";

    // `scene` none: the view-only list.
    CraneItemSelectDialog(Ref<CraneGame2d> scene, std::function<void()> closeCb);

    void updateRestTime(int restSec);
    // The selected row's item id, 0 without a selection.
    std::int32_t getSelectedItemId() const;
    bool isUseMode() const { return useMode; }
    // Whether the layout has arrived and the dialog is on screen.
    bool isBuilt() const { return sprite != nullptr; }
    const Ref<List>& itemList() const { return list; }
    void procClose(bool removeBlur = true, bool ignore = false) override;

    // The picture of an icon name ("icon0@item_power", or a bare region name) from the icon atlas.
    static Ref<Texture> iconTexture(const TextureAtlas* atlas, const std::string& name);

protected:
    void init() override;
    void afterShowAnime(Sprite& shown) override;
    virtual void procUse();
    virtual void selectItem(Event& event);
    void onDispose() override;

    Weak<CraneGame2d> scene;
    bool useMode;
    CraneItemListItemRenderer* selectedRenderer = nullptr;
    std::int32_t selectedId = 0;
    Ref<ColorTextField> txtRestTime;
    Ref<Image> selectedIcon;
    Ref<ColorTextField> txtName;
    Ref<ColorTextField> txtDesc;
    Ref<TextureAtlas> iconAtlas;
    Ref<ContainerButton> btnClose;
    Ref<ContainerButton> btnUse;

private:
    friend class CraneItemListItemRenderer;

    void build(const LayoutResult& result);
    void setupList();

    std::shared_ptr<const Json> rowLayout;
    std::shared_ptr<const Json> emptyLayout;
    Ref<List> list;
    int pendingRestSec = -1;
};

}  // namespace zubrix
