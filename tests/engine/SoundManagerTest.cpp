/*
 * Plays generated MP3 tones through a silent audio backend and reads the result back from the list
 * of playing channels. The fixture writes two music files, one good effect and one broken effect
 * into the package, then initialises the sound manager with the effect settings. Loads may answer
 * in a later frame, so the tests settle before they look. The last test replaces the channels with
 * a fake native pool and raises its status events by hand.
 */
#include <cmath>

#include <lame/lame.h>
#include <nlohmann/json.hpp>

#include "ResourceFixture.h"
#include "engine/SoundManager.h"
#include "engine/SoundPoolExt.h"
#include "platform/display/AssetManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/ExtensionContext.h"

namespace zubrix {
namespace {

// A second of a quiet tone.
std::string toneMp3() {
    constexpr int RATE = 44100;
    std::vector<short> samples(RATE);
    // A step of 0.06 radians at 44100 samples a second makes about 421 Hz, at under a tenth of the
    // 16-bit range.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(3000 * std::sin(static_cast<double>(i) * 0.06));
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, RATE);
    lame_init_params(lame);
    // LAME's worst case for one encode is 1.25 bytes a sample plus 7200, and the flush may need
    // 7200 more: 55125 + 14400 = 69525 bytes here.
    std::string mp3(samples.size() * 5 / 4 + std::size_t{7200} * 2, '\0');
    auto* out = reinterpret_cast<unsigned char*>(mp3.data());
    int size = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), out,
                                  static_cast<int>(mp3.size()));
    // The encoder holds back its last frames until the flush, which writes them behind the bytes
    // already there, within the room that remains.
    size += lame_encode_flush(lame, out + size, static_cast<int>(mp3.size()) - size);
    lame_close(lame);
    mp3.resize(static_cast<std::size_t>(size));
    return mp3;
}

// A phone's sound pool: it takes every load, numbering the sounds, and answers each play with a stream.
struct FakePool : ExtensionContext {
    std::vector<Json> calls;
    int lastId = 0;

    Json call(const std::string& function, const Json& arguments) override {
        // Each call becomes a two-element array of name and arguments, which the test can compare
        // with parsed JSON.
        calls.push_back({function, arguments});
        if (function == "load") return ++lastId;
        if (function == "play") return 7;
        return nullptr;
    }
};

struct SoundManagerTest : ResourceTest {
    void SetUp() override {
        ResourceTest::SetUp();
        Audio::useSilence();
        const std::string tone = toneMp3();
        putPackage("rsrc/music/bgm.mp3", tone);
        putPackage("rsrc/music/title.mp3", tone);
        putPackage("rsrc/sound/jin3.mp3", tone);
        // The file exists but does not decode, unlike the name "missing", for which nothing is
        // written.
        putPackage("rsrc/sound/bad.mp3", "no sound at all");
        auto assets = make<AssetManager>();
        assets->addObject(SoundManager::SETTING_ASSET,
                          Json::parse(Files::readText(BOOT_ASSETS "/effect_setting.json")));
        SoundManager::init(assets);
    }

    // Null stands for no channel and also for several, so a true result proves that exactly one is
    // playing.
    static Ref<SoundChannel> only() {
        const auto playing = Audio::playing();
        return playing.size() == 1 ? playing.front() : nullptr;
    }
};

TEST_F(SoundManagerTest, PausingTwiceKeepsTheMusicThatResumeStartsAgain) {
    SoundManager::playMusic("bgm", -1);
    const auto first = only();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->plays(), SoundManager::ENDLESS_LOOPS);
    // Asking for the music already under way keeps its channel instead of starting it over.
    SoundManager::playMusic("bgm");
    EXPECT_EQ(only(), first);

    SoundManager::pause();
    // The second pause finds nothing playing and must not overwrite the remembered music with that
    // nothing.
    SoundManager::pause();
    EXPECT_TRUE(Audio::playing().empty());
    EXPECT_EQ(SoundManager::currentMusic(), "");
    // An effect asked for during a pause is dropped, not postponed: after the resume the music is
    // the single channel.
    SoundManager::playEffect("jin3");
    settle();
    EXPECT_TRUE(Audio::playing().empty());

    SoundManager::resume();
    EXPECT_EQ(SoundManager::currentMusic(), "bgm");
    ASSERT_TRUE(only());
    EXPECT_EQ(only()->plays(), SoundManager::ENDLESS_LOOPS);

    // Music asked for in the background waits for the return.
    SoundManager::pause();
    // The new request replaces the remembered bgm, and its own count of 3 comes back with it.
    SoundManager::playMusic("title", 3);
    EXPECT_TRUE(Audio::playing().empty());
    SoundManager::resume();
    EXPECT_EQ(SoundManager::currentMusic(), "title");
    EXPECT_EQ(only()->plays(), 3);
}

