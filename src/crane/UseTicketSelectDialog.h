#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/CustomDialog.h"
#include "platform/core/Json.h"

namespace zubrix {

class CraneGame2d;
class DisplayObject;
class Event;
class Image;
class List;
class TextureAtlas;
class UseTicketListItemRenderer;
struct LayoutResult;
struct TicketDef;

// The modal picker in which the player chooses which held ticket, or none, pays the coming credit. A tap on
// a row shows the ticket's icon, name and description; the one button hands the choice to the continue
// panel. The picker never chooses by itself: it opens on the panel's choice, and nothing changes a price
// before the confirmation. The back key closes it and hands nothing back.
//
// It shares the window and rows of the item picker: the layout "CraneItemSelectDialog" and the embedded
// rows "CraneItemListItem" and "EmptyIcon".
class UseTicketSelectDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "CraneItemSelectDialog";
    static constexpr const char* ROW_LAYOUT = "CraneItemListItem";
    static constexpr const char* EMPTY_LAYOUT = "EmptyIcon";
    static constexpr const char* TICKET_RENDERER = "ticket";
    static constexpr const char* EMPTY_RENDERER = "empty";
    // The list shows this many slots at least: the no-ticket row, the tickets, then empty fillers.
    static constexpr int MIN_SLOTS = 6;

    // Builds and shows the picker on the chosen ticket (0 or -1: none); closeCallback runs once it has
    // closed, or at once when it is closed before its layout arrived.
    UseTicketSelectDialog(CraneGame2d& scene, std::int32_t ticketId, std::function<void()> closeCallback);

    // Each change of the answer time, with the panel's text of the seconds.
    void updateRestTime(int restSec, const std::string& restSecText);
    // Closes the picker, also before its layout arrived, handing nothing back.
    void close();

    std::int32_t getSelectedTicketId() const { return selectedTicketId; }
    // 0 for no ticket, else the chosen definition's type.
    int getSelectedTicketType() const;
    Ref<CraneGame2d> getScene() const;
    const Ref<UseTicketListItemRenderer>& getSelecteObj() const { return selectedObj; }
    void setSelectedObj(Ref<UseTicketListItemRenderer> row) { selectedObj = std::move(row); }
    // The list once the layout is built, else null.
    const Ref<List>& list() const { return list_; }

protected:
    void init() override;
    void afterShowAnime(Sprite& shown) override;
    void onDispose() override;

    virtual void procOk();
    virtual void selectTicket(Event& event);
    void setUseEnabled(bool enabled);

    Weak<CraneGame2d> scene;
    std::int32_t selectedTicketId;
    std::int32_t selectedTicketNum = 0;
    std::optional<std::string> selectedTicketName;

private:
    void build(const LayoutResult& result);
    void showDetails(const TicketDef* def);
    Ref<DisplayObject> part(const char* name) const;

    Ref<UseTicketListItemRenderer> selectedObj;
    Ref<DisplayObject> txtRestTime;
    Ref<Image> selectedIcon;
    Ref<DisplayObject> txtName;
    Ref<DisplayObject> txtDesc;
    Ref<List> list_;
    Ref<TextureAtlas> iconAtlas;
    std::shared_ptr<const Json> rowLayout;
    std::shared_ptr<const Json> emptyLayout;
    bool noFreeTicket = false;
    int beforeRestSec = INT_MAX;
};

}  // namespace zubrix
