/*
 * Tests audio playback with a short tone encoded to MP3 in memory. Most tests use silent output
 * and a virtual clock, so a sound ends when the clock has been advanced far enough and
 * Audio::poll() is called. The device tests choose an SDL driver through the environment before
 * audio is first used; those on the dummy driver wait in real time. Channels show their end by
 * raising completed and by being disposed.
 */
#include <cmath>
#include <stdexcept>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include "TemporaryFolder.h"
#include "platform/core/Services.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

constexpr int RATE = 44100;

// Half a second of a quiet tone.
Bytes toneMp3() {
    std::vector<short> samples(RATE / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(3000 * std::sin(i * 0.06));
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, RATE);
    lame_init_params(lame);
    // LAME's worst case is 1.25 bytes a sample plus 7200, and flushing may need another 7200: for
    // 22050 samples that makes 27562 + 14400 = 41962 bytes.
    Bytes mp3(samples.size() * 5 / 4 + std::size_t{7200} * 2);
    int size = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                  mp3.data(), static_cast<int>(mp3.size()));
    // The encoder still holds back the last samples; the flush appends them behind the bytes
    // already written, and the tone would be cut short without it.
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(lame);
    mp3.resize(static_cast<std::size_t>(size));
    return mp3;
}

struct AudioTest : testing::Test {
    Ref<Object> owner = make<Object>();
    Ref<Sound> tone;

    void SetUp() override {
        Clock::useVirtual(0);
        Audio::useSilence();
        tone = Sound::decode(toneMp3(), "tone");
    }
    void TearDown() override {
        tone.reset();
        resetServices();
    }
};

TEST_F(AudioTest, ASilentSoundEndsByTheClockAfterAllItsPlaysFromTheStart) {
    // The encoder pads a little at either end.
    ASSERT_NEAR(tone->lengthMs(), 540, 60);
    EXPECT_EQ(tone->name(), "tone");
    int starts = 0;
    Audio::started().connect(owner.get(), [&](const SoundChannel& channel) {
        EXPECT_EQ(&channel.sound(), tone.get());
        ++starts;
    });
    const auto channel = Audio::play(tone, 100, 2, 3);
    ASSERT_TRUE(channel);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(channel->volume(), 3);
    int completions = 0;
    channel->completed.connect(owner.get(), [&] { ++completions; });

    // Both plays start at 100 ms, so a tone of 540 ms lasts 2 * 440 = 880 ms. It must still play
    // at 879 and end at 880, and the second poll after that must not complete it again.
    Clock::advance(2 * (tone->lengthMs() - 100) - 1);
    Audio::poll();
    EXPECT_EQ(Audio::playing().size(), 1u);
    Clock::advance(1);
    Audio::poll();
    Audio::poll();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(channel->isDisposed());
    EXPECT_TRUE(Audio::playing().empty());
}

TEST_F(AudioTest, APausedSoundHoldsItsPlaceWhileOnesStartedMeanwhilePlayOn) {
    const auto length = static_cast<std::uint32_t>(tone->lengthMs());
    const auto held = Audio::play(tone);
    Clock::advance(100);
    Audio::pause();
    Audio::pause();
    const auto meanwhile = Audio::play(tone);
    Clock::advance(length + 1000);
    Audio::poll();
    EXPECT_FALSE(held->isDisposed());
    EXPECT_TRUE(meanwhile->isDisposed());

    Audio::resume();
    EXPECT_FALSE(Audio::isPaused());
    // The held sound had played 100 ms, and the second pause() needs no second resume(). Of 540
    // ms, 440 are left: after 439 it still plays. The next 2 ms also cover any fraction that the
    // cast to whole milliseconds dropped.
    Clock::advance(length - 101);
    Audio::poll();
    EXPECT_FALSE(held->isDisposed());
    Clock::advance(2);
    Audio::poll();
    EXPECT_TRUE(held->isDisposed());
}

