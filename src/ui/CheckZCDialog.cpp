#include "ui/CheckZCDialog.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "engine/Engine.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void CheckZCDialog::init() {
    CustomDialog::init();
    // The answer holds the dialog until it comes; every load is answered once.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        if (!self->isDisposed()) self->build(result);
    });
}

void CheckZCDialog::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    if (!sprite || isClosing()) {
        Engine::traceLog("the coin balance dialog could not be built");
        auto done = std::exchange(closeCallback, nullptr);
        dispose();
        if (done) done();
        return;
    }
    sprite->setName("checkZCDialog");
    const std::pair<const char*, std::int32_t> amounts[] = {
        {"txtFreeMoneyNum", UserDataWrapper::getFreeMoney()},
        {"txtMoneyTitleNum", UserDataWrapper::getRealMoney()}};
    for (const auto& [name, amount] : amounts)
        if (const auto field = DisplayUtil::find(*sprite, name))
            field->setProperty("text", ZubrixUtil::getPriceText(amount));
    if (const auto close = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "btnClose"))) {
        if (const auto label = DisplayUtil::find(*close, "txtClose"))
            label->setProperty("text", GameSetting::getUIText("common.close"));
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    }
    show();
}

}  // namespace zubrix
