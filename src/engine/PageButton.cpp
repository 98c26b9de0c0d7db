/*
 * Shows one page as a button whose disabled state marks the current page. init() hands the "on"
 * texture to the base class as the disabled picture and builds the number label, so that
 * setCurrent() only switches the enabled state and the label's look.
 */
#include "engine/PageButton.h"

#include <string>

#include "platform/display/Texture.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {

namespace {

constexpr const char* LABEL_FONT = "std_bold";
constexpr double LABEL_SIZE = 24;
constexpr std::uint32_t CURRENT_LABEL_COLOR = 0xFFFFFF;
constexpr std::uint32_t LABEL_COLOR = 0x6C2813;

}  // namespace

PageButton::PageButton(Ref<Texture> on, Ref<Texture> off, bool showPageNumber)
    : ContainerButton(std::move(off)), onTexture(std::move(on)), showPageNumber(showPageNumber) {}

void PageButton::init() {
    ContainerButton::init();
    setDisableTex(onTexture);
    setAlphaWhenDisabled(1);
    if (!showPageNumber) return;
    // The label takes the size of the "on" texture, and has none without it.
    const double width = onTexture ? onTexture->width() : 0;
    const double height = onTexture ? onTexture->height() : 0;
    label =
        make<ColorTextField>(width, height, std::to_string(page_ + 1), LABEL_FONT, LABEL_SIZE, LABEL_COLOR);
    label->setBasefont(LABEL_FONT);
    label->setTouchable(false);
    // The current page's white number stands on the marked picture's light centre: an outline keeps it
    // legible there.
    label->setOutlineColor(LABEL_COLOR);
    addChild(label);
}

void PageButton::setPage(int page) {
    page_ = page;
    if (label) label->setText(std::to_string(page + 1));
}

void PageButton::setCurrent(bool current) {
    setEnabled(!current);
    // Without numbers there is no label, and the texture alone tells the current page.
    if (!label) return;
    label->setColor(current ? CURRENT_LABEL_COLOR : LABEL_COLOR);
    label->setOutline(current);
}

}  // namespace zubrix
