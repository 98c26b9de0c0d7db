#include "ui/CountryChoiceDialog.h"

#include <algorithm>
#include <utility>

#include "data/compati/record/CountryInfo.h"
#include "ui/CountrySelectDialog.h"

namespace zubrix {

CountryChoiceDialog::CountryChoiceDialog(std::vector<Ref<CountryInfo>> countryInfos,
                                         std::int32_t defaultCountryId, std::function<void()> closeCallback)
    : CustomDialog(std::move(closeCallback)),
      countryInfos(std::move(countryInfos)),
      defaultCountryId(defaultCountryId) {}

void CountryChoiceDialog::init() {
    CustomDialog::init();
    if (defaultCountryId <= 0) return;
    const auto found = std::find_if(countryInfos.begin(), countryInfos.end(), [this](const auto& country) {
        return country && country->id == defaultCountryId;
    });
    if (found != countryInfos.end()) countryInfo = *found;
}

void CountryChoiceDialog::changeCountry(const Ref<CountryInfo>& info) {
    if (!info) return;
    countryInfo = info;
    setPartText("txtCountry", info->name);
}

void CountryChoiceDialog::selectCountry() {
    if (processNow || isClosing()) return;
    make<CountrySelectDialog>(countryInfos,
                              whileAlive([this](const Ref<CountryInfo>& info) { changeCountry(info); }));
}

}  // namespace zubrix
