/*
 * Finds font files and turns a line of text into a bitmap of white glyphs, with a halo behind them
 * if asked. render() goes over the text twice: first to choose a face for each character and
 * measure the line, then to draw into a buffer of that size. Faces and search results are kept in
 * one FreeType service shared by all calls, so a face's size is whatever the last render() set.
 * findFontFile() returns names that face() can take apart again, with the family mark still
 * attached.
 */
#include "platform/display/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/core/Services.h"
#include "platform/core/Utf.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

// FreeType measures in 1/64 of a pixel here: a size of 12.5 becomes 800.
constexpr double FIXED_26_6 = 64;
constexpr double OUTLINE_OPACITY = 0.85;
constexpr const char* SYSTEM_FONT_FOLDERS[] = {"/usr/local/share/fonts", "/usr/share/fonts"};
// A face of a collection is chosen by its family name after this mark: "NotoSansCJK-Regular.ttc#... TC".
constexpr char FAMILY_MARK = '#';

// Runs only for faces that were opened, since unique_ptr does not call its deleter on null.
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// The library and every face opened, for the run; faces are never closed before the library.
struct FreeType {
    FT_Library library = nullptr;
    // Keyed by the whole name including the family part, so two families of one collection are two
    // entries. A null entry marks a name that gave no face.
    std::map<std::string, std::unique_ptr<FT_FaceRec_, FaceCloser>, std::less<>> faces;
    std::vector<std::string> folders;
    // Answers of findFontFile(), empty ones included; addFontFolder() empties it.
    std::map<std::string, std::string, std::less<>> found;

    FreeType() {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not be started");
    }
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
    ~FreeType() {
        // Faces have to close before the library: FT_Done_FreeType frees those still open, and the
        // map would then close them a second time.
        faces.clear();
        FT_Done_FreeType(library);
    }

    // Null for a file that is no font.
    FT_Face face(const std::string& faceName) {
        const auto found = faces.find(faceName);
        if (found != faces.end()) return found->second.get();
        const auto mark = faceName.find(FAMILY_MARK);
        const std::string path = faceName.substr(0, mark);
        const std::string family = mark == std::string::npos ? "" : faceName.substr(mark + 1);
        FT_Face opened = nullptr;
        // Without a family the first face is taken. Otherwise the faces of the collection are
        // opened one by one: if the second of three matches, index 0 is opened and closed, and
        // index 1 is kept.
        for (FT_Long index = 0; FT_New_Face(library, path.c_str(), index, &opened) == 0; ++index) {
            const bool matches = family.empty() || (opened->family_name && family == opened->family_name);
            // Read before the face is closed, because the count lives in the face.
            const FT_Long count = opened->num_faces;
            if (matches) break;
            // Setting `opened` back to null makes a search that runs out of faces end with null,
            // not with a closed face.
            FT_Done_Face(std::exchange(opened, nullptr));
            if (index + 1 >= count) break;
        }
        // A failure is stored as well, so a bad file is tried only once.
        return faces.emplace(faceName, std::unique_ptr<FT_FaceRec_, FaceCloser>(opened)).first->second.get();
    }
};

FreeType& freeType() {
    return service<FreeType>();
}

// A grid of ink from 0 to 1, row by row. at() reads 0 outside the grid, which lets the filters
// below run over the edges; operator() does not check, so its caller must stay inside.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;

    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0F : alpha[std::size_t(y) * width + x];
    }
    float& operator()(int x, int y) { return alpha[std::size_t(y) * width + x]; }
};

// Each pixel becomes the largest within `radius` (a disc).
Coverage dilate(const Coverage& source, int radius) {
    Coverage out{source.width, source.height, std::vector<float>(source.alpha.size())};
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // Radius 1 takes the pixel and its four direct neighbours; a diagonal one has
                    // 1 + 1 > 1 and is left out. The work grows with the square of the radius.
                    if (dx * dx + dy * dy <= radius * radius)
                        best = std::max(best, source.at(x + dx, y + dy));
                }
            }
            out(x, y) = best;
        }
    }
    return out;
}

