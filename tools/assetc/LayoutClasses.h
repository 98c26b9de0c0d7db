#pragma once

namespace zubrix::assetc {

// The qualified class names of the packaged layouts that the compiler writes or looks into. The layout
// engine maps each to a class of its own.
inline constexpr const char* TEXTURE_CLASS = "display.Texture";
inline constexpr const char* RECTANGLE_CLASS = "geom.Rectangle";
inline constexpr const char* TEXT_FORMAT_CLASS = "text.TextFormat";
inline constexpr const char* SPINE_CLASS = "vesk.display.SpineModel";

}  // namespace zubrix::assetc
