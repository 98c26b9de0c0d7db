/*
 * Groups ticket stacks by kind and lists the groups, each row able to open a dialog with its
 * stacks. The constructor does the grouping; init stores the total on the user and queues the
 * dialog's and the row's layouts; build runs when the queue has ended and wires up the close
 * button and the list. detailOpen is set by openDetail and cleared by the detail dialog's close
 * callback, which keeps a second one from opening.
 */
#include "ui/TicketDialog.h"

#include <algorithm>
#include <utility>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/TicketDetail.h"
#include "data/compati/record/UserData.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/TicketLimitDialog.h"
#include "ui/TicketListItemRenderer.h"

namespace zubrix {

TicketDialog::TicketDialog(std::vector<Ref<TicketDetail>> tickets, Callback closeCallback)
    : CustomDialog(std::move(closeCallback)), groups_(groupsOf(std::move(tickets))) {}

std::vector<Ref<TicketDetail>> TicketDialog::detailsOf(const WireValue& answer) {
    std::vector<Ref<TicketDetail>> details;
    if (!answer.is(WireValue::Kind::List)) return details;
    for (const auto& element : answer.list())
        if (auto detail = element.recordAs<TicketDetail>()) details.push_back(std::move(detail));
    return details;
}

// Nulls go first, because the comparison dereferences both sides. A group is created when its kind
// first turns up in the sorted stacks, so the groups inherit the sort order: kind 2 with one day
// left, kind 5 with three and kind 2 with nine give the groups 2, 2 and 5.
std::vector<TicketDialog::Group> TicketDialog::groupsOf(std::vector<Ref<TicketDetail>> tickets) {
    std::erase(tickets, nullptr);
    std::stable_sort(tickets.begin(), tickets.end(), [](const auto& a, const auto& b) {
        return ZubrixUtil::compareTicketDetail(*a, *b) < 0;
    });
    std::vector<Group> groups;
    for (auto& detail : tickets) {
        // Each group is created with its first stack inside, so front() always has an element. The
        // search is linear in the number of kinds.
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const Group& held) { return held.front()->id == detail->id; });
        if (group == groups.end())
            groups.push_back({std::move(detail)});
        else
            group->push_back(std::move(detail));
    }
    return groups;
}

void TicketDialog::init() {
    CustomDialog::init();
    std::int32_t total = 0;
    for (const auto& group : groups_)
        for (const auto& detail : group) total += detail->num;
    if (const auto& user = UserDataWrapper::data()) user->ticketNum = total;

    // Until both layouts are at hand the queue's progress function holds the dialog; from its show on, the
    // pop-up layer.
    const auto queue = make<TaskQueue>();
    // Held by shared pointers because the layout callbacks fill them and the progress function
    // reads them, possibly after init has returned.
    const auto dialog = std::make_shared<LayoutResult>();
    const auto row = std::make_shared<std::shared_ptr<const Json>>();
    Engine::setupLayoutForTask(*queue, LAYOUT, [dialog](const LayoutResult& result) { *dialog = result; });
    Engine::setupLayoutForTask(*queue, TicketListItemRenderer::ROW_LAYOUT, [row](const LayoutResult& result) {
        *row = result.data;
        // Only the row's JSON is kept, for the renderers; the object built along with it is not
        // used.
        if (result.object) result.object->dispose();
    });
    queue->addTask(queue->doneCallback<>());
    queue->startTask([self = refOf(this), queue, dialog, row](double ratio) {
        // A ratio of 1 means that the queue has ended. The dialog may have been disposed of in the
        // meantime, and then nothing is built.
        if (ratio == 1 && !self->isDisposed()) self->build(*dialog, *row);
    });
}

void TicketDialog::build(const LayoutResult& dialog, std::shared_ptr<const Json> rowLayout) {
    sprite = as<Sprite>(dialog.object);
    if (!sprite || !rowLayout || isClosing()) {
        Engine::traceLog("the ticket dialog could not be built");
        // No close animation will run on this path, so the callback is called here. Taking it out
        // of the member first leaves dispose and anything later without one to call a second time.
        auto done = std::exchange(closeCallback, nullptr);
        dispose();
        if (done) done();
        return;
    }
    sprite->setName("ticketDialog");
    if (const auto heading = DisplayUtil::find(*sprite, "txtNum"))
        heading->setProperty("text", GameSetting::getUIText("menu.btn.ticket"));
    const auto list = as<List>(DisplayUtil::find(*sprite, "list"));
    if (list) {
        auto layout = make<VerticalLayout>();
        layout->setGap(ROW_GAP);
        list->setLayout(layout);
        const auto open = whileAlive([this](const Group& group) { openDetail(group); });
        list->setItemRendererFactory(
            [rowLayout, open] { return make<TicketListItemRenderer>(rowLayout, open); });
    }
    if (const auto close = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "btnClose"))) {
        if (const auto label = DisplayUtil::find(*close, "txtClose"))
            label->setProperty("text", GameSetting::getUIText("common.close"));
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    }
    show();
    // A layout without a list still gives a dialog that can be closed.
    if (!list) return;
    // Each item holds a copy of a whole group, so reading it back takes an any_cast to Group.
    std::vector<std::any> items(groups_.begin(), groups_.end());
    // The list needs a row's size before it has measured any, or it would never show the first one.
    if (!items.empty()) list->setTypicalItem(items.front());
    list->setDataProvider(make<ListCollection>(std::move(items)));
}

void TicketDialog::openDetail(const Group& group) {
    if (group.empty() || detailOpen || isClosing()) return;
    // Set before the dialog is made: should that one fail at once, its callback clears the flag,
    // and setting it afterwards would block every later detail dialog.
    detailOpen = true;
    make<TicketLimitDialog>(group, whileAlive([this] { detailOpen = false; }));
}

}  // namespace zubrix