TEST_F(AudioTest, AStoppedSoundDoesNotCompleteAndChannelsRunOut) {
    const auto stopped = Audio::play(tone);
    int completions = 0;
    stopped->completed.connect(owner.get(), [&] { ++completions; });
    stopped->dispose();
    Clock::advance(1000);
    Audio::poll();
    EXPECT_EQ(completions, 0);

    std::vector<Ref<SoundChannel>> channels;
    // The clock stands still here, so no sound ends by itself and play() returns null once the
    // channels are used up. The limit of 1000 stops the loop if that does not happen.
    while (const auto channel = Audio::play(tone)) {
        channels.push_back(channel);
        ASSERT_LT(channels.size(), 1000u);
    }
    EXPECT_GE(channels.size(), 8u);
    channels.front()->dispose();
    EXPECT_TRUE(Audio::play(tone));
}

TEST_F(AudioTest, OneStreamPlaysAtATimeAndBadSoundsThrow) {
    const TemporaryFolder folder;
    Files::write(folder / "bgm.mp3", toneMp3());
    const auto first = Audio::play(Sound::stream(folder / "bgm.mp3"));
    const auto second = Audio::play(Sound::stream(folder / "bgm.mp3"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->sound().name(), folder / "bgm.mp3");
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(Audio::playing().size(), 1u);

    EXPECT_THROW(Sound::decode(toBytes("this is no sound at all, only some words"), "words"),
                 std::runtime_error);
    EXPECT_THROW(Sound::stream(folder / "missing.mp3"), std::runtime_error);
}

// Without useSilence(), the mixer takes a device when there is one and carries on in silence when there is
// none.
struct AudioDeviceTest : testing::Test {
    void TearDown() override {
        // The driver name is removed as well, since the environment would carry it into later
        // tests of the same process.
        resetServices();
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // Polls for at least 5 seconds before giving up, and returns false if completed has not been
    // raised by then.
    static bool awaitCompletion(const Ref<SoundChannel>& channel) {
        bool completed = false;
        channel->completed.connect(channel.get(), [&] { completed = true; });
        for (int round = 0; round < 500 && !completed; ++round) {
            SDL_Delay(10);
            Audio::poll();
        }
        return completed;
    }
};

TEST_F(AudioDeviceTest, ASoundOnADeviceEndsFromItsStartPosition) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver must be chosen before this point, because SDL reads the variable when its audio
    // starts.
    const auto tone = Sound::decode(toneMp3(), "tone");
    const auto channel = Audio::play(tone, tone->lengthMs() - 50, 2);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(awaitCompletion(channel));
    EXPECT_TRUE(Audio::playing().empty());
}

// A tune's repeats join without the pause of a restart between them: the music never stops until the last
// play has ended.
TEST_F(AudioDeviceTest, AStreamPlayedFromItsStartRepeatsWithoutAGap) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TemporaryFolder folder;
    Files::write(folder / "bgm.mp3", toneMp3());
    const auto channel = Audio::play(Sound::stream(folder / "bgm.mp3"), 0, 3);
    ASSERT_TRUE(channel);
    bool completed = false;
    channel->completed.connect(channel.get(), [&] { completed = true; });
    const auto started = SDL_GetTicks();
    int silentRounds = 0;
    for (int round = 0; round < 1000 && !completed; ++round) {
        SDL_Delay(5);
        if (!Mix_PlayingMusic()) ++silentRounds;
        Audio::poll();
    }
    ASSERT_TRUE(completed);
    // The last play may end between a round's look and its poll, which then tells of the end at once.
    EXPECT_LE(silentRounds, 1) << "the music stopped between its plays";
    // Shows that all three plays took place: two plays of about 540 ms end near 1080 ms, well
    // short of the 1350 demanded here.
    EXPECT_GE(SDL_GetTicks() - started, 3 * 450U);
}

TEST_F(AudioDeviceTest, NoDeviceMeansSilenceThatEndsByTheClock) {
    ::setenv("SDL_AUDIODRIVER", "nowhere", 1);
    // No driver has the name "nowhere", so the sound runs on the virtual clock although
    // useSilence() was not called.
    Clock::useVirtual(0);
    const auto channel = Audio::play(Sound::decode(toneMp3(), "tone"));
    ASSERT_TRUE(channel);
    Audio::poll();
    EXPECT_EQ(Audio::playing().size(), 1u);
    Clock::advance(channel->sound().lengthMs());
    Audio::poll();
    EXPECT_TRUE(channel->isDisposed());
}

}  // namespace
}  // namespace zubrix