TEST_F(SoundManagerTest, AMissingOrUndecodableEffectAnswersOnceAndStaysSilent) {
    for (const char* name : {"missing", "bad"}) {
        SCOPED_TRACE(name);
        std::vector<int> answers;
        SoundManager::loadEffect(name, [&](int answer) { answers.push_back(answer); });
        settle();
        EXPECT_EQ(answers, std::vector<int>{0});
        // The failure is remembered, so the second request is answered inside the call, with no
        // frame in between.
        SoundManager::loadEffect(name, [&](int answer) { answers.push_back(answer); });
        EXPECT_EQ(answers, (std::vector<int>{0, 0}));
        SoundManager::playEffect(name);
        settle();
        EXPECT_TRUE(Audio::playing().empty());
    }
}

TEST_F(SoundManagerTest, AnEffectPlaysAtItsOwnShareOfTheEffectVolume) {
    std::vector<int> answers;
    SoundManager::loadEffect("jin3", [&](int answer) { answers.push_back(answer); });
    SoundManager::loadEffect("jin3", [&](int answer) { answers.push_back(answer); });
    // One of the two requests has been answered by now; the other gets its own answer in a later
    // frame.
    EXPECT_EQ(answers, std::vector<int>{1});
    settle();
    EXPECT_EQ(answers, (std::vector<int>{1, 1}));

    // For an effect -1 means a single play, whereas for music it means without end.
    SoundManager::playEffect("jin3", -1);
    ASSERT_TRUE(only());
    EXPECT_EQ(only()->plays(), 1);
    EXPECT_DOUBLE_EQ(only()->volume(), 0.5);
    // Volumes above 1 are cut to 1. At 0.5 the channel already playing follows at once: its own
    // share 0.5 times 0.5 is 0.25.
    SoundManager::setEffectVolume(1.5);
    EXPECT_EQ(SoundManager::effectVolume(), 1);
    SoundManager::setEffectVolume(0.5);
    EXPECT_DOUBLE_EQ(only()->volume(), 0.25);
    SoundManager::playEffect("");
    EXPECT_EQ(Audio::playing().size(), 1u);
}

TEST_F(SoundManagerTest, AFadeOutHalvesTheMusicHalfwayAndStopsItAtTheEnd) {
    SoundManager::playMusic("bgm", -1);
    SoundManager::fadeOutMusic(2);
    // Time is advanced by hand: one of two seconds leaves half the volume, the second one ends the
    // music and clears its name.
    SoundManager::advanceTime(1);
    ASSERT_TRUE(only());
    EXPECT_DOUBLE_EQ(only()->volume(), 0.5);
    SoundManager::advanceTime(1);
    EXPECT_TRUE(Audio::playing().empty());
    EXPECT_EQ(SoundManager::currentMusic(), "");
}

TEST_F(SoundManagerTest, OnAPhoneEffectsGoThroughThePoolAndAFailedLoadStaysRecorded) {
    Device::facts().manufacturer = "Android";
    Ref<FakePool> pool;
    // The factory keeps a reference to the pool it makes, so the test can read its calls and emit
    // its events. The first load brings the pool into being.
    ExtensionContext::provide(SoundPoolExt::CONTEXT_ID,
                              [&](const std::string&) { return pool = make<FakePool>(); });
    std::vector<int> answers;
    const auto answer = [&](int value) { answers.push_back(value); };

    SoundManager::loadEffect("jin3", answer);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->calls.front(), Json::parse(R"(["init", []])"));
    EXPECT_TRUE(answers.empty());
    // The fake numbered jin3 as sound 1. The event for 9 belongs to no load and answers nobody.
    pool->status.emit(SoundPoolExt::SOUND_LOAD_COMPLETED, "1");
    pool->status.emit(SoundPoolExt::SOUND_LOAD_COMPLETED, "9");
    EXPECT_EQ(answers, std::vector<int>{1});
    SoundManager::playEffect("jin3", 2);
    // The pool gets the sound's number, the effect's share of 0.5 twice and the play count of 2 as
    // it was asked for.
    EXPECT_EQ(pool->calls.back(), Json::parse(R"(["play", [1, 0.5, 0.5, 2, 1.0]])"));

    // The second load is sound 2, and its failure is answered as -2. Asking again gives -2 without
    // another event from the pool.
    SoundManager::loadEffect("bad", answer);
    pool->status.emit(SoundPoolExt::SOUND_LOAD_FAILED, "2");
    SoundManager::loadEffect("bad", answer);
    SoundManager::loadEffect("missing", answer);
    settle();
    EXPECT_EQ(answers, (std::vector<int>{1, -2, -2, SoundPoolExt::NO_FILE}));
    EXPECT_TRUE(Audio::playing().empty());
}

}  // namespace
}  // namespace zubrix
