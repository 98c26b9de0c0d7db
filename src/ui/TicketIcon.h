#pragma once

#include "platform/core/Object.h"

namespace zubrix {

class Image;
struct TicketDef;

// The framed icon of a ticket kind in an image of the ticket dialogs: shown with its picture, or left hidden
// when the picture is missing.
class TicketIcon {
public:
    TicketIcon() = delete;
    static void show(const Ref<Image>& image, const TicketDef& def);
};

}  // namespace zubrix
