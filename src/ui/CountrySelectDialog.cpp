/*
 * Sorts the offered countries, builds a list row for each and reports the one that is tapped. init
 * cleans and orders the data and then asks for the two layouts; build wires the list once they
 * have come and shows the dialog. A row's button carries its country in helperObject, so the one
 * listener on the list can read the choice from the event's target and pass it to onTriggered.
 */
#include "ui/CountrySelectDialog.h"

#include <algorithm>
#include <any>
#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/CountryInfo.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/ThinScrollBar.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/CountrySelectItemRenderer.h"

namespace zubrix {

CountrySelectDialog::CountrySelectDialog(std::vector<Ref<CountryInfo>> countryInfos, Choice chosen)
    : countryInfos(std::move(countryInfos)), chosen(std::move(chosen)) {}

void CountrySelectDialog::init() {
    CustomDialog::init();
    // Nulls have to go before the sort, because the comparison dereferences both sides.
    std::erase(countryInfos, nullptr);
    // Countries that compare as equal keep the order in which they were given.
    std::stable_sort(countryInfos.begin(), countryInfos.end(),
                     [](const auto& a, const auto& b) { return ZubrixUtil::compareCountry(*a, *b) < 0; });
    loadLayoutWithRows(LAYOUT, ROW_LAYOUT,
                       [this](const Ref<DisplayObject>& root, std::shared_ptr<const Json> rows) {
                           rowLayout = std::move(rows);
                           build(root);
                       });
}

void CountrySelectDialog::build(const Ref<DisplayObject>& root) {
    sprite = as<Sprite>(root);
    if (!sprite || !rowLayout) return;
    if (const auto info = DisplayUtil::find(*sprite, "txtInfo"))
        info->setProperty("text", GameSetting::getUIText("select.country.info"));
    if (const auto list = as<List>(DisplayUtil::find(*sprite, "list"))) {
        auto layout = make<VerticalLayout>();
        layout->setGap(ROW_GAP);
        layout->setPaddingTop(ROW_GAP);
        layout->setPaddingBottom(ROW_GAP);
        list->setLayout(layout);
        list->setVerticalScrollBar(ThinScrollBar::vertical());
        // The factory captures the shared row layout and not the dialog, so the rows share one
        // parsed layout.
        list->setItemRendererFactory([row = rowLayout] { return make<CountrySelectItemRenderer>(row); });
        std::vector<std::any> items(countryInfos.begin(), countryInfos.end());
        list->setDataProvider(make<ListCollection>(std::move(items)));
        list->addEventListener(Event::TRIGGERED, this, [this](Event& event) {
            const auto* button = dynamic_cast<ContainerButton*>(event.target());
            // The pointer form of any_cast yields null for another type instead of throwing, so a
            // target that carries no country reaches onTriggered as null and is ignored.
            const auto* country = button ? std::any_cast<Ref<CountryInfo>>(&button->helperObject) : nullptr;
            onTriggered(country ? *country : nullptr);
        });
    }
    show(false);
    // The back key, like a choice, leaves the opener's blur.
    Engine::setHardwareBackKeyFunction(*this, whileAlive([this] { procClose(false); }));
}

void CountrySelectDialog::onTriggered(const Ref<CountryInfo>& country) {
    if (processNow || isClosing() || !country) return;
    // Set before `chosen` runs, so that a second tap cannot report another choice.
    processNow = true;
    if (chosen) chosen(country);
    procClose(false, true);
}

}  // namespace zubrix