Coverage boxBlur(const Coverage& source, int radius) {
    Coverage out{source.width, source.height, std::vector<float>(source.alpha.size())};
    // Cells outside the grid count as empty but still divide, so the blur fades towards the edges.
    // With radius 1, a lone full pixel becomes 1/9 in each of nine cells.
    const float cells = float((2 * radius + 1) * (2 * radius + 1));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            float sum = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) sum += source.at(x + dx, y + dy);
            }
            out(x, y) = sum / cells;
        }
    }
    return out;
}

// Room for the spread and the softening in render(): a blur of 3.5 gives 5 pixels, while the halo
// reaches 2 + 1 = 3.
int outlinePadding(const TextOutline& outline) {
    return static_cast<int>(std::ceil(outline.blur)) + 1;
}

}  // namespace

RasterizedText GlyphRasterizer::render(std::string_view text, const std::vector<std::string>& faces,
                                       double size, bool bold, std::optional<TextOutline> outline) {
    std::vector<FT_Face> opened;
    for (const auto& faceName : faces) {
        if (FT_Face face = freeType().face(faceName)) {
            // Set on every call, since faces are shared and another call may have left another
            // size. At 72 dots per inch a point is a pixel, so `size` is in pixels.
            FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * FIXED_26_6)), 72, 72);
            opened.push_back(face);
        }
    }
    if (opened.empty())
        throw std::runtime_error(
            fmt::format("No font to draw text with at '{}'", faces.empty() ? "" : faces.front()));

    RasterizedText result;
    result.padding = outline ? outlinePadding(*outline) : 0;
    // At size 20 the baseline lies at 19.6, drawn at row 20, and the cell is 24 high.
    const double baseline = (EM_TOP + EM_ASCENT) * size;
    const int cellHeight = static_cast<int>(std::ceil(CELL_HEIGHT * size));

    // `penX` keeps its fraction and is rounded only when the glyph is drawn, so rounding errors do
    // not add up along the line.
    struct Placed {
        FT_Face face;
        FT_UInt index;
        double penX;
    };
    std::vector<Placed> glyphs;
    double pen = 0;
    const std::u16string units = toUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
        FT_Face face = nullptr;
        FT_UInt index = 0;
        for (FT_Face candidate : opened) {
            // Index 0 is FreeType's answer for a character that the face does not have.
            if ((index = FT_Get_Char_Index(candidate, c)) != 0) {
                face = candidate;
                break;
            }
        }
        if (!face || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
            result.complete = false;
            continue;
        }
        // Emboldening also widens the advance, so it comes before the advance is read.
        if (bold) FT_GlyphSlot_Embolden(face->glyph);
        glyphs.push_back({face, index, pen});
        pen += double(face->glyph->advance.x) / FIXED_26_6;
    }
    result.advance = pen;

    const int pad = result.padding;
    // The two extra columns leave some room on the right for ink past the pen, and keep the width
    // above 0 for empty text. A pen of 40.3 with a pad of 5 gives 41 + 10 + 2 = 53.
    Coverage ink{static_cast<int>(std::ceil(pen)) + 2 * pad + 2, cellHeight + 2 * pad, {}};
    ink.alpha.assign(std::size_t(ink.width) * ink.height, 0);
    for (const auto& glyph : glyphs) {
        // A face holds one loaded glyph at a time, so the first pass could not keep them. Load
        // flags and emboldening must match that pass, or the ink would not fit the measured
        // advances.
        if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_DEFAULT) != 0) continue;
        if (bold) FT_GlyphSlot_Embolden(glyph.face->glyph);
        if (FT_Render_Glyph(glyph.face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const auto* const slot = glyph.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = pad + static_cast<int>(std::lround(glyph.penX)) + slot->bitmap_left;
        // bitmap_top counts upwards from the baseline to the first row, so it is subtracted: with
        // the baseline at 20, a top of 14 starts at row 6.
        const int top = pad + static_cast<int>(std::lround(baseline)) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column);
                const int y = top + static_cast<int>(row);
                // Ink outside the buffer is cut off, such as that of a glyph taller than the cell.
                if (x < 0 || y < 0 || x >= ink.width || y >= ink.height) continue;
                const float value = bitmap.buffer[row * bitmap.pitch + column] / 255.0F;
                // The larger value wins, so the empty part of one glyph's box does not erase its
                // neighbour and an overlap does not exceed 1.
                ink(x, y) = std::max(ink(x, y), value);
            }
        }
    }

    Coverage halo;
    if (outline) {
        const int spread = std::max(1, static_cast<int>(std::lround(outline->blur / 2)));
        halo = boxBlur(dilate(ink, spread), 1);
        // A strength below 1 counts as 1. Clamping comes before the opacity, so the halo does not
        // pass 0.85: 0.4 at strength 3 is 1.2, then 1, then 0.85.
        const float gain = static_cast<float>(std::max(1.0, outline->strength));
        for (auto& value : halo.alpha) value = std::min(1.0F, value * gain) * float(OUTLINE_OPACITY);
    }

    result.bitmap = Bitmap(ink.width, ink.height);
    result.baseline = pad + std::round(baseline);
    const float haloRed = float(outline ? (outline->color >> 16 & 0xFF) : 0);
    const float haloGreen = float(outline ? (outline->color >> 8 & 0xFF) : 0);
    const float haloBlue = float(outline ? (outline->color & 0xFF) : 0);
    std::uint8_t* out = result.bitmap.data();
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x, out += Bitmap::BYTES_PER_PIXEL) {
            const float front = ink.at(x, y);
            const float back = outline ? halo.at(x, y) : 0.0F;
            // White glyphs over the halo, not premultiplied.
            const float alpha = front + back * (1 - front);
            if (alpha <= 0) continue;
            // The halo's part of the visible colour. With front 0.5 and back 0.85, alpha is 0.925
            // and the share 0.425 / 0.925 = 0.459; over a black halo each channel becomes 138 and
            // the alpha byte 236.
            const float backShare = back * (1 - front) / alpha;
            out[0] = static_cast<std::uint8_t>(std::lround(255 * (1 - backShare) + haloRed * backShare));
            out[1] = static_cast<std::uint8_t>(std::lround(255 * (1 - backShare) + haloGreen * backShare));
            out[2] = static_cast<std::uint8_t>(std::lround(255 * (1 - backShare) + haloBlue * backShare));
            out[3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
        }
    }
    return result;
}

