/*
 * Turns one FileEntry into a row of the list. initialize() builds the layout, keeps its button and
 * ends with commitData(), which gives the button a copy of the entry and the text from labelOf().
 */
#include "playlog/ReplayListItemRenderer.h"

#include <ctime>

#include <fmt/format.h>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Files.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

std::string ReplayListItemRenderer::labelOf(const FileEntry& entry) {
    // Milliseconds to the whole seconds that localtime_r takes: 1700000000999 becomes 1700000000.
    const std::time_t seconds = static_cast<std::time_t>(entry.modified / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024, 09:07 reads "2024/3/5/  9:7".
    const auto when = fmt::format("{}/{}/{}/  {}:{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour, local.tm_min);
    auto text = GameSetting::getUIText("replay.row");
    text = StringUtil::replaceFirst(std::move(text), "%1$s", entry.name);
    text = StringUtil::replaceFirst(std::move(text), "%2$s", when);
    return StringUtil::replaceFirst(std::move(text), "%3$s", std::to_string(entry.size));
}

void ReplayListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layout));
    if (!built) return;
    btn = as<ContainerButton>(DisplayUtil::find(*built, "btn"));
    if (btn) addChild(btn);
    // The list places rows by their size alone, so the row has its layout's size from the start.
    setSize(built->width(), built->height());
    built->dispose();
    commitData();
}

void ReplayListItemRenderer::commitData() {
    if (!btn) return;
    // The pointer form gives null instead of throwing when the row holds no FileEntry; the button
    // then loses its old entry and text.
    const auto* entry = std::any_cast<FileEntry>(&data());
    btn->helperObject = entry ? std::any(*entry) : std::any();
    if (const auto label = DisplayUtil::find(*btn, "txtLabel"))
        label->setProperty("text", entry ? labelOf(*entry) : std::string());
}

}  // namespace zubrix
