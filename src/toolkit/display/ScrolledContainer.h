#pragma once

namespace zubrix {

class DisplayObject;
class Scroller;

// What a button inside a scrolling list watches while pressed: the content that the list scrolls (the
// button's nearest ancestor that a scroller holds, however deep the button sits in a row) and the scroller
// that moves it. Both null outside a scroller.
struct ScrolledContainer {
    DisplayObject* content = nullptr;
    Scroller* scroller = nullptr;

    static ScrolledContainer of(const DisplayObject& button);
};

}  // namespace zubrix
