/*
 * Turns text into glyph images in three chained steps: setup() loads the XML description,
 * getBitmapFont() joins it with a named texture into a font, and getCharImages() looks up each
 * character in that font. The description, the fonts and a generation counter live in one shared
 * state that dispose() resets. A failure travels along the chain as a null font, so the caller's
 * callback still runs, in the end with an empty list.
 */
#include "engine/NumberBitmapFontUtil.h"

#include <exception>
#include <map>
#include <optional>

#include "engine/RsrcManager.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/core/Utf.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Image.h"
#include "platform/layout/AssetMediator.h"
#include "platform/runtime/Xml.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

struct Fonts {
    std::optional<Xml> description;
    std::map<std::string, Ref<BitmapFont>, std::less<>> cache;
    // Bumped by dispose(), so that an answer to a request from before reads the description anew.
    unsigned generation = 0;
};

Fonts& fonts() {
    return service<Fonts>();
}

// Only a font that was built enters the cache, so after a missing texture or a read error the next
// request tries again.
Ref<BitmapFont> buildFont(const NumberBitmapFontUtil::FontData& data) {
    auto& state = fonts();
    if (!state.description || !*state.description) return nullptr;
    const auto& assets = VeskGlobal::services().assets;
    auto texture = assets ? assets->getTexture(data.name) : nullptr;
    if (!texture) {
        trace("[NumberBitmapFontUtil] no texture " + data.name);
        return nullptr;
    }
    try {
        auto font = BitmapFont::read(std::move(texture), *state.description);
        state.cache[data.name] = font;
        return font;
    } catch (const std::exception& error) {
        trace(std::string("[NumberBitmapFontUtil] ") + error.what());
        return nullptr;
    }
}

}  // namespace

const NumberBitmapFontUtil::FontData NumberBitmapFontUtil::CRANE_COUNTDOWN{"assets0@countdown_number", 0};

void NumberBitmapFontUtil::getCharImages(const std::string& value, const FontData& data,
                                         ImagesCallback callback) {
    getBitmapFont(data, [value, offset = data.offset, callback = std::move(callback)](Ref<BitmapFont> font) {
        std::vector<Ref<Image>> images;
        if (font) {
            for (const char16_t unit : toUtf16(value)) {
                // The offset shifts the code, not the digit's value: '7' is code 55, so an offset
                // of 100 looks up glyph 155.
                const auto* glyph = font->glyph(static_cast<char32_t>(unit + offset));
                if (glyph && glyph->texture) images.push_back(make<Image>(glyph->texture));
            }
        }
        call(callback, std::move(images));
    });
}

void NumberBitmapFontUtil::getBitmapFont(const FontData& data, FontCallback callback) {
    if (const auto found = fonts().cache.find(data.name); found != fonts().cache.end())
        return call(callback, found->second);
    setup([data, callback = std::move(callback)] {
        // Looked up a second time because several requests may have waited for the description:
        // the first one builds the font and the others find it here.
        if (const auto found = fonts().cache.find(data.name); found != fonts().cache.end())
            return call(callback, found->second);
        call(callback, buildFont(data));
    });
}

void NumberBitmapFontUtil::setup(Callback callback) {
    if (fonts().description) return call(callback);
    RsrcManager::getInstance().loadByteArray(
        FONT_CONFIG_PATH, [generation = fonts().generation, callback = std::move(callback)](
                              Ref<const Bytes> bytes, bool failed) {
            auto& state = fonts();
            // Answered after a dispose(): the description is read again for the new generation.
            if (generation != state.generation) return setup(callback);
            // Each setup() before the first answer asks for the file, so a later answer may find
            // the description already parsed and must leave it alone.
            if (!state.description && bytes && !failed) {
                try {
                    state.description = Xml::parse(asText(*bytes));
                } catch (const std::exception& error) {
                    trace(std::string("[NumberBitmapFontUtil] ") + FONT_CONFIG_PATH + ": " + error.what());
                }
            }
            // Reached after a failure too: the description then stays unset, buildFont() gives
            // null, and the next setup() asks for the file again.
            call(callback);
        });
}

void NumberBitmapFontUtil::dispose() {
    auto& state = fonts();
    state.cache.clear();
    state.description.reset();
    ++state.generation;
}

}  // namespace zubrix
