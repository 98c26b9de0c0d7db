#pragma once

namespace zubrix {

// Told once, when the app next returns to the foreground (after the user went to the browser).
class ReturnBrowserListener {
public:
    virtual ~ReturnBrowserListener() = default;
    virtual void returnBrowser() = 0;
};

}  // namespace zubrix
