/*
 * Builds the row's button from the layout once and then fills it from the row's data through
 * commitData, which does nothing until the button exists.
 */
#include "ui/CountrySelectItemRenderer.h"

#include "data/compati/record/CountryInfo.h"
#include "engine/Engine.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void CountrySelectItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layout));
    if (!built) return;
    btn = as<ContainerButton>(DisplayUtil::find(*built, "btn"));
    // The button moves to this row first, so that disposing the built container does not take it
    // along.
    if (btn) addChild(btn);
    built->dispose();
    commitData();
}

void CountrySelectItemRenderer::commitData() {
    if (!btn) return;
    const auto* country = std::any_cast<Ref<CountryInfo>>(&data());
    // Data without a country clears the reference, so a reused row cannot hand out its former
    // country.
    btn->helperObject = country ? *country : Ref<CountryInfo>();
    if (const auto name = DisplayUtil::find(*btn, "txtName"))
        name->setProperty("text", country && *country ? (*country)->name : std::string());
}

}  // namespace zubrix
