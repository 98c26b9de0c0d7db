#pragma once

#include <memory>
#include <vector>

#include "engine/CustomDialog.h"
#include "platform/core/Callback.h"
#include "platform/core/Json.h"

namespace zubrix {

struct LayoutResult;
struct TicketDetail;

// One ticket kind's stacks by time left, in the order given, above the ticket dialog: it adds no blur of
// its own and leaves the one below in place when it closes, by its key or by the back key. Its close
// callback runs when the close animation has ended.
class TicketLimitDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "TicketLimitDialog";
    static constexpr double ROW_GAP = 5;

    // `tickets`: one kind's details, not empty.
    explicit TicketLimitDialog(std::vector<Ref<TicketDetail>> tickets, Callback closeCallback = {});

    void procClose(bool removeBlur = true, bool ignore = false) override;

protected:
    void init() override;

private:
    void build(const LayoutResult& dialog, std::shared_ptr<const Json> rowLayout);

    std::vector<Ref<TicketDetail>> tickets;
};

}  // namespace zubrix
