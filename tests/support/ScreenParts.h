#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Bitmap.h"
#include "support/Harness.h"

namespace zubrix {

// What some parts of the screen really put on it: the stage drawn with them and, at the same moment, without
// them; the pixels of the first that differ clearly from the second, within the parts' bounds. A part that
// is there by name but draws nothing (a dead texture) puts nothing there. And a part drawn alone, to be
// compared with the same part of another screen (a picture of the wrong atlas differs).
class ScreenParts {
public:
    // A channel that moves by less is the same: blending and the edges of glyphs wander by a few steps.
    static constexpr int CHANNEL_TOLERANCE = 24;

    // The named parts that are visible now; none found leaves the picture empty.
    ScreenParts(Harness& app, const std::vector<std::string_view>& names) {
        std::vector<Ref<DisplayObject>> parts;
        for (const auto name : names)
            if (auto part = app.find(name); part && part->isVisible() && part->stage()) parts.push_back(part);
        if (parts.empty()) return;
        const auto& stage = *app.display().stage();
        Rectangle bounds = parts.front()->boundsIn(nullptr);
        for (const auto& part : parts) bounds = bounds.united(part->boundsIn(nullptr));
        bounds = bounds.intersected({0, 0, stage.stageWidth(), stage.stageHeight()});
        const Bitmap with = app.display().captureStage();
        for (const auto& part : parts) part->setVisible(false);
        const Bitmap without = app.display().captureStage();
        for (const auto& part : parts) part->setVisible(true);
        const double scale = with.width() / stage.stageWidth();
        const int left = static_cast<int>(std::floor(bounds.x * scale));
        const int top = static_cast<int>(std::floor(bounds.y * scale));
        const int width = std::min(with.width(), static_cast<int>(std::ceil(bounds.right() * scale))) - left;
        const int height =
            std::min(with.height(), static_cast<int>(std::ceil(bounds.bottom() * scale))) - top;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) {
                const auto shown = with.pixel(x, y);
                own.push_back(differ(shown, without.pixel(x, y)) ? shown : NOTHING);
            }
    }

    bool isEmpty() const { return own.empty(); }

    // The share of the parts' bounds on which they put pixels.
    double drawnShare() const {
        if (own.empty()) return 0;
        return static_cast<double>(
                   std::count_if(own.begin(), own.end(), [](auto p) { return p != NOTHING; })) /
               static_cast<double>(own.size());
    }

    // The part drawn alone, on nothing, as in its own space: what it looks like whatever lies around it.
    static Bitmap pictureOf(DisplayObject& part) {
        const auto bounds = part.boundsIn(&part);
        return Display::drawToBitmap(part, static_cast<int>(std::ceil(bounds.right())),
                                     static_cast<int>(std::ceil(bounds.bottom())));
    }

    // The share of two such pictures' pixels that differ clearly; pictures of other sizes differ whole.
    static double mismatch(const Bitmap& a, const Bitmap& b) {
        if (a.width() != b.width() || a.height() != b.height() || a.isEmpty()) return 1;
        std::size_t different = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) different += differ(a.pixel(x, y), b.pixel(x, y));
        return static_cast<double>(different) / (static_cast<double>(a.width()) * a.height());
    }

private:
    // Opaque black is a colour; a pixel of the captured stage is always opaque, so this one never shows.
    static constexpr std::uint32_t NOTHING = 0;

    static bool differ(std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                CHANNEL_TOLERANCE)
                return true;
        return false;
    }

    std::vector<std::uint32_t> own;
};

}  // namespace zubrix
