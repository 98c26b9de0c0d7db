#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class CraneItemSelectDialog;
class DisplayObjectContainer;
class DisplayObject;
class EventDispatcher;
class Image;
class TextureAtlas;
struct CraneItemDef;

// A held item and its count, as a row of the item picker shows it.
struct CraneItemRow {
    Ref<CraneItemDef> def;
    std::int32_t num = 0;
};

// A row of the item picker: the item's icon and held count on a button, the selection mark, and in use
// mode a mark on an item that this play or this credit has already used. The mark does not stop a use:
// the server decides.
class CraneItemListItemRenderer : public ListItemRenderer {
public:
    CraneItemListItemRenderer(std::shared_ptr<const Json> layoutData, Ref<TextureAtlas> iconAtlas,
                              CraneItemSelectDialog& dialog, std::vector<std::int32_t> usedItemIds,
                              std::vector<std::int32_t> usedItemEffects);

    const Ref<CraneItemDef>& itemDef() const { return _data; }
    // Shows the selection mark when the picker's selection is this row's item.
    void updateSelection();
    bool isUsedShown() const;
    // The row whose button this is; null for any other object.
    static CraneItemListItemRenderer* ofButton(const EventDispatcher* button);

protected:
    void initialize() override;
    void commitData() override;

private:
    std::shared_ptr<const Json> layoutData;
    Ref<TextureAtlas> iconAtlas;
    CraneItemSelectDialog* dialog;
    std::vector<std::int32_t> usedItemIds;
    std::vector<std::int32_t> usedItemEffects;
    Ref<CraneItemDef> _data;
    std::int32_t num = 0;
    Ref<DisplayObject> quadFrame;
    Ref<DisplayObject> quadBG;
    // A container button or a picture button, as the row layout makes it.
    Ref<DisplayObjectContainer> btn;
    Ref<DisplayObject> quadSelect;
    Ref<DisplayObject> spriteUsed;
};

}  // namespace zubrix
