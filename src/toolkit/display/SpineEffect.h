#pragma once

#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "toolkit/display/SkeletonAnimation.h"

namespace zubrix {

class SkeletonAnimation;
struct SpineResource;
namespace skeleton {
class TrackEntry;
struct Slot;
}  // namespace skeleton

// A skeletal animation as one entry of an effect player: loaded when its resource name is set (never
// translated), shown at the entry's appearance and let go at its disappearance. Unlike a model it loops
// exactly when told to. A load that cannot complete traces and counts as loaded with nothing to show, so
// that a player waiting for it goes on; one that arrives after disposal is dropped.
class SpineEffect : public Sprite {
public:
    // Stores the name without loading it.
    explicit SpineEffect(std::string id = {}) : resourceName_(std::move(id)) {}

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    const std::string& resourceName() const { return resourceName_; }
    void setResourceName(const std::string& name);
    const std::string& state() const { return currentState; }
    void setState(std::string state);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool autoStart() const { return autoStart_; }
    void setAutoStart(bool autoStart);

    bool isLoaded() const { return loaded; }
    bool isShowing() const { return animation && animation->parent() == this; }
    void show();
    // Lets the skeleton go.
    void hide();
    // Null for an empty or unknown name, or without a skeleton.
    Ref<skeleton::TrackEntry> changeAnimation(const std::string& state, bool loop);
    skeleton::Slot* findSlot(std::string_view name) const;
    const Ref<SkeletonAnimation>& skeletonAnimation() const { return animation; }

protected:
    void init() override;
    void onDispose() override;

private:
    void arrive(SpineResource resource);
    void release();

    std::string resourceName_;
    Ref<SkeletonAnimation> animation;
    std::string currentState;
    bool loop_ = false;
    bool autoStart_ = false;
    bool loaded = false;
    bool showPending = false;
};

}  // namespace zubrix
