/*
 * Renders a JSON recipe of instruments and tracks to mono samples. Instruments are read first,
 * then the tracks become notes timed in beats, which render scales to seconds once the tempo and
 * length are known. Each note is added into one buffer of doubles, and the finished mix is scaled
 * to a target loudness under a peak limit. Looping sounds keep their exact length and wrap the
 * tails of notes to the start, while others grow to hold them.
 */
#include "assetc/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Loudness.h"

namespace zubrix::assetc {
namespace {

using Json = nlohmann::json;

enum class Wave { SQUARE, TRIANGLE, SINE, NOISE };

constexpr double MIN_ATTACK = 0.002;   // seconds: a note never starts with a step
constexpr double MIN_RELEASE = 0.005;  // nor stops with one
constexpr double A4 = 440;
// 4 octaves of 12 semitones plus 9 for A.
constexpr int A4_NUMBER = 57;       // semitones above C0
constexpr double NOISE_STEPS = 16;  // noise changes value this many times a period of its pitch
constexpr double MAX_SECONDS = 600;

// The initial values are what a recipe gets for keys it leaves out. Attack, decay and release are
// in seconds; sustain is a level from 0 to 1.
struct Instrument {
    Wave wave = Wave::SQUARE;
    double duty = 0.5;
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
    double volume = 1;
    double slide = 0;  // semitones over the note's length
};

// readTrack fills start and length in beats, and render then converts them to seconds in place.
// The instrument belongs to the recipe's map.
struct Note {
    double start = 0;  // seconds
    double length = 0;
    double frequency = 0;
    const Instrument* instrument = nullptr;
    double volume = 1;
};

// Band-limits the jumps of the square wave, which would otherwise alias into a hiss.
double polyBlep(double phase, double step) {
    // Phase and step are fractions of a period, step being the advance per sample. The correction
    // runs from 0 up to 1 just before the jump and from -1 back to 0 just after it. Added to a
    // wave that jumps from -1 to 1, it makes both sides meet at 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

class Recipe {
public:
    explicit Recipe(const std::string& file) : file(file) {}

    std::vector<float> render(const std::string& source) {
        const auto json = Json::parse(source, nullptr, false, true);
        if (json.is_discarded() || !json.is_object()) fail("is not a JSON object");
        const double tempo = number(json, "tempo", 120);
        if (tempo <= 0) fail("\"tempo\" must be positive");
        // At tempo 120 a beat lasts 0.5 seconds.
        const double secondsPerBeat = 60 / tempo;
        const bool loop = json.value("loop", false);

        const auto instrumentsJson = json.find("instruments");
        if (instrumentsJson == json.end() || !instrumentsJson->is_object()) fail("has no \"instruments\"");
        // Must be complete before the tracks are read, because notes point at these entries.
        for (const auto& [name, keys] : instrumentsJson->items()) instruments[name] = instrument(name, keys);

        const auto tracks = json.find("tracks");
        if (tracks == json.end() || !tracks->is_array() || tracks->empty()) fail("has no \"tracks\"");
        double longest = 0;
        std::vector<Note> notes;
        // The tracks all start at beat 0 and sound together, so the longest one sets the default
        // length.
        for (const auto& track : *tracks) longest = std::max(longest, readTrack(track, notes));
        // An explicit "beats" replaces that length, for example to end a loop on a full bar after
        // a rest.
        const double beats = number(json, "beats", longest);
        if (beats <= 0) fail("lasts no time");
        const double seconds = beats * secondsPerBeat;
        if (seconds > MAX_SECONDS) fail("is longer than ten minutes");

        double end = seconds;
        for (auto& note : notes) {
            note.start *= secondsPerBeat;
            note.length *= secondsPerBeat;
            // The release sounds after the note's length. With 8 beats at tempo 120 and a last
            // note ending on beat 8 with a release of 0.05, a plain sound lasts 4.05 seconds and a
            // loop exactly 4.
            end = std::max(end, note.start + note.length + std::max(note.instrument->release, MIN_RELEASE));
        }
        const auto frames =
            static_cast<std::size_t>(std::llround((loop ? seconds : end) * Synth::SAMPLE_RATE));
        std::vector<double> mix(frames);
        for (const auto& note : notes) play(note, mix, loop);
        return normalised(mix);
    }

private:
    [[noreturn]] void fail(const std::string& why) const { throw AssetError(file, why); }

    double number(const Json& object, const char* key, double fallback) {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (!found->is_number()) fail("\"" + std::string(key) + "\" is not a number");
        return found->get<double>();
    }

    Instrument instrument(const std::string& name, const Json& keys) {
        static const std::map<std::string, Wave> WAVES = {{"square", Wave::SQUARE},
                                                          {"triangle", Wave::TRIANGLE},
                                                          {"sine", Wave::SINE},
                                                          {"noise", Wave::NOISE}};
        if (!keys.is_object()) fail("instrument \"" + name + "\" is not an object");
        Instrument out;
        const auto wave = WAVES.find(keys.value("wave", std::string("square")));
        if (wave == WAVES.end())
            fail("instrument \"" + name + "\": \"wave\" is square, triangle, sine or noise");
        out.wave = wave->second;
        out.duty = number(keys, "duty", out.duty);
        // The minimum also keeps the envelope from dividing by zero, as it does for release below.
        // Negative values of these two are raised rather than refused.
        out.attack = std::max(MIN_ATTACK, number(keys, "attack", out.attack));
        out.decay = number(keys, "decay", out.decay);
        out.sustain = number(keys, "sustain", out.sustain);
        out.release = std::max(MIN_RELEASE, number(keys, "release", out.release));
        out.volume = number(keys, "volume", out.volume);
        out.slide = number(keys, "slide", out.slide);
        // A square wave with a duty of 0 or 1 would never change level. A decay of 0 is fine,
        // since the envelope then skips that stage and its division.
        if (out.duty <= 0 || out.duty >= 1 || out.decay < 0 || out.sustain < 0 || out.sustain > 1 ||
            out.volume < 0)
            fail("instrument \"" + name +
                 "\" has a duty outside (0, 1), a sustain outside [0, 1] or a negative time");
        return out;
    }

    // Returns the track's length in beats.
    double readTrack(const Json& track, std::vector<Note>& notes) {
        if (!track.is_object()) fail("a track is not an object");
        const auto name = track.value("instrument", std::string());
        const auto found = instruments.find(name);
        if (found == instruments.end()) fail("a track plays the unknown instrument \"" + name + "\"");
        const double step = number(track, "step", 1);
        const double volume = number(track, "volume", 1);
        // A fraction is cut off, so 2.9 plays twice.
        const auto repeat = static_cast<int>(number(track, "repeat", 1));
        if (step <= 0 || repeat < 1) fail("a track's \"step\" and \"repeat\" must be positive");
        const auto text = track.value("notes", std::string());
        double beat = 0;
        // The beat runs on across rounds. With step 1, "C4 E4:2 -:0.5" puts C4 at beat 0 and E4 at
        // beat 1, and the round ends at beat 3.5.
        for (int round = 0; round < repeat; ++round) {
            std::istringstream tokens(text);
            for (std::string token; tokens >> token;) {
                // Bar lines only help the reader and take no time.
                if (token == "|") continue;
                double length = step;
                if (const auto colon = token.find(':'); colon != std::string::npos) {
                    try {
                        length = std::stod(token.substr(colon + 1));
                    } catch (const std::exception&) {
                        fail("bad note length in \"" + token + "\"");
                    }
                    if (length <= 0) fail("bad note length in \"" + token + "\"");
                    // Cuts the length off, so that "-:2" is recognised as a rest and frequency
                    // sees a bare note name.
                    token.resize(colon);
                }
                if (token != "-") notes.push_back({beat, length, frequency(token), &found->second, volume});
                beat += length;
            }
        }
        return beat;
    }

    // "C4", "F#3", "Bb5": scientific pitch, A4 being 440 Hz.
    double frequency(const std::string& token) {
        static const std::map<char, int> STEPS = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                  {'G', 7}, {'A', 9}, {'B', 11}};
        const auto letter = token.empty() ? STEPS.end() : STEPS.find(token[0]);
        if (letter == STEPS.end()) fail("\"" + token + "\" is neither a note like C4, F#3 or Bb5 nor \"-\"");
        int semitone = letter->second;
        std::size_t at = 1;
        if (at < token.size() && token[at] == '#')
            ++semitone, ++at;
        else if (at < token.size() && token[at] == 'b')
            --semitone, ++at;
        // Exactly one digit must remain, which limits octaves to 0 through 9.
        if (at + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[at])))
            fail("\"" + token + "\" is neither a note like C4, F#3 or Bb5 nor \"-\"");
        // "Bb5" gives 5 * 12 + 10 = 70, which is 13 semitones above A4, or about 932 Hz. "Cb4"
        // gives 47, the same as B3, so accidentals may cross an octave without special care.
        const int number = (token[at] - '0') * 12 + semitone;
        return A4 * std::pow(2.0, (number - A4_NUMBER) / 12.0);
    }

