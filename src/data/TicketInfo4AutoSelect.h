#pragma once

#include "platform/core/Object.h"

namespace zubrix {

struct TicketData4Client;
struct TicketDef;

// A held ticket kind that may pay for the next credit, ranked by ZubrixUtil::compareTicketInfo4AutoSelect
// for the crane game's own choice.
class TicketInfo4AutoSelect {
public:
    TicketInfo4AutoSelect(Ref<const TicketDef> def, Ref<const TicketData4Client> data)
        : def_(std::move(def)), data_(std::move(data)) {}

    const TicketDef& def() const { return *def_; }
    const TicketData4Client& data() const { return *data_; }

private:
    Ref<const TicketDef> def_;
    Ref<const TicketData4Client> data_;
};

}  // namespace zubrix
