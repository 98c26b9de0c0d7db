#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zubrix {

class AssetManager;

// The app's sound: one music at a time by name, short effects by name and numbered voices, three global
// volumes, a volume of each effect's own from the asset "effect_setting", and music fades.
//
// Music and streamed voices play from their files; effects and voices are loaded once and kept, through the
// phone's sound pool where it has a usable one (SoundPoolExt), else decoded into memory.
//
// What a caller can rely on:
// - Every load answers once: 1 when a decoded sound is ready (or already kept, or on its way), a pool id
//   above 0, or 0 or below when the sound is missing or cannot be decoded. Such a sound stays silent for the
//   run, and later loads answer at once.
// - While paused (the app is in the background) the music is stopped and remembered, however often pause()
//   comes, and no new sound starts; resume() starts the remembered music again from its beginning.
// - A negative loop count makes the music endless and an effect or voice play once.
class SoundManager {
public:
    using LoadCallback = std::function<void(int answer)>;

    static constexpr const char* SETTING_ASSET = "effect_setting";
    static constexpr int ENDLESS_LOOPS = 2147483647;

    SoundManager() = delete;

    // Keeps the asset manager and reads the effects' own volumes.
    static void init(std::shared_ptr<const AssetManager> assets);

    // `startTime` in milliseconds. The music that plays already goes on.
    static void playMusic(const std::string& name, int loops = 0, double startTime = 0);
    static void fadeInMusic(const std::string& name, double seconds, int loops = 0, double startTime = 0);
    static void fadeOutMusic(double seconds);
    // Whether music was playing.
    static bool stopMusic();
    // The music that plays, empty for none.
    static const std::string& currentMusic();

    static void pause();
    static void resume();
    static bool isPaused();

    static void loadEffect(const std::string& name, LoadCallback callback = {});
    // An empty name plays nothing.
    static void playEffect(std::string_view name, int loops = 0, double startTime = 0);
    static void loadVoice(int number, LoadCallback callback = {});
    static void playVoiceQuickly(int number, int loops = 0, double startTime = 0);
    // Quickly: a kept voice, as playVoiceQuickly(); else streamed from its file like music.
    static void playVoice(int number, bool quickly = true, int loops = 0, double startTime = 0);

    // Each at most 1, applied at once to what plays.
    static double musicVolume();
    static void setMusicVolume(double volume);
    static double voiceVolume();
    static void setVoiceVolume(double volume);
    static double effectVolume();
    static void setEffectVolume(double volume);
    // An effect's own factor; 1 for one that the setting does not list.
    static double subVolume(std::string_view effect);

    // Runs the fades by seconds of game time; the frame loop calls it when the game clock moved.
    static void advanceTime(double seconds);
};

}  // namespace zubrix
