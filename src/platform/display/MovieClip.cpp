/*
 * Keeps a clock in seconds and shows the frame that falls under it. advanceTime moves the clock on
 * and setCurrentFrame sets it to the start of a frame; both then give the matching texture to the
 * image.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zubrix {

MovieClip::MovieClip(std::vector<Ref<Texture>> frames, double framesPerSecond)
    : Image(frames.empty() ? nullptr : frames.front()),
      frames(std::move(frames)),
      framesPerSecond(framesPerSecond) {
    // Asks the member, since the parameter of the same name has been moved from.
    if (this->frames.empty()) throw std::invalid_argument("a movie clip needs frames");
    // Written as a negation so that NaN is refused too.
    if (!(framesPerSecond > 0)) throw std::invalid_argument("a movie clip needs a positive frame rate");
}

const PropertyTable& MovieClip::propertyTable() {
    using M = MovieClip;
    static const PropertyTable table =
        PropertyTable(Image::propertyTable())
            .number<M>(
                "currentFrame", [](const M& clip) { return double(clip.currentFrame()); },
                [](M& clip, int frame) { clip.setCurrentFrame(frame); })
            .number<M>("fps", &M::frameRate, &M::setFrameRate)
            .boolean<M>("loop", &M::isLooping, &M::setLooping);
    return table;
}

void MovieClip::setCurrentFrame(int frame) {
    current = std::clamp(frame, 0, numFrames() - 1);
    time = current / framesPerSecond;
    setTexture(frames[static_cast<std::size_t>(current)]);
}

void MovieClip::setFrameRate(double rate) {
    if (!(rate > 0)) return;
    // Rescales the clock so that the same frame stays up: 1 s at 10 frames per second becomes 0.5
    // s at 20, frame 10 both times.
    time = time * framesPerSecond / rate;
    framesPerSecond = rate;
}

void MovieClip::stop() {
    playing = false;
    setCurrentFrame(0);
}

bool MovieClip::isComplete() const {
    return !looping && time >= totalTime();
}

void MovieClip::advanceTime(double seconds) {
    if (!playing || seconds <= 0 || isComplete()) return;
    // A listener of the event below may drop the last other reference to the clip.
    const auto held = refOf(this);
    time += seconds;
    if (time >= totalTime()) {
        if (looping) {
            // With a total of 1 s, a clock at 2.3 goes to 0.3; the event still goes out once.
            time = std::fmod(time, totalTime());
        } else {
            time = totalTime();
        }
        const int frame = looping ? static_cast<int>(time * framesPerSecond) : numFrames() - 1;
        current = std::min(frame, numFrames() - 1);
        setTexture(frames[static_cast<std::size_t>(current)]);
        dispatchEventWith(Event::COMPLETE);
        return;
    }
    current = std::min(static_cast<int>(time * framesPerSecond), numFrames() - 1);
    setTexture(frames[static_cast<std::size_t>(current)]);
}

}  // namespace zubrix
