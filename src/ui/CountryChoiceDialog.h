#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/CustomDialog.h"

namespace zubrix {

struct CountryInfo;

// The base of the dialogs in which the player picks the account's country from the server's list. The
// choice starts as the listed country of the default identifier, where there is one; the list opens on
// demand, and its choice shows in the layout's "txtCountry".
class CountryChoiceDialog : public CustomDialog {
public:
    // The country that the list chose.
    void changeCountry(const Ref<CountryInfo>& info);
    const Ref<CountryInfo>& chosenCountry() const { return countryInfo; }

protected:
    CountryChoiceDialog(std::vector<Ref<CountryInfo>> countryInfos, std::int32_t defaultCountryId,
                        std::function<void()> closeCallback = {});

    void init() override;
    // Opens the country list over the dialog; nothing while the dialog is busy.
    void selectCountry();

    std::vector<Ref<CountryInfo>> countryInfos;
    Ref<CountryInfo> countryInfo;

private:
    std::int32_t defaultCountryId;
};

}  // namespace zubrix
