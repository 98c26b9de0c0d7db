#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/CustomDialog.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;
class List;
struct CountryInfo;

// The countries that the server offers, one row each, home first and then by name. A tap on a row hands
// its country to the dialog that opened this one and closes the list; the back key closes it without a
// choice. Either way the opener's blur stays.
class CountrySelectDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "CountrySelectDialog";
    static constexpr const char* ROW_LAYOUT = "CountrySelectItem";
    // Before the first row, between rows and after the last.
    static constexpr double ROW_GAP = 5;

    using Choice = std::function<void(const Ref<CountryInfo>& country)>;

    // Builds its layouts and shows itself. `chosen` should be bound to the opener's life.
    CountrySelectDialog(std::vector<Ref<CountryInfo>> countryInfos, Choice chosen);

    // The countries in the order shown.
    const std::vector<Ref<CountryInfo>>& countries() const { return countryInfos; }

protected:
    void init() override;

private:
    void build(const Ref<DisplayObject>& root);
    void onTriggered(const Ref<CountryInfo>& country);

    std::vector<Ref<CountryInfo>> countryInfos;
    Choice chosen;
    std::shared_ptr<const Json> rowLayout;
};

}  // namespace zubrix
