#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CustomDialog.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;
class ListItemRenderer;

// The presents that the server handed out, one row each, to look at and close. Its close tells the
// server that they were seen, and the answer's coins, tickets and crane items are stored before the
// dialog goes and calls back.
//
// What a caller can rely on:
// - Items are Ref<PresentInfo> or Ref<PresentInfo4LoginBonus> (mission prizes: Ref<PresentInfo4Mission>),
//   shown in the order given; the list is not changed.
// - Close requests while the first is under way are ignored, the back key's too: one close, one packet.
//   A request that ends without its answer leaves the dialog open, and the close button asks again.
// - Swept away by a scene switch, the dialog calls nothing.
class PresentDialog : public CustomDialog {
public:
    PresentDialog(std::vector<std::any> items, std::function<void()> callback);

    // Closes the dialog through the server: see above.
    void procClose(bool removeBlur = true, bool ignore = false) override;

    const std::vector<std::any>& items() const { return items_; }

protected:
    void init() override;

    virtual std::string getDialogJsonName() const;
    virtual std::string getTitleMessage() const;
    virtual Ref<ListItemRenderer> getItemRenderer(std::shared_ptr<const Json> rowLayout) const;
    virtual int getPacketType() const;
    // The close is the server's acknowledgement, not a cancel: it goes without the cancel sound.
    const char* closeSound() const override { return ""; }

private:
    void build(const Ref<DisplayObject>& root);

    std::vector<std::any> items_;
    std::shared_ptr<const Json> rowLayout;
    bool requesting = false;
};

}  // namespace zubrix
