#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace zubrix {

// A number shown as digit pictures that pop up one after another, then drift up and fade; the pop-up
// leaves its parent and is disposed when its first fade ends.
//
// The digits are arranged by a table of their own for 1 to 4 digits, tilted at random between two
// variants; a pop-up for the player, or of healing, and one of more than 4 digits stand in a straight row.
class DamagePopup : public Sprite {
public:
    using Images = std::vector<Ref<DisplayObject>>;
    // Hands over one picture per character of the text, once the digit font is ready.
    using CharImages = std::function<void(const std::string& text, std::function<void(Images images)> ready)>;

    // Shared by the pop-ups of one caller, so that they appear in order and at least an interval apart.
    struct Pacing {
        std::optional<std::uint32_t> lastTime;
        std::deque<Ref<DamagePopup>> waiting;
    };

    static constexpr double X = 320;
    static constexpr double Y = 490;
    static constexpr double ROW_STEP = 30;
    static constexpr double RISE = 30;
    static constexpr double RISE_SECONDS = 0.5;
    static constexpr double RISE_STAGGER = 0.05;
    static constexpr double FADE_SECONDS = 0.8;

    // Where the digit pictures come from; start-up installs the number font's.
    static void setCharImages(CharImages source);

    // The colour index chooses nothing yet: every pop-up draws with the one number font.
    DamagePopup(int damage, bool toPlayer = false, bool healed = false, [[maybe_unused]] int colorIndex = 0)
        : damage(damage), straight(toPlayer || healed) {}

    void show();
    // Shows the pop-up now when the interval has passed since the record's last one, else queues it. Queued
    // pop-ups wait on game time, so they wait through a suspension, and are dropped with the record.
    static void showWithInterval(const Ref<DamagePopup>& popUp, std::uint32_t intervalMillis,
                                 const std::shared_ptr<Pacing>& pacing);

protected:
    void init() override;

private:
    void arrange(Images images);
    void fade();

    int damage;
    bool straight;
};

}  // namespace zubrix
