/*
 * Adds up the stacks of one ticket kind for a list row and passes on a press of its detail key.
 * initialize moves the named parts out of the built layout, hooks up the key and ends with
 * commitData, which clears the row and fills it from the current item.
 */
#include "ui/TicketListItemRenderer.h"

#include <string>
#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketDetail.h"
#include "engine/Engine.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/TicketIcon.h"
#include "util/StringUtil.h"

namespace zubrix {

void TicketListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    if (!built) return;
    Ref<DisplayObject> imgBG;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {{&imgBG, "imgBG"},
                                                                 {&imgTicket, "imgTicket"},
                                                                 {&txtName, "txtName"},
                                                                 {&txtNum, "txtNum"},
                                                                 {&btnDetail, "btnDetail"}};
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        // A name missing from the layout leaves its pointer null, so the texts are tested before
        // each write.
        if (*part) addChild(*part);
    }
    if (const auto* button = dynamic_cast<DisplayObjectContainer*>(btnDetail.get())) {
        if (const auto label = DisplayUtil::find(*button, "txtDetail"))
            label->setProperty("text", GameSetting::getUIText("common.detail"));
    }
    if (btnDetail)
        btnDetail->addEventListener(Event::TRIGGERED, this, [this](Event&) {
            // The item is read at the press, not when the listener is added, so a reused row
            // reports the kind that it holds now.
            const auto* group = std::any_cast<TicketDialog::Group>(&data());
            if (group && openDetail) openDetail(*group);
        });
    // The list places rows by their size alone, so the row has its layout's size from the start.
    setSize(built->width(), built->height());
    built->dispose();
    commitData();
}

void TicketListItemRenderer::clear() {
    if (txtName) txtName->setProperty("text", std::string());
    if (txtNum) txtNum->setProperty("text", std::string());
    // commitData can return before it reaches the icon, and the previous kind's picture must not
    // stay in view then.
    if (imgTicket) imgTicket->setVisible(false);
}

void TicketListItemRenderer::commitData() {
    clear();
    const auto* group = std::any_cast<TicketDialog::Group>(&data());
    if (!group || group->empty()) return;
    std::int32_t total = 0;
    // Stacks count together whatever time they have left: 2, 3 and 5 show as 10.
    for (const auto& detail : *group) total += detail->num;
    if (txtNum)
        txtNum->setProperty("text", StringUtil::replaceFirst(GameSetting::getUIText("unit.common"), "%1$d",
                                                             std::to_string(total)));
    // The group holds one kind, so its first entry's id serves for all. Without a definition the
    // row still shows its total, but no name.
    const auto def = GameSetting::getTicketDef(group->front()->id);
    if (!def) return;
    if (txtName) txtName->setProperty("text", def->name);
    TicketIcon::show(as<Image>(imgTicket), *def);
}

}  // namespace zubrix
