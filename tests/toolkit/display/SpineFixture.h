#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix::spine_fixture {

// A 16 x 16 red square on the one page of an atlas, shown by the slot "body" on the root bone, which
// "walk_loop" carries 10 points right each second and "jump" keys an event in.
inline constexpr std::string_view ATLAS = "\nbox.png\nsize 16 16\nregion body 0 0 16 16\n";
inline constexpr std::string_view SKELETON = R"({
  "slots": {"body": {}},
  "animations": {
    "walk_loop": {"ease": "linear", "bones": {"root": {"move": [[0, 0, 0], [1, 10, 0]]}}},
    "jump": {"duration": 0.5, "events": [[0.25, "hit", "effect:spark,x:10"], [0.3, "vibe"]]}
  }
})";

inline std::uint32_t argbAt(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* p =
        bitmap.data() + static_cast<std::ptrdiff_t>(y * bitmap.width() + x) * Bitmap::BYTES_PER_PIXEL;
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

// The app's resource loader as the toolkit sees it: files by path, answered inside the call, or held
// until answerAll() when `deferred`.
struct SpineTest : OffscreenWindowTest {
    std::map<std::string, std::string> files{{"rsrc/spine/box/box-hero.atlas", std::string(ATLAS)},
                                             {"rsrc/spine/box/box-hero.json", std::string(SKELETON)}};
    Ref<Texture> page;
    std::vector<std::string> requested;
    std::deque<std::function<void()>> pending;
    bool deferred = false;
    std::string traced;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        page = Texture::fromBitmap(Bitmap(16, 16, 0xFFFF0000));
        setTraceSink([this](std::string_view line) { traced += std::string(line) + "\n"; });
        SpineSource source;
        source.loadBytes = [this](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
            requested.push_back(path);
            const auto found = files.find(path);
            std::optional<Bytes> bytes;
            if (found != files.end()) bytes = toBytes(found->second);
            answerLater([answer, bytes] { answer(bytes); });
        };
        source.loadTexture = [this](const std::string& path, std::function<void(Ref<Texture>)> answer) {
            requested.push_back(path);
            answerLater([answer, picture = page] { answer(picture); });
        };
        SpineUtil::setSource(std::move(source));
    }

    void answerLater(std::function<void()> answer) {
        if (deferred) {
            pending.push_back(std::move(answer));
        } else {
            answer();
        }
    }

    void answerAll() {
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }
};

}  // namespace zubrix::spine_fixture
