#pragma once

#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ContainerButton;

// A row of the country list: a button that shows a country's name and carries the country, a
// Ref<CountryInfo>, in its helperObject, so that the list's bubbling "triggered" finds it.
class CountrySelectItemRenderer : public ListItemRenderer {
public:
    // `layout` is the parsed row layout, with the button "btn" and its text "txtName".
    explicit CountrySelectItemRenderer(std::shared_ptr<const Json> layout) : layout(std::move(layout)) {}

    const Ref<ContainerButton>& button() const { return btn; }

protected:
    // Builds the row once, when the renderer first reaches the stage.
    void initialize() override;
    void commitData() override;

private:
    std::shared_ptr<const Json> layout;
    Ref<ContainerButton> btn;
};

}  // namespace zubrix
