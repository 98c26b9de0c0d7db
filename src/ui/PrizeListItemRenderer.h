#pragma once

#include <memory>
#include <string>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;

// A page of the prize pager: the prize's picture and name, the sold-out marks, and the mark of a prize of
// the running play. Rows are reused as the list scrolls, so a picture that arrives late is put on only
// when the row still shows its prize.
class PrizeListItemRenderer : public ListItemRenderer {
public:
    // `layoutData` is the parsed row layout; its textures must be in the asset manager's atlases.
    // Each page is as large as the list, so that one scroll step is one page.
    PrizeListItemRenderer(std::shared_ptr<const Json> layoutData, double pageWidth, double pageHeight)
        : layoutData(std::move(layoutData)), pageWidth(pageWidth), pageHeight(pageHeight) {}

    // The prize id that the row shows, as text; empty without a prize.
    const std::string& shownTag() const { return tag; }

protected:
    void initialize() override;
    void commitData() override;

private:
    std::shared_ptr<const Json> layoutData;
    double pageWidth;
    double pageHeight;
    Ref<DisplayObject> imgBack, img, txtName, imgSoldout, imgSoldoutCat, imgUsed, txtRest;
    std::string tag;
};

}  // namespace zubrix
