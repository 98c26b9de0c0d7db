#pragma once

#include <stdexcept>
#include <string>

namespace zubrix {

// A layout that could not be built. The message names the layout, the element (a JSON pointer into the
// layout, such as /layout/children/2/params/format) and what went wrong there.
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string layout, std::string path, std::string reason);

    const std::string& layout() const { return layout_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string layout_;
    std::string path_;
    std::string reason_;
};

}  // namespace zubrix
