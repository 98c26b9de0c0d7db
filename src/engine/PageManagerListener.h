#pragma once

namespace zubrix {

// Told of the page that the player chose on a page bar.
class PageManagerListener {
public:
    virtual ~PageManagerListener() = default;
    virtual void changePage(int page) = 0;
};

}  // namespace zubrix
