/*
 * Shows a list of presents and closes only after the server has answered. init loads the dialog
 * and row layouts, build wires the text, list and close button, and procClose sends the packet,
 * applies the answer's rewards and then runs the base close. Subclasses vary the layout, title,
 * row renderer and packet type through virtual methods, while this flow stays the same. The
 * requesting and processNow flags together keep a second close from sending a second packet.
 */
#include "ui/PresentDialog.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/PresentListItemRenderer.h"
#include "ui/RewardAnswer.h"

namespace zubrix {
namespace {

constexpr double ROW_GAP = 8;

}  // namespace

PresentDialog::PresentDialog(std::vector<std::any> items, std::function<void()> callback)
    : CustomDialog(std::move(callback)), items_(std::move(items)) {}

std::string PresentDialog::getDialogJsonName() const {
    return "PresentDialog";
}

std::string PresentDialog::getTitleMessage() const {
    return GameSetting::getUIText("present.msg");
}

Ref<ListItemRenderer> PresentDialog::getItemRenderer(std::shared_ptr<const Json> layout) const {
    return make<PresentListItemRenderer>(std::move(layout));
}

int PresentDialog::getPacketType() const {
    return VtvServletConstants::PACKET_PRESENT_DIALOG_CLOSE;
}

void PresentDialog::init() {
    CustomDialog::init();
    loadLayoutWithRows(getDialogJsonName(), PresentListItemRenderer::ROW_LAYOUT,
                       [this](const Ref<DisplayObject>& root, std::shared_ptr<const Json> rows) {
                           // Stored before build runs, which treats a missing row layout as a
                           // failure.
                           rowLayout = std::move(rows);
                           build(root);
                       });
}

void PresentDialog::build(const Ref<DisplayObject>& root) {
    sprite = as<Sprite>(root);
    if (!sprite || !rowLayout) {
        Engine::traceLog("the present dialog could not be built");
        // Taken out of the dialog before dispose, so the caller is still called back although
        // nothing was shown, and called last, when the dialog is already gone.
        auto done = std::exchange(closeCallback, nullptr);
        dispose();
        if (done) done();
        return;
    }
    if (const auto info = DisplayUtil::find(*sprite, "txtInfo")) info->setProperty("text", getTitleMessage());
    const auto list = as<List>(DisplayUtil::find(*sprite, "list"));
    if (list) {
        auto layout = make<VerticalLayout>();
        layout->setGap(ROW_GAP);
        list->setLayout(layout);
        // The list may outlive the dialog by a little while its sprite goes.
        list->setItemRendererFactory([dialog = std::weak_ptr<PresentDialog>(refOf(this)), row = rowLayout] {
            // The factory holds only a weak reference, so the list doesn't keep the dialog alive.
            // Once the dialog is gone or disposed, the virtual choice of renderer can't be asked,
            // and a plain present row stands in.
            const auto held = dialog.lock();
            return held && !held->isDisposed() ? held->getItemRenderer(row)
                                               : Ref<ListItemRenderer>(make<PresentListItemRenderer>(row));
        });
    }
    if (const auto close = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "btnClose"))) {
        if (const auto label = DisplayUtil::find(*close, "txtClose"))
            label->setProperty("text", GameSetting::getUIText("common.close"));
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    }
    show();
    // The list needs a row's size before it has measured any, or it would never show the first one.
    if (list && !items_.empty()) list->setTypicalItem(items_.front());
    // Given last, when the factory, layout and typical item that the rows depend on are in place.
    // The collection gets its own copy, so items_ keeps the original order.
    if (list) list->setDataProvider(make<ListCollection>(items_));
}

// Overrides the base close to put the request in front of it; the base version runs only from the
// answer.
void PresentDialog::procClose(bool removeBlur, bool ignore) {
    // `ignore` lifts only the processNow check. A request under way blocks even a forced close, so
    // one packet is out at a time.
    if (isClosing() || requesting || (processNow && !ignore)) return;
    processNow = true;
    requesting = true;
    // Both handlers are wrapped in whileAlive because they use `this`, and the answer may come
    // after the dialog is gone.
    HttpConnector::main().sendRequest(PacketUtil::create(getPacketType()),
                                      whileAlive([this, removeBlur](const WireValue& answer) {
                                          requesting = false;
                                          // Stored before the close, whose callback may run at once and
                                          // read it. The dialog goes whatever the answer holds; a list of
                                          // the wrong form is still reported.
                                          try {
                                              RewardAnswer::apply(answer);
                                          } catch (...) {
                                              // processNow is still set from the start of the
                                              // request, so the base close is told to ignore it.
                                              // Rethrowing after the close lets the error be
                                              // reported without leaving the dialog stuck open.
                                              CustomDialog::procClose(removeBlur, true);
                                              throw;
                                          }
                                          CustomDialog::procClose(removeBlur, true);
                                      }),
                                      // Lost: the dialog stays, and the close button asks again.
                                      whileAlive([this] {
                                          requesting = false;
                                          // Has to be reset along with requesting: left set, it
                                          // would turn away the next tap on the close button,
                                          // which comes without `ignore`.
                                          processNow = false;
                                      }));
}

}  // namespace zubrix
