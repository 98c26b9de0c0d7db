#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/display/Advancing.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Event.h"

namespace zubrix {

class SkeletonAnimation;
class Texture;
struct SpineResource;
namespace skeleton {
struct Bone;
class TrackEntry;
}  // namespace skeleton

// A skeletal cut-scene: its animation's keyed events start the effects that are its children ("effect"
// names a child, "bone" the bone it follows, "x"/"y" offsets, "fix" no following), pop up damage numbers
// over a bone ("damagepop"), swap textures into slots ("enemy0" to "enemy2") and end it ("finish").
//
// It runs on the display clock from show() until it finishes or is disposed; a skeleton that arrives after
// disposal is dropped, and a load that cannot complete traces and calls the failure callback once.
class SpineSkit : public Sprite, public Advancing {
public:
    static constexpr std::string_view SPINE_EVENT_TYPE_EFFECT = "effect";
    static constexpr std::string_view SPINE_EVENT_TYPE_DMGPOPUP = "damagepop";
    static constexpr std::string_view SPINE_EVENT_TYPE_ENEMY0 = "enemy0";
    static constexpr std::string_view SPINE_EVENT_TYPE_ENEMY1 = "enemy1";
    static constexpr std::string_view SPINE_EVENT_TYPE_ENEMY2 = "enemy2";
    static constexpr std::string_view SPINE_EVENT_TYPE_FINISH = "finish";
    static constexpr std::string_view SPINE_EVENT_TYPE_VIBE = "vibe";
    static constexpr std::string_view SPINE_EVENT_TYPE_PHASE_SKIT = "phase_skit";
    // Damage pop-ups of one cut-scene show at least this far apart.
    static constexpr double DAMAGE_POPUP_INTERVAL = 0.45;
    // How far above its bone a damage pop-up shows.
    static constexpr double DAMAGE_POPUP_RISE = 18;

    // Makes the pop-up that shows a damage amount; the app installs it. Without one, none shows.
    using DamagePopupMaker = std::function<Ref<DisplayObject>(int amount)>;
    static void setDamagePopupMaker(DamagePopupMaker maker);

    using Completed = std::function<void(int trackIndex, int passes)>;
    using Failure = std::function<void(const std::string& reason)>;

    SpineSkit() = default;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    void load(const std::string& sourceName, bool translate, Callback callback = nullptr,
              Failure failure = nullptr);
    const std::string& resourceName() const { return resourceName_; }
    // Lets a held skeleton go; loads nothing.
    void setResourceName(const std::string& name);
    const std::string& state() const { return currentState; }
    void setState(std::string state);

    // Its own skeleton has arrived and so have those of its effects.
    bool isLoaded() const;
    void show();
    // Ends every effect, lets the skeleton go, leaves the parent and disposes the cut-scene.
    void finish();
    void onRemove();
    void changeAnimation(const std::string& state, Completed completed = nullptr);
    void setMixAniamtion(std::string_view from, std::string_view to, double duration);
    std::optional<std::vector<std::string>> getAniamtionStates() const;
    const Ref<SkeletonAnimation>& getSkeletonAnimation() const { return animation; }
    void setDamagePopAmounts(std::vector<int> damages) { damages_ = std::move(damages); }
    void setChangeTextures(Ref<Texture> texture) { changeTextures.push_back(std::move(texture)); }

    void advanceTime(double seconds) override;

protected:
    void init() override;
    void onDispose() override;

private:
    struct Follower {
        Weak<DisplayObject> actor;
        std::string bone;
        double offsetX = 0;
        double offsetY = 0;
    };

    void arrive(SpineResource resource);
    void release();
    void dispatch(const skeleton::Event& event);
    void swap(std::size_t index, const std::optional<skeleton::Event::Parameters>& parameters);
    void popDamage(const std::optional<skeleton::Event::Parameters>& parameters);
    void startEffect(const std::optional<skeleton::Event::Parameters>& parameters);
    std::optional<Point> bonePosition(std::string_view bone) const;

    Ref<SkeletonAnimation> animation;
    std::string resourceName_;
    std::string currentState;
    bool loaded = false;
    bool showPending = false;
    Ref<skeleton::TrackEntry> currentTrackEntry;
    std::vector<Follower> followers;
    std::vector<Ref<Texture>> changeTextures;
    std::vector<int> damages_;
    // On the display clock: when the next damage pop-up may show.
    double nextPopupAt = 0;
};

}  // namespace zubrix
