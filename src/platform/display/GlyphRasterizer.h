#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Bitmap.h"

namespace zubrix {

// A halo of one colour around the glyphs: they are widened by about half the blur, softened, and
// multiplied by the strength, at 85 % opacity.
struct TextOutline {
    std::uint32_t color = 0;
    double strength = 1;
    double blur = 3.5;
};

// One line of text as a picture. The glyphs are white, so that a colour given at drawing time tints them.
struct RasterizedText {
    Bitmap bitmap;
    // The baseline, in pixels from the top of the bitmap.
    double baseline = 0;
    // How far the pen moved, in pixels, outline excluded.
    double advance = 0;
    // Pixels of outline on each side of the glyphs' cell; 0 without outline.
    int padding = 0;
    // False when no face had a glyph for some character; it then takes no room.
    bool complete = true;
};

// Vector fonts made into pictures (FreeType). Every face is set on one em box, whatever ascent it reports:
// its baseline lies EM_TOP + EM_ASCENT em below the top of the cell, and the cell is CELL_HEIGHT em high,
// so that faces mixed in one text share their baseline and a face's tall ascent does not push it down.
class GlyphRasterizer {
public:
    static constexpr double EM_TOP = 0.1;
    static constexpr double EM_ASCENT = 0.88;
    static constexpr double CELL_HEIGHT = 1.2;

    // The faces are files, tried in order for each character (the first whose face has the glyph draws it).
    // Throws std::runtime_error when none of the files is a font.
    static RasterizedText render(std::string_view text, const std::vector<std::string>& faces, double size,
                                 bool bold = false, std::optional<TextOutline> outline = std::nullopt);
    // Whether the file's face has a glyph for the character; false for a file that is no font.
    static bool hasGlyph(const std::string& face, char32_t character);

    // Where a font file of that name lies: the package's "fonts/" folder first, then the system's font
    // folders. Empty when there is none.
    static std::string findFontFile(std::string_view fileName);
    // Adds a folder searched after the package's and before the system's.
    static void addFontFolder(std::string folder);

private:
    static std::string findFile(const std::string& name);
};

}  // namespace zubrix
