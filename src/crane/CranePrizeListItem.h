#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Json.h"
#include "platform/display/Sprite.h"

namespace zubrix {

class CraneGame2d;
class ContainerButton;
class DisplayObject;
class Texture;

// One prize of the strip above the machine: the prize's picture on a button that opens the prize pager on
// it, and a mark over it once the prize is won. The item shows all that its layout draws.
class CranePrizeListItem : public Sprite {
public:
    static constexpr const char* LAYOUT = "CranePrizeListItem";
    static constexpr const char* GET_TEXTURE = "uiAtlas0@imgPrizeGet";
    static constexpr const char* PICTURE = "imgPrize";
    // Between the picture and the key's edge, so that the key's ring shows around it.
    static constexpr double PICTURE_PADDING = 3;

    // Lays `picture` on `key` as large as fits inside the padding, centred and in its own proportions,
    // under the won mark; a later picture takes the place of the earlier one.
    static void layPicture(ContainerButton& key, const Ref<Texture>& picture);

    // `layout` is the parsed strip-item layout, shared by the items of a strip; none takes the packaged one.
    CranePrizeListItem(CraneGame2d& crane, int idx, std::int32_t modelId,
                       std::shared_ptr<const Json> layout = nullptr);

    std::int32_t getModelId() const { return modelId; }
    void setGetState(bool got);
    bool getState() const;
    // The prize's picture, laid on the button's key.
    void setPrizeTexture(const Ref<Texture>& texture);
    // The mark's picture, sized to it.
    void setPrizeGetTexture(const Ref<Texture>& texture);
    int getPrizeIdx() const { return idx; }

protected:
    void init() override;

private:
    CraneGame2d* craneGame;
    int idx;
    std::int32_t modelId;
    std::shared_ptr<const Json> layout;
    Ref<ContainerButton> btn;
    Ref<DisplayObject> imgGet;
};

}  // namespace zubrix
