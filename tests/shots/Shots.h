#pragma once

#include <string>
#include <string_view>

namespace zubrix {

class Bitmap;

// Where the pictures of ./dev shots go: $ZUBRIX_SHOTS_DIR/LANG/NAME.png, or a temporary folder when the
// pictures run as tests.
class Shots {
public:
    static constexpr std::string_view LANGUAGES[] = {"ja", "en", "zh-TW"};

    static void save(const Bitmap& picture, std::string_view language, std::string_view name);
};

}  // namespace zubrix
