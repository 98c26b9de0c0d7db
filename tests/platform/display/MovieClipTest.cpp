/*
 * Steps a clip of four frames at 10 a second by hand and checks the frame shown, looping,
 * completion and stopping.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

using MovieClipTest = OffscreenWindowTest;

TEST_F(MovieClipTest, FramesFollowTheTimeAndTheEndCompletesOnce) {
    std::vector<Ref<Texture>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(Texture::fromBitmap(Bitmap(2, 2)));
    auto clip = make<MovieClip>(frames, 10);
    int completions = 0;
    clip->addEventListener(Event::COMPLETE, clip.get(), [&](Event&) { ++completions; });

    clip->advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->texture(), frames[2]);
    // The total of 0.45 s passes the end at 0.4 once and leaves 0.05, which is frame 0 again.
    clip->advanceTime(0.2);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(completions, 1);

    clip->setLooping(false);
    clip->advanceTime(10);
    // Without looping the clip rests on its last frame, and more time does not complete it again.
    clip->advanceTime(10);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_EQ(completions, 2);

    // Stopping also rewinds to the first frame.
    clip->stop();
    clip->advanceTime(1);
    EXPECT_EQ(clip->texture(), frames[0]);
    EXPECT_THROW(make<MovieClip>(std::vector<Ref<Texture>>{}, 10), std::invalid_argument);
}

}  // namespace
}  // namespace zubrix
