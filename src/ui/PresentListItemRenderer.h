#pragma once

#include <any>
#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;

// A row of the present list: the grant's icon and name and a line about it. It shows a PresentInfo with its
// own message and a PresentInfo4LoginBonus with the bonus's name; a row that is given another record is
// left empty. A reused row is emptied before it is filled, so nothing of the previous record stays.
class PresentListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* ROW_LAYOUT = "PresentListItem";

    // `layoutData` is the parsed row layout, with imgBG, imgItem, txtName and txtMsg.
    explicit PresentListItemRenderer(std::shared_ptr<const Json> layoutData)
        : layoutData(std::move(layoutData)) {}

protected:
    // Builds the row once, when the renderer first reaches the stage.
    void initialize() override;
    void commitData() override;
    // Fills the row from a record held in `data`.
    virtual void updateInfo(const std::any& record);
    // The grant's name and icon, which every kind of present shows alike.
    void showItem(std::int32_t kind, std::int32_t id, std::int32_t num);
    void showMessage(const std::string& text);

    std::shared_ptr<const Json> layoutData;
    Ref<DisplayObject> imgBG;
    Ref<DisplayObject> imgItem;
    Ref<DisplayObject> txtName;
    Ref<DisplayObject> txtMsg;

private:
    void clear();
};

}  // namespace zubrix
