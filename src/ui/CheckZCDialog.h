#pragma once

#include "engine/CustomDialog.h"
#include "platform/core/Callback.h"

namespace zubrix {

struct LayoutResult;

// The player's two balances, bought and given coins, as they stand when the dialog appears, with one close
// key. The close callback runs once, when the close animation has ended.
class CheckZCDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "CheckZCDialog";

    explicit CheckZCDialog(Callback closeCallback) : CustomDialog(std::move(closeCallback)) {}

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
};

}  // namespace zubrix
