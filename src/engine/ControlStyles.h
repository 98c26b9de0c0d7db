#pragma once

#include <cstdint>

namespace zubrix {

// The app's default look for the UI controls: dark grey button skins that grow when pressed, with small
// white labels; white text inputs of a usable least size in bold brown ink; and plain coloured slider thumbs
// and tracks. A control that was given its own label or text display keeps it. The styles apply
// to every control of those classes as it initialises, until the services are reset.
class ControlStyles {
public:
    static constexpr std::uint32_t BUTTON_UP = 0x333333;
    static constexpr std::uint32_t BUTTON_DOWN = 0x666666;
    static constexpr double BUTTON_SKIN_SIZE = 10;
    static constexpr double BUTTON_PADDING_BOTTOM = 6;
    static constexpr double BUTTON_SCALE_WHEN_DOWN = 1.1;
    static constexpr const char* LABEL_FONT = "std";
    static constexpr unsigned LABEL_SIZE = 14;
    static constexpr std::uint32_t LABEL_COLOR = 0xFFFFFF;
    static constexpr const char* INPUT_FONT = "std";
    static constexpr double INPUT_FONT_SIZE = 30;
    static constexpr std::uint32_t INPUT_COLOR = 0x6C2813;
    static constexpr double INPUT_WIDTH = 180;
    static constexpr double INPUT_HEIGHT = 50;
    static constexpr std::uint32_t THUMB = 0xFF0000;
    static constexpr std::uint32_t THUMB_DOWN = 0xFF8888;
    static constexpr std::uint32_t TRACK = 0x00FFEE;
    static constexpr std::uint32_t TRACK_DOWN = 0x88EEAA;

    static void install();
};

}  // namespace zubrix
