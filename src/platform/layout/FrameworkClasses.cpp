/*
 * Fills a ClassRegistry with what a layout may name: factories that make display objects, values
 * and filters from a list of arguments, and setters that apply one named property to an object
 * already made. addFrameworkClasses is the entry point and runs the three registration groups in
 * turn. LayoutBuilder looks the entries up by name, calls a factory first and then the setters for
 * the element's params. Unsuitable arguments are reported by exceptions, on which LayoutBuilder
 * tries the factory again with no arguments, so a factory that insists on an argument fails that
 * second attempt too.
 */
#include <stdexcept>

#include "platform/display/BlurFilter.h"
#include "platform/display/Button.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/layout/ColorFilter.h"
#include "platform/layout/SlicedTexture.h"
#include "platform/layout/StandardClasses.h"

namespace zubrix {
namespace {

using Arguments = ClassRegistry::Arguments;

constexpr double DEFAULT_FRAME_RATE = 12;
// The order matters: the "autoSize" setter casts the position found here straight to TextAutoSize,
// so "vertical" becomes the enumerator with value 2. A new entry has to go in at the same place in
// both.
constexpr const char* AUTO_SIZES[] = {"none", "horizontal", "vertical", "both"};

// A null in the layout becomes nullopt and reaches the setter as "no rectangle", so null differs
// from leaving the property out, which never calls the setter.
std::optional<Rectangle> optionalRectangle(const LayoutValue& value) {
    if (value.isNull()) return std::nullopt;
    return value.rectangle();
}

// Insists on exactly one argument, so an image whose texture was refused can't be made by the
// builder's second attempt without arguments either.
Ref<Image> imageOf(Arguments arguments) {
    if (arguments.size() != 1) throw std::invalid_argument("an image takes one texture");
    // A sliced texture brings its own grid: the image gets the texture inside it, and its centre
    // becomes the scale-9 grid. Other values fall through to the plain texture below.
    if (const auto sliced = arguments[0].object<SlicedTexture>()) {
        auto image = make<Image>(sliced->texture());
        image->setScale9Grid(sliced->centre());
        return image;
    }
    const auto texture = arguments[0].object<Texture>();
    // The next line passes texture on unchecked, so mismatch has to leave by an exception.
    if (!texture) arguments[0].mismatch("a texture");
    return make<Image>(texture);
}

// The texture at `index`, or null where there are fewer arguments or the argument is null.
Ref<Texture> textureAt(Arguments arguments, std::size_t index) {
    return index < arguments.size() ? arguments[index].nullable<Texture>("a texture") : nullptr;
}

// Only the up texture is compulsory. With a single argument the text takes its empty fallback and
// the three further textures are null.
Ref<Button> buttonOf(Arguments arguments) {
    const auto up = textureAt(arguments, 0);
    if (!up) throw std::invalid_argument("a button takes its up texture");
    return make<Button>(up, textAt(arguments, 1, {}), textureAt(arguments, 2), textureAt(arguments, 3),
                        textureAt(arguments, 4));
}

// Frames, then frames a second.
Ref<MovieClip> movieClipOf(Arguments arguments) {
    // Tested before arguments[0] is read, since indexing an empty list is undefined. The frame
    // rate may be left out and is then DEFAULT_FRAME_RATE.
    if (arguments.empty()) throw std::invalid_argument("a movie clip takes its frames");
    return make<MovieClip>(arguments[0].textures(), numberAt(arguments, 1, DEFAULT_FRAME_RATE));
}

// Width and height are required, the colour is not: two arguments, such as 100 and 50, make a
// white quad of that size.
Ref<Quad> quadOf(Arguments arguments) {
    if (arguments.size() < 2) throw std::invalid_argument("a quad takes a width and a height");
    const std::uint32_t color = arguments.size() > 2 ? colorOf(arguments[2]) : Quad::WHITE;
    return make<Quad>(arguments[0].number(), arguments[1].number(), color);
}

void addDisplayObjects(ClassRegistry& classes) {
    classes.add<Sprite>("display.Sprite");
    classes.add("display.Image", [](Arguments arguments) -> LayoutValue { return imageOf(arguments); });
    classes.add("display.Quad", [](Arguments arguments) -> LayoutValue { return quadOf(arguments); });
    classes.add("display.Button", [](Arguments arguments) -> LayoutValue { return buttonOf(arguments); });
    classes.add("display.MovieClip",
                [](Arguments arguments) -> LayoutValue { return movieClipOf(arguments); });
    // Each argument has a fallback (0, 0 and empty text), so an element may leave out its
    // constructorParams and rely on params instead.
    classes.add("display.TextField", [](Arguments arguments) -> LayoutValue {
        return make<TextField>(numberAt(arguments, 0, 0), numberAt(arguments, 1, 0),
                               textAt(arguments, 2, {}));
    });

    // Null is accepted here and for "mask" and is handed to the setter as a null reference, while
    // an object of the wrong kind is an error.
    classes.property<DisplayObject>("filter", [](DisplayObject& object, const LayoutValue& value) {
        object.setFilter(value.nullable<FragmentFilter>("a filter"));
    });
    classes.property<DisplayObject>("mask", [](DisplayObject& object, const LayoutValue& value) {
        object.setMask(value.nullable<DisplayObject>("a display object"));
    });
    // Applied after construction, so it replaces the grid that imageOf took from a sliced texture.
    classes.property<Image>("scale9Grid", [](Image& image, const LayoutValue& value) {
        image.setScale9Grid(optionalRectangle(value));
    });
    classes.property<Image>("hollow",
                            [](Image& image, const LayoutValue& value) { image.setHollow(value.boolean()); });
    classes.property<Image>("tileGrid", [](Image& image, const LayoutValue& value) {
        image.setTileGrid(optionalRectangle(value));
    });
    classes.property<Sprite>("clipRect", [](Sprite& sprite, const LayoutValue& value) {
        sprite.setClipRect(optionalRectangle(value));
    });
    classes.property<TextField>(
        "format", [](TextField& field, const LayoutValue& value) { field.setFormat(value.format()); });
    classes.property<TextField>("autoSize", [](TextField& field, const LayoutValue& value) {
        field.setAutoSize(static_cast<TextAutoSize>(choiceOf(value, AUTO_SIZES)));
    });
}

// Rectangle and TextFormat are plain structs, not reference-counted objects. Their setters write
// into the struct held by the value under construction, and LayoutBuilder hands that value on only
// once its params are all set.
void addValues(ClassRegistry& classes) {
    classes.add("geom.Rectangle", [](Arguments arguments) -> LayoutValue {
        return Rectangle{numberAt(arguments, 0, 0), numberAt(arguments, 1, 0), numberAt(arguments, 2, 0),
                         numberAt(arguments, 3, 0)};
    });
    using R = Rectangle;
    classes.property<R>("x", [](R& r, const LayoutValue& value) { r.x = value.number(); });
    classes.property<R>("y", [](R& r, const LayoutValue& value) { r.y = value.number(); });
    classes.property<R>("width", [](R& r, const LayoutValue& value) { r.width = value.number(); });
    classes.property<R>("height", [](R& r, const LayoutValue& value) { r.height = value.number(); });

    // Arguments run font, size, colour, horizontal and vertical alignment. Those left out keep
    // what a fresh TextFormat holds: with two arguments only font and size change. Bold, leading,
    // letter spacing and kerning can be set only as properties.
    classes.add("text.TextFormat", [](Arguments arguments) -> LayoutValue {
        TextFormat format;
        format.font = textAt(arguments, 0, format.font);
        format.size = numberAt(arguments, 1, format.size);
        // The size is tested first because colorOf and the alignment helpers take a value and have
        // no fallback of their own. An entry that is present but null still reaches them.
        if (arguments.size() > 2) format.color = colorOf(arguments[2]);
        if (arguments.size() > 3) format.horizontalAlign = horizontalAlignOf(arguments[3]);
        if (arguments.size() > 4) format.verticalAlign = verticalAlignOf(arguments[4]);
        return format;
    });
    using F = TextFormat;
    classes.property<F>("font", [](F& f, const LayoutValue& value) { f.font = value.text(); });
    classes.property<F>("size", [](F& f, const LayoutValue& value) { f.size = value.number(); });
    classes.property<F>("color", [](F& f, const LayoutValue& value) { f.color = colorOf(value); });
    classes.property<F>("bold", [](F& f, const LayoutValue& value) { f.bold = value.boolean(); });
    classes.property<F>("leading", [](F& f, const LayoutValue& value) { f.leading = value.number(); });
    classes.property<F>("letterSpacing",
                        [](F& f, const LayoutValue& value) { f.letterSpacing = value.number(); });
    classes.property<F>("kerning", [](F& f, const LayoutValue& value) { f.kerning = value.boolean(); });
    classes.property<F>("horizontalAlign",
                        [](F& f, const LayoutValue& value) { f.horizontalAlign = horizontalAlignOf(value); });
    classes.property<F>("verticalAlign",
                        [](F& f, const LayoutValue& value) { f.verticalAlign = verticalAlignOf(value); });
}

void addFilters(ClassRegistry& classes) {
    classes.add("filters.BlurFilter", [](Arguments arguments) -> LayoutValue {
        return make<BlurFilter>(numberAt(arguments, 0, 1), numberAt(arguments, 1, 1));
    });
    // The colour comes first here but third in the drop shadow below, so the same argument list
    // can't serve both filters.
    classes.add("filters.GlowFilter", [](Arguments arguments) -> LayoutValue {
        const std::uint32_t color = arguments.empty() ? 0xFFFF00 : colorOf(arguments[0]);
        return make<GlowFilter>(color, numberAt(arguments, 1, 1), numberAt(arguments, 2, 1),
                                numberAt(arguments, 3, 1));
    });
    // Two numbers stand before the colour, so a layout that wants to give the colour has to give
    // entries for those as well.
    classes.add("filters.DropShadowFilter", [](Arguments arguments) -> LayoutValue {
        const std::uint32_t color = arguments.size() > 2 ? colorOf(arguments[2]) : 0;
        return make<DropShadowFilter>(numberAt(arguments, 0, 4), numberAt(arguments, 1, 0.785), color,
                                      numberAt(arguments, 3, 0.5), numberAt(arguments, 4, 1),
                                      numberAt(arguments, 5, 1));
    });
    classes.add<ColorFilter>("filters.ColorFilter");

    using V = const LayoutValue&;
    // Registered on the base class, while the setters below belong to one kind of filter each.
    classes.property<FragmentFilter>("resolution",
                                     [](FragmentFilter& f, V v) { f.setResolution(v.number()); });
    classes.property<BlurFilter>("blurX", [](BlurFilter& f, V v) { f.setBlurX(v.number()); });
    classes.property<BlurFilter>("blurY", [](BlurFilter& f, V v) { f.setBlurY(v.number()); });
    // Sets both axes at once. LayoutBuilder applies properties of equal priority in name order, so
    // "blur" comes before "blurX" and "blurY", and a single axis can be overridden: "blur" 4 with
    // "blurX" 2 ends as 2 across and 4 down.
    classes.property<BlurFilter>("blur", [](BlurFilter& f, V v) {
        f.setBlurX(v.number());
        f.setBlurY(v.number());
    });
    classes.property<GlowFilter>("color", [](GlowFilter& f, V v) { f.setColor(colorOf(v)); });
    classes.property<GlowFilter>("alpha", [](GlowFilter& f, V v) { f.setAlpha(v.number()); });
    classes.property<GlowFilter>("blur", [](GlowFilter& f, V v) { f.setBlur(v.number()); });
    classes.property<GlowFilter>("strength", [](GlowFilter& f, V v) { f.setStrength(v.number()); });
    classes.property<DropShadowFilter>("distance",
                                       [](DropShadowFilter& f, V v) { f.setDistance(v.number()); });
    classes.property<DropShadowFilter>("angle", [](DropShadowFilter& f, V v) { f.setAngle(v.number()); });
    classes.property<ColorFilter>("hue", [](ColorFilter& f, V v) { f.setHue(v.number()); });
    classes.property<ColorFilter>("contrast", [](ColorFilter& f, V v) { f.setContrast(v.number()); });
    classes.property<ColorFilter>("brightness", [](ColorFilter& f, V v) { f.setBrightness(v.number()); });
    classes.property<ColorFilter>("saturation", [](ColorFilter& f, V v) { f.setSaturation(v.number()); });
}

}  // namespace

// The three groups register different names on different classes, so none of them builds on what
// another has added.
void addFrameworkClasses(ClassRegistry& classes) {
    addDisplayObjects(classes);
    addValues(classes);
    addFilters(classes);
}

}  // namespace zubrix