bool GlyphRasterizer::hasGlyph(const std::string& face, char32_t character) {
    FT_Face opened = freeType().face(face);
    return opened && FT_Get_Char_Index(opened, character) != 0;
}

std::string GlyphRasterizer::findFontFile(std::string_view fileName) {
    const std::string name(fileName.substr(0, fileName.find(FAMILY_MARK)));
    // Keeps the mark itself: "X.ttc#Some Family" splits into "X.ttc" and "#Some Family". Only the
    // first part is looked up on disk, and the second is put back on the path found.
    const std::string family(fileName.size() > name.size() ? fileName.substr(name.size()) : "");
    auto& found = freeType().found;
    if (const auto known = found.find(fileName); known != found.end()) return known->second;
    const std::string path = findFile(name);
    return found.emplace(std::string(fileName), path.empty() ? path : path + family).first->second;
}

// The package's folder and the added ones are asked for the name directly, in that order. Only the
// system's roots are walked through all their subfolders, and the first file with exactly that
// name wins.
std::string GlyphRasterizer::findFile(const std::string& name) {
    std::vector<std::string> folders{Folders::package() + "/fonts"};
    folders.insert(folders.end(), freeType().folders.begin(), freeType().folders.end());
    for (const std::string& folder : folders) {
        if (auto path = Files::resolve(folder, name); path && Files::isFile(*path)) return *path;
    }
    // The system's folders hold a font in a folder of its package.
    for (const char* root : SYSTEM_FONT_FOLDERS) {
        if (!Files::isFolder(root)) continue;
        std::vector<std::string> pending{root};
        while (!pending.empty()) {
            const std::string folder = std::move(pending.back());
            pending.pop_back();
            for (const auto& entry : Files::list(folder)) {
                if (entry.isFolder)
                    pending.push_back(entry.path);
                else if (entry.name == name)
                    return entry.path;
            }
        }
    }
    return {};
}

void GlyphRasterizer::addFontFolder(std::string folder) {
    freeType().folders.push_back(std::move(folder));
    // A name that was not found, or was found in a system folder, may now have another answer.
    freeType().found.clear();
}

}  // namespace zubrix
