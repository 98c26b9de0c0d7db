#pragma once

#include <cstdint>
#include <string>

#include <fmt/core.h>

#include "ResourceFixture.h"
#include "engine/Engine.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Window.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {

// The resource fixture with a GL context, for the textures that answers are made into.
struct TextureTest : ResourceTest {
    static constexpr PixelSize WINDOW{64, 48};

    void SetUp() override {
        ResourceTest::SetUp();
        Window::open({"test", WINDOW, false, true});
    }

    // An atlas of `count` regions NAME@r0, NAME@r1 ..., each 2 x 2 of one colour, side by side.
    void putAtlas(const std::string& folder, const std::string& name, std::uint32_t argb, int count = 2) {
        std::string regions;
        for (int i = 0; i < count; ++i)
            regions += fmt::format(R"(<SubTexture name="{}@r{}" x="{}" y="0" width="2" height="2"/>)", name,
                                   i, i * 2);
        putPackage(folder + "atlas/" + name + ".xml",
                   fmt::format(R"(<TextureAtlas imagePath="{}.png">{}</TextureAtlas>)", name, regions));
        putPackage(folder + "atlas/" + name + ".png",
                   std::string(asText(Bitmap(count * 2, 2, argb).encodePng())));
    }

    using ResourceTest::colourOf;
    static std::uint32_t colourOf(const Ref<Texture>& texture) {
        return texture ? texture->toBitmap().pixel(0, 0) : 0;
    }
};

}  // namespace zubrix
