/*
 * Reads SVG sources into pictures and draws them to pixels. A source is either one picture or a
 * sheet of nested <svg> elements; readPictures() makes a self-contained SVG document of each, with
 * the shared definitions copied in, and describe() takes its name, size and grids from the
 * attributes. Picture::render() later parses that document again with librsvg, applies the shared
 * style sheet and converts what Cairo drew to straight RGBA.
 */
#include "assetc/Picture.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include "assetc/AssetError.h"

namespace zubrix::assetc {
namespace {

constexpr const char* SVG_NAMESPACE = "http://www.w3.org/2000/svg";
constexpr const char* XLINK_NAMESPACE = "http://www.w3.org/1999/xlink";

// The whitespace option keeps a text of blanks when it is the only child of its element, as in
// <tspan> </tspan>, which the default would drop.
pugi::xml_document parse(const std::string& file, const std::string& source) {
    pugi::xml_document document;
    const auto result = document.load_buffer(source.data(), source.size(),
                                             pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) throw AssetError(file, std::string("is not XML: ") + result.description());
    if (std::string_view(document.document_element().name()) != "svg")
        throw AssetError(file, "has no <svg> root");
    return document;
}

// The whole text must be a number, with an optional "px": "12px" gives 12, while "50%", "1 2" and
// an empty text give nothing. The parser also accepts "inf" and "nan", hence the test for finite
// values.
std::optional<double> number(std::string_view text) {
    if (text.ends_with("px")) text.remove_suffix(2);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds up, so that a picture 31.2 wide gets 32 pixels and loses no edge. A missing attribute
// reads as empty text and fails like a bad number.
int side(const std::string& file, const std::string& name, const pugi::xml_node& svg, const char* attribute) {
    const auto value = number(svg.attribute(attribute).as_string());
    if (!value || *value <= 0 || *value > 8192)
        throw AssetError(file, "picture \"" + name + "\" needs a positive " + attribute);
    return static_cast<int>(std::ceil(*value));
}

// An absent attribute means no box. An empty "data-tile" stands for the whole picture, so a
// picture of 64 by 32 gets 0, 0, 64, 32; an empty "data-grid" is an error.
std::optional<Picture::Box> box(const std::string& file, const std::string& name, const pugi::xml_node& svg,
                                const char* attribute, int width, int height) {
    const auto value = svg.attribute(attribute);
    if (!value) return std::nullopt;
    std::istringstream words(value.as_string());
    Picture::Box box{};
    std::size_t count = 0;
    for (std::string word; words >> word; ++count) {
        // The count is tested before the write, so a fifth word is refused instead of landing past
        // the end of the box.
        const auto parsed = number(word);
        if (!parsed || count == box.size())
            throw AssetError(file, "picture \"" + name + "\": bad " + attribute);
        box[count] = *parsed;
    }
    if (count == 0 && std::string_view(attribute) == "data-tile")
        return Picture::Box{0, 0, double(width), double(height)};
    if (count != box.size())
        throw AssetError(file, "picture \"" + name + "\": " + attribute + " needs x, y, width and height");
    return box;
}

void checkName(const std::string& file, const std::string& name) {
    const bool fit =
        !name.empty() &&
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
            std::string::npos;
    if (!fit)
        throw AssetError(file,
                         "picture name \"" + name + "\" may hold only letters, digits, '_', '-' and '.'");
}

// The shared definitions go first, so that a file's own ids are found over them.
pugi::xml_node prepareRoot(pugi::xml_node root, const std::string& file, const SvgShared& shared) {
    // Removing the declarations first avoids having them twice. An <svg> cut out of a sheet may
    // have none of its own, as they usually stand on the sheet's root.
    root.remove_attribute("xmlns");
    root.remove_attribute("xmlns:xlink");
    root.prepend_attribute("xmlns:xlink") = XLINK_NAMESPACE;
    root.prepend_attribute("xmlns") = SVG_NAMESPACE;
    auto defs = root.prepend_child("defs");
    if (!shared.defs.empty() && !defs.append_buffer(shared.defs.data(), shared.defs.size()))
        throw AssetError(file, "the shared definitions are not XML");
    return defs;
}

// Raw output adds no indentation or line breaks, which could show up as blanks within text.
std::string serialise(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return std::move(out).str();
}

}  // namespace

// Collects the children of the root, not the root itself, so that the definitions of several files
// can follow one another. The result is a fragment without a single root, fit to be put inside
// <defs>.
void SvgShared::addDefinitions(const std::string& file, const std::string& source) {
    const auto document = parse(file, source);
    std::ostringstream out;
    for (const auto& child : document.document_element().children()) child.print(out, "", pugi::format_raw);
    defs += out.str();
}

Picture describe(const std::string& file, const std::string& name, const pugi::xml_node& svg) {
    checkName(file, name);
    Picture picture;
    picture.name = name;
    picture.width = side(file, name, svg, "width");
    picture.height = side(file, name, svg, "height");
    picture.grid = box(file, name, svg, "data-grid", picture.width, picture.height);
    picture.tile = box(file, name, svg, "data-tile", picture.width, picture.height);
    return picture;
}

std::vector<Picture> readPictures(const std::string& file, const std::string& source,
                                  const SvgShared& shared) {
    auto document = parse(file, source);
    auto root = document.document_element();
    std::vector<Picture> pictures;
    // A root with both sides is a single picture, named after its file: "icons/coin.svg" gives
    // "coin". Any other root is taken for a sheet.
    if (root.attribute("width") && root.attribute("height")) {
        // The grids are read before their attributes are removed from the document.
        auto picture = describe(file, std::filesystem::path(file).stem().string(), root);
        root.remove_attribute("data-grid");
        root.remove_attribute("data-tile");
        prepareRoot(root, file, shared);
        picture.document = serialise(document);
        pictures.push_back(std::move(picture));
        return pictures;
    }
    for (const auto& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view kind = child.name();
        if (kind == "defs" || kind == "style") continue;
        if (kind != "svg" || !child.attribute("id"))
            throw AssetError(
                file, "a sheet holds only <defs>, <style> and <svg id>, not <" + std::string(kind) + ">");
        auto picture = describe(file, child.attribute("id").as_string(), child);
        pugi::xml_document single;
        auto svg = single.append_child("svg");
        // Attributes on the sheet's root are not carried over; a picture keeps only those of its
        // own <svg>.
        for (const auto& attribute : child.attributes()) {
            const std::string_view name = attribute.name();
            if (name != "id" && name != "data-grid" && name != "data-tile") svg.append_copy(attribute);
        }
        auto defs = prepareRoot(svg, file, shared);
        // Looks through the entire sheet for each picture, so common <defs> and <style> work
        // wherever they stand, even after the picture. They go before its content and behind the
        // shared definitions.
        for (const auto& common : root.children()) {
            if (std::string_view(common.name()) == "defs")
                for (const auto& definition : common.children()) defs.append_copy(definition);
            if (std::string_view(common.name()) == "style") svg.insert_copy_after(common, defs);
        }
        for (const auto& content : child.children()) svg.append_copy(content);
        picture.document = serialise(single);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

Image Picture::render(const std::string& file, const SvgShared& shared) const {
    GError* error = nullptr;
    // Always throws. The message of the library is copied before the error is freed.
    const auto fail = [&](const std::string& what) {
        std::string message = "picture \"" + name + "\" cannot be drawn: " + what;
        if (error) {
            message += std::string(": ") + error->message;
            g_error_free(error);
        }
        throw AssetError(file, message);
    };
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle) fail("not SVG");
    if (!shared.css.empty() &&
        !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(shared.css.data()),
                                    shared.css.size(), &error))
        fail("the shared style sheet");
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    // The viewport fills the whole surface, whose sides were rounded up by side().
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) fail("rendering");
    // Cairo may hold back drawing until a flush, so the pixels must not be read before it.
    cairo_surface_flush(surface.get());

    // Cairo keeps native-endian premultiplied ARGB words.
    Image image(width, height);
    const auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which may be larger than four bytes for each pixel.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = row[x];
            const unsigned alpha = word >> 24;
            auto* pixel = image.at(x, y);
            // Undoes the premultiplication, rounding to nearest: a channel of 64 under alpha 128
            // gives (64 * 255 + 64) / 128 = 128. A fully transparent pixel becomes black, which
            // also avoids a division by zero.
            const auto straight = [alpha](unsigned channel) {
                return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
            };
            pixel[0] = straight((word >> 16) & 0xFF);
            pixel[1] = straight((word >> 8) & 0xFF);
            pixel[2] = straight(word & 0xFF);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

}  // namespace zubrix::assetc
