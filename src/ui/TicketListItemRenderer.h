#pragma once

#include <functional>
#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"
#include "ui/TicketDialog.h"

namespace zubrix {

class DisplayObject;

// A row of the ticket list: one kind's icon, name and total, and its detail key. The item is a
// TicketDialog::Group. A reused row is emptied before it is filled, so nothing of the previous kind stays.
class TicketListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* ROW_LAYOUT = "TicketListItem";
    using OpenDetail = std::function<void(const TicketDialog::Group&)>;

    // `layoutData` is the parsed row layout; `openDetail` hears the detail key with the row's kind.
    TicketListItemRenderer(std::shared_ptr<const Json> layoutData, OpenDetail openDetail)
        : layoutData(std::move(layoutData)), openDetail(std::move(openDetail)) {}

protected:
    void initialize() override;
    void commitData() override;

private:
    void clear();

    std::shared_ptr<const Json> layoutData;
    OpenDetail openDetail;
    Ref<DisplayObject> imgTicket;
    Ref<DisplayObject> txtName;
    Ref<DisplayObject> txtNum;
    Ref<DisplayObject> btnDetail;
};

}  // namespace zubrix
