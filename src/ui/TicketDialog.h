#pragma once

#include <memory>
#include <vector>

#include "engine/CustomDialog.h"
#include "platform/core/Callback.h"
#include "platform/core/Json.h"

namespace zubrix {

class WireValue;
struct LayoutResult;
struct TicketDetail;

// The tickets that the player holds: one row a kind with its total and a detail key, which opens the
// kind's stacks by time left (TicketLimitDialog) above this dialog and under its blur.
//
// What a caller can rely on:
// - Opening stores the sum of all counts as the user's ticket count.
// - Kinds are listed in the order of their soonest stack; inside a kind, stacks run soonest first and those
//   without a limit last.
// - One detail dialog at a time: a tap while one is opening, open or closing does nothing.
// - The close callback runs once, when the close animation has ended; a dialog swept away by a scene
//   switch calls nothing.
class TicketDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "TicketDialog";
    static constexpr double ROW_GAP = 5;

    using Group = std::vector<Ref<TicketDetail>>;

    TicketDialog(std::vector<Ref<TicketDetail>> tickets, Callback closeCallback);

    // The ticket details of a ticket list answer; elements of another kind are left out.
    static std::vector<Ref<TicketDetail>> detailsOf(const WireValue& answer);

    // The details sorted and grouped by kind, as the rows show them.
    static std::vector<Group> groupsOf(std::vector<Ref<TicketDetail>> tickets);

    const std::vector<Group>& groups() const { return groups_; }
    bool isDetailOpen() const { return detailOpen; }

    // Opens the stacks of one kind, unless a detail dialog is under way.
    void openDetail(const Group& group);

protected:
    void init() override;

private:
    void build(const LayoutResult& dialog, std::shared_ptr<const Json> rowLayout);

    std::vector<Group> groups_;
    bool detailOpen = false;
};

}  // namespace zubrix
