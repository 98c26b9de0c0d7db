#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Callback.h"
#include "ui/CountryChoiceDialog.h"

namespace zubrix {

struct CountryInfo;
struct LayoutResult;

// The country that the server demands at login: the player picks one from the list, confirms it, and the
// guide registers it with packet 29. Once the server has accepted it, the guide closes and `loginAgain`
// sends the login again.
//
// What a caller can rely on: the guide ignores the back key and closes only after a registration; a
// refused registration, a "no" and a request that ends without its answer leave it open for another try.
class CountrySelectGuideDialog : public CountryChoiceDialog {
public:
    static constexpr const char* LAYOUT = "CountrySelectGuideDialog";
    static constexpr std::int32_t ACCEPTED = 1;

    // Builds its layout and shows itself.
    CountrySelectGuideDialog(std::vector<Ref<CountryInfo>> countryInfos, std::int32_t defaultCountryId,
                             Callback loginAgain);

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
    void procOk();
    void register_();

    Callback loginAgain;
};

}  // namespace zubrix