    static double envelope(const Instrument& instrument, double t, double length) {
        // Level while the note is held: a straight rise to 1, a straight fall to the sustain
        // level, then constant.
        const auto held = [&](double at) {
            if (at < instrument.attack) return at / instrument.attack;
            if (at < instrument.attack + instrument.decay)
                return 1 - (1 - instrument.sustain) * (at - instrument.attack) / instrument.decay;
            return instrument.sustain;
        };
        if (t < length) return held(t);
        // The release fades from the level actually reached. A note of 0.005 seconds with an
        // attack of 0.01 is let go at 0.5 and fades from there, without a jump to the sustain
        // level.
        return held(length) * std::max(0.0, 1 - (t - length) / instrument.release);
    }

    void play(const Note& note, std::vector<double>& mix, bool loop) {
        const auto& instrument = *note.instrument;
        const auto first = static_cast<std::size_t>(std::llround(note.start * Synth::SAMPLE_RATE));
        const auto count = static_cast<std::size_t>((note.length + instrument.release) * Synth::SAMPLE_RATE);
        double phase = 0;
        // Each note starts from the same seed, so a recipe renders the same way every time. The
        // seed must not be zero, because the shifts below would keep it zero.
        std::uint32_t noise = 0x9E3779B9U;
        double held = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = double(i) / Synth::SAMPLE_RATE;
            // Held at 1 during the release, so the pitch stays where the slide ended.
            const double progress = std::min(1.0, t / note.length);
            // A slide of 12 doubles the frequency by the note's end. The phase is summed step by
            // step, which keeps the wave continuous while the pitch moves.
            const double step =
                note.frequency * std::pow(2.0, instrument.slide * progress / 12) / Synth::SAMPLE_RATE;
            double sample = 0;
            switch (instrument.wave) {
                case Wave::SQUARE:
                    // The first correction smooths the rise at phase 0, the second the fall at
                    // phase duty; the shift by 1 - duty moves that fall to 0, where polyBlep
                    // expects a jump.
                    sample = (phase < instrument.duty ? 1 : -1) + polyBlep(phase, step) -
                             polyBlep(std::fmod(phase + 1 - instrument.duty, 1.0), step);
                    break;
                case Wave::TRIANGLE: sample = 4 * std::abs(phase - 0.5) - 1; break;
                case Wave::SINE: sample = std::sin(2 * std::numbers::pi * phase); break;
                case Wave::NOISE: sample = held; break;
            }
            const double before = phase;
            phase = std::fmod(phase + step, 1.0);
            // The period is divided into equal slots and a new value is drawn on entering another
            // slot, so a higher note gives faster, brighter noise.
            if (instrument.wave == Wave::NOISE &&
                std::floor(before * NOISE_STEPS) != std::floor(phase * NOISE_STEPS)) {
                noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                // Maps the 32-bit value to about -1 to 1.
                held = double(noise) / 0x7FFFFFFF - 1;
            }
            std::size_t at = first + i;
            if (at >= mix.size()) {
                // A loop carries the rest of the note round to its beginning, so the seam does not
                // cut the tail; any other sound ends here.
                if (!loop) break;
                at %= mix.size();
            }
            mix[at] += sample * envelope(instrument, t, note.length) * instrument.volume * note.volume;
        }
    }

    // Levelled by loudness, not by the average over the whole sound, which a long fading tail or a
    // boom that the ear hardly hears would skew.
    std::vector<float> normalised(const std::vector<double>& mix) {
        double peak = 0;
        for (double sample : mix) peak = std::max(peak, std::abs(sample));
        // Silence must be refused before the division by the peak.
        if (peak == 0) fail("makes no sound");
        std::vector<float> out(mix.size());
        std::transform(mix.begin(), mix.end(), out.begin(),
                       [peak](double sample) { return float(sample / peak); });
        const double loudness = Loudness::loudestWindow(out, Synth::SAMPLE_RATE);
        // The difference is in decibels: a sound 20 below the target gets a gain of 10, before the
        // limit. Since the samples now peak at 1, limiting the gain to PEAK_CEILING limits the
        // final peak to the same value.
        const double gain =
            std::min(std::pow(10, (Synth::TARGET_LOUDNESS - loudness) / 20), double(Synth::PEAK_CEILING));
        for (float& sample : out) sample = float(sample * gain);
        return out;
    }

    const std::string& file;
    // A std::map keeps its entries in place, so the notes' pointers stay valid for the life of the
    // recipe.
    std::map<std::string, Instrument> instruments;
};

}  // namespace

std::vector<float> Synth::render(const std::string& file, const std::string& recipe) {
    try {
        return Recipe(file).render(recipe);
    } catch (const nlohmann::json::exception& error) {
        // Reached when value() meets a wrong type, such as a number for "wave".
        throw AssetError(file, std::string("a value is of the wrong kind: ") + error.what());
    }
}

}  // namespace zubrix::assetc
