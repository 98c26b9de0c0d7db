/*
 * Shows the stacks of one ticket kind: a card with the kind's name, icon, description and total,
 * and a list with a row for each stack. init queues the two layouts and build fills the dialog
 * from them once the queue has ended. All stacks are taken to be of one kind, since the texts and
 * the icon come from the first one's id, and the rows keep the order in which the stacks were
 * handed in.
 */
#include "ui/TicketLimitDialog.h"

#include <any>
#include <string>
#include <utility>

#include "data/GameSetting.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketDetail.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/TicketIcon.h"
#include "ui/TicketLimitItemRenderer.h"
#include "util/StringUtil.h"

namespace zubrix {

TicketLimitDialog::TicketLimitDialog(std::vector<Ref<TicketDetail>> details, Callback closeCallback)
    : CustomDialog(std::move(closeCallback)), tickets(std::move(details)) {
    // build reads each stack without a check, so nulls must go here. A list of nothing but nulls
    // ends up empty, which build turns away.
    std::erase(tickets, nullptr);
}

void TicketLimitDialog::init() {
    CustomDialog::init();
    const auto queue = make<TaskQueue>();
    const auto dialog = std::make_shared<LayoutResult>();
    const auto row = std::make_shared<std::shared_ptr<const Json>>();
    Engine::setupLayoutForTask(*queue, LAYOUT, [dialog](const LayoutResult& result) { *dialog = result; });
    Engine::setupLayoutForTask(*queue, TicketLimitItemRenderer::ROW_LAYOUT,
                               [row](const LayoutResult& result) {
                                   *row = result.data;
                                   // The renderers work from the row's JSON, so the object built
                                   // with it is released at once.
                                   if (result.object) result.object->dispose();
                               });
    queue->addTask(queue->doneCallback<>());
    // The captured reference keeps the dialog alive while the layouts load, but it can still be
    // disposed of in that time, hence the check before build.
    queue->startTask([self = refOf(this), queue, dialog, row](double ratio) {
        if (ratio == 1 && !self->isDisposed()) self->build(*dialog, *row);
    });
}

void TicketLimitDialog::build(const LayoutResult& dialog, std::shared_ptr<const Json> rowLayout) {
    sprite = as<Sprite>(dialog.object);
    // An empty list is refused as well, because the code below reads the first stack for the kind
    // and for the typical item.
    if (!sprite || !rowLayout || tickets.empty() || isClosing()) {
        Engine::traceLog("the ticket detail dialog could not be built");
        // The opener has to hear of a failed build too: TicketDialog clears its detailOpen in this
        // callback, and without the call it would open no further detail. The exchange empties the
        // member, so the callback cannot run again from there.
        auto done = std::exchange(closeCallback, nullptr);
        dispose();
        if (done) done();
        return;
    }
    sprite->setName("ticketLimitDialog");
    // Stacks of 3, 5 and 2 make the card show 10.
    std::int32_t total = 0;
    for (const auto& detail : tickets) total += detail->num;
    // A kind that the setting file lacks shows empty texts and no icon.
    const auto def = GameSetting::getTicketDef(tickets.front()->id);
    const auto name = def ? def->name : std::string();
    DisplayUtil::setText(*sprite, "txtTitle",
                         StringUtil::replaceFirst(GameSetting::getUIText("ticket.detail"), "%1$s", name));
    if (const auto card = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "spriteTicket"))) {
        const auto icon = as<Image>(DisplayUtil::find(*card, "imgTicket"));
        // Hidden first, because TicketIcon::show makes the image visible only when it finds a
        // picture; otherwise the layout's placeholder could stay in view.
        if (icon) icon->setVisible(false);
        if (def) TicketIcon::show(icon, *def);
        DisplayUtil::setText(*card, "txtName", name);
        DisplayUtil::setText(
            *card, "txtNum",
            StringUtil::replaceFirst(GameSetting::getUIText("unit.common"), "%1$d", std::to_string(total)));
        DisplayUtil::setText(*card, "txtDesc", def ? def->desc : std::string());
    }
    const auto list = as<List>(DisplayUtil::find(*sprite, "list"));
    if (list) {
        auto layout = make<VerticalLayout>();
        layout->setGap(ROW_GAP);
        list->setLayout(layout);
        list->setItemRendererFactory([rowLayout] { return make<TicketLimitItemRenderer>(rowLayout); });
    }
    if (const auto close = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "btnClose"))) {
        DisplayUtil::setText(*close, "txtClose", GameSetting::getUIText("common.close"));
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    }
    // The ticket dialog's blur stays behind both.
    show(false);
    if (!list) return;
    std::vector<std::any> items(tickets.begin(), tickets.end());
    // front() is valid here, since an empty ticket list has already ended build above.
    list->setTypicalItem(items.front());
    list->setDataProvider(make<ListCollection>(std::move(items)));
}

// The caller's first argument is dropped and false passed on instead: procClose(true, true) ends
// as procClose(false, true). The second goes through unchanged.
void TicketLimitDialog::procClose(bool, bool ignore) {
    // The blur belongs to the ticket dialog below, whichever way this one closes.
    CustomDialog::procClose(false, ignore);
}

}  // namespace zubrix
