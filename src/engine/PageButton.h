#pragma once

#include "toolkit/display/ContainerButton.h"

namespace zubrix {

class ColorTextField;

// A button of a page bar for one page (0-based), showing page + 1 when numbers are shown. Disabled, it
// shows its "on" texture at full strength and takes no taps: that is how the current page looks.
class PageButton : public ContainerButton {
public:
    PageButton(Ref<Texture> on, Ref<Texture> off, bool showPageNumber);

    int page() const { return page_; }
    void setPage(int page);
    // The current page is disabled, on its "on" texture with a white number; the others take taps and
    // show a cocoa number on their light texture.
    void setCurrent(bool current);

protected:
    void init() override;

private:
    Ref<Texture> onTexture;
    bool showPageNumber;
    int page_ = 0;
    Ref<ColorTextField> label;
};

}  // namespace zubrix
