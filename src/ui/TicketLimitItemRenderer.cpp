/*
 * Fills a list row with the time left and the count of one ticket stack. initialize moves the
 * parts out of the built layout and ends with commitData, which writes both texts from the row's
 * current item.
 */
#include "ui/TicketLimitItemRenderer.h"

#include <string>
#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/TicketDetail.h"
#include "engine/Engine.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

void TicketLimitItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    if (!built) return;
    // Added in this order, so the background lies beneath the rest.
    for (const char* name : {"imgBG", "imgClock", "txtLimit", "txtNum"}) {
        const auto part = DisplayUtil::find(*built, name);
        if (!part) continue;
        addChild(part);
        if (std::string_view(name) == "txtLimit") txtLimit = part;
        if (std::string_view(name) == "txtNum") txtNum = part;
    }
    setSize(built->width(), built->height());
    built->dispose();
    commitData();
}

void TicketLimitItemRenderer::commitData() {
    // The pointer form of any_cast gives null for an empty item or another type, so the texts are
    // blanked and nothing is thrown.
    const auto* held = std::any_cast<Ref<TicketDetail>>(&data());
    const auto detail = held ? *held : nullptr;
    if (txtLimit)
        txtLimit->setProperty(
            "text", detail ? ZubrixUtil::getTicketRestLimit(detail->restLimit, false) : std::string());
    // With a unit text of "x%1$d", a count of 3 shows as "x3".
    if (txtNum)
        txtNum->setProperty("text", detail ? StringUtil::replaceFirst(GameSetting::getUIText("unit.common"),
                                                                      "%1$d", std::to_string(detail->num))
                                           : std::string());
}

}  // namespace zubrix
