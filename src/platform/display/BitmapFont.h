#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/BitmapGlyph.h"
#include "platform/display/CharLocation.h"
#include "platform/display/Font.h"

namespace zubrix {

class Texture;
class Xml;

// A font whose glyphs are regions of one texture. Made from a bitmap-font description in XML
// (<font><info face size/><common lineHeight base/><chars><char id x y width height xoffset yoffset
// xadvance/>...</chars><kernings><kerning first second amount/>...</kernings></font>), or empty, for glyphs
// that are added as they are rendered.
//
// The layout breaks lines at newlines and, with word wrap, at the last space before the edge (inside a word
// when it has none), then aligns each line and the block. Lines below the area are kept. With auto-scale the
// size shrinks by a point at a time until the text fits.
class BitmapFont : public Font {
public:
    BitmapFont(Ref<Texture> texture, std::string name, double size, double lineHeight, double baseline);

    // Regions in pixels of the texture. Throws std::runtime_error for a description that is none.
    static Ref<BitmapFont> parse(Ref<Texture> texture, std::string_view xml);
    static Ref<BitmapFont> read(Ref<Texture> texture, const Xml& description);

    const std::string& name() const { return name_; }
    double size() const override { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return baseline_; }
    // Moves every text that this font sets, in points.
    Point offset() const { return offset_; }
    void setOffset(Point offset) { offset_ = offset; }
    const Ref<Texture>& texture() const { return texture_; }
    void setTexture(Ref<Texture> texture) { texture_ = std::move(texture); }

    // Null when the font lacks it.
    const BitmapGlyph* glyph(char32_t id) const;
    void addGlyph(BitmapGlyph glyph);
    std::vector<char32_t> glyphIds() const;

    virtual std::vector<CharLocation> arrangeChars(double width, double height, std::string_view text,
                                                   const TextFormat& format,
                                                   const TextOptions& options) const;
    void fillMeshBatch(MeshBatch& batch, double width, double height, std::string_view text,
                       const TextFormat& format, const TextOptions& options) override;
    // Replaces what the batch holds by glyphs that arrangeChars placed.
    void fillMeshBatch(MeshBatch& batch, const std::vector<CharLocation>& locations) const;

protected:
    // Disposes the texture.
    void onDispose() override;

private:
    Ref<Texture> texture_;
    std::string name_;
    double size_;
    double lineHeight_;
    double baseline_;
    Point offset_;
    std::map<char32_t, BitmapGlyph> glyphs;
};

}  // namespace zubrix
