#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;
class TextureAtlas;
class UseTicketSelectDialog;
struct TicketData4Client;
struct TicketDef;

// A row of the ticket picker: a held ticket kind with its count and icon, or the no-ticket row (id 0, no
// held data). A ticket that cannot pay the coming credit lies under a dark cover that takes its touches, so
// it is shown but cannot be picked. The row's button carries the row in its helperObject, for the picker's
// list handler.
class UseTicketListItemRenderer : public ListItemRenderer {
public:
    // The item that the list gives a row: the ticket id and the held data, or (0, null).
    using Entry = std::pair<std::int32_t, Ref<TicketData4Client>>;

    UseTicketListItemRenderer(std::shared_ptr<const Json> layout, Ref<TextureAtlas> iconAtlas,
                              Weak<UseTicketSelectDialog> dialog, bool noFreeTicket);

    void setSelected(bool selected);
    const Ref<TicketDef>& getDef() const { return def; }
    std::int32_t getTicketId() const { return ticketId; }
    std::optional<std::string> getTicketName() const;
    std::int32_t getTicketNum() const;
    // Whether the dark cover lies over the row.
    bool isCovered() const;

protected:
    void initialize() override;
    void commitData() override;
    void onDispose() override;

private:
    void build();

    std::shared_ptr<const Json> layout;
    Ref<TextureAtlas> iconAtlas;
    Weak<UseTicketSelectDialog> dialog;
    bool noFreeTicket;
    Ref<TicketData4Client> data_;
    std::int32_t ticketId = 0;
    Ref<TicketDef> def;
    Ref<DisplayObject> quadFrame;
    Ref<DisplayObject> quadBG;
    Ref<DisplayObject> btn;
    Ref<DisplayObject> quadSelect;
    Ref<DisplayObject> spriteUsed;
    bool built = false;
};

}  // namespace zubrix
