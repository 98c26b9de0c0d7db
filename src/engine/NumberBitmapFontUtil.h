#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class BitmapFont;
class Image;

// Digit images from the one bitmap-font description, "assets/atlas/font.xml", read on the texture that a
// descriptor names; numbers drawn in a designed typeface. One font is kept per descriptor name until
// dispose().
//
// A request answers inside the call when its font is cached or the description is loaded, and otherwise
// once the description has arrived. A description that cannot be read answers with nothing: no font, no
// images.
class NumberBitmapFontUtil {
public:
    struct FontData {
        // The texture that holds the glyphs, as the asset mediator names it.
        std::string name;
        // Added to every character code before its glyph is looked up.
        int offset = 0;
    };

    using ImagesCallback = std::function<void(std::vector<Ref<Image>> images)>;
    using FontCallback = std::function<void(Ref<BitmapFont> font)>;

    static constexpr const char* FONT_CONFIG_PATH = "assets/atlas/font.xml";
    static const FontData CRANE_COUNTDOWN;

    NumberBitmapFontUtil() = delete;

    // One image per UTF-16 unit of the value, in order, each of the glyph's texture alone: no offsets or
    // advances, not placed. A unit without a glyph gets none.
    static void getCharImages(const std::string& value, const FontData& data, ImagesCallback callback);
    // Null when the description or the descriptor's texture cannot be had.
    static void getBitmapFont(const FontData& data, FontCallback callback);
    // Loads the description, then calls back; with the description already loaded, at once.
    static void setup(Callback callback);
    // Forgets the fonts and the description; images made from them stay drawable.
    static void dispose();
};

}  // namespace zubrix
