#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Event.h"

namespace zubrix {

class SkeletonAnimation;
class Texture;
namespace skeleton {
struct Attachment;
class TrackEntry;
}  // namespace skeleton
struct SpineResource;

// A skeletal animation loaded by its dashed resource name (see SpineUtil), shown as its one child.
//
// What a caller can rely on:
// - A skeleton whose files are at hand arrives inside the call that loads it; others in a later frame.
//   When several loads are in flight, the last to arrive is kept. One that arrives after dispose() is
//   dropped. A load that cannot complete traces and calls the failure callback, once.
// - show() puts the skeleton on the display clock and shows the model; without a skeleton it waits for
//   the arrival. changeAnimation() plays and shows, but only show() sets the clock going, and `state`
//   is only stored, for the owner to play.
// - Without a skeleton every operation does nothing and answers none or false.
class SpineModel : public Sprite {
public:
    using Failure = std::function<void(const std::string& reason)>;

    SpineModel() = default;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    void load(const std::string& name, bool translate, Callback callback = nullptr,
              Failure failure = nullptr);
    const std::string& resourceName() const { return resourceName_; }
    // Loads anew when the name changes; an empty name lets the skeleton go. Translated when the app's
    // source says that the skeleton has a version for each language.
    void setResourceName(const std::string& name);
    const std::string& state() const { return currentState; }
    void setState(std::string state) { currentState = std::move(state); }

    void show();
    // -1 clears every track.
    void hide(int trackIndex = -1);
    void finish();
    // Lets the skeleton go; the visibility stays.
    void onRemove();

    // Plays on track 0, looping when the name contains "loop"; `completed` runs at the end of each pass.
    void changeAnimation(const std::string& state, bool setup = false, Callback completed = nullptr);
    void appendAnimation(const std::string& state, int trackIndex = 0, double delay = 0,
                         Callback completed = nullptr);
    void setMixAniamtion(std::string_view from, std::string_view to, double duration);
    bool containsAnimation(std::string_view state) const;
    std::optional<std::vector<std::string>> getAniamtionStates() const;
    // Puts a picture into a slot's attachment (the slot's name when none), of a skin ("default" when
    // none). An unknown skin, slot or attachment changes nothing and traces.
    void changeTexture(const Ref<Texture>& texture, std::string_view slotName,
                       std::string_view attachmentName = {}, std::string_view skinName = {},
                       bool resize = false);
    const skeleton::Attachment* getAttachment(std::string_view slotName, std::string_view attachmentName = {},
                                              std::string_view skinName = {});

    bool isLoaded() const { return loaded; }
    bool isShow() const { return shown; }
    const Ref<SkeletonAnimation>& skeletonAnimation() const { return animation; }

protected:
    void init() override;
    void onDispose() override;
    // Each keyed event of an entry that this model set; the parameters are none for an event without text.
    virtual void processUpdateEvent(const std::string& eventName,
                                    const std::optional<skeleton::Event::Parameters>& parameters);

private:
    void arrive(SpineResource resource);
    void release();
    void listen(const Ref<skeleton::TrackEntry>& entry, Callback completed);

    Ref<SkeletonAnimation> animation;
    Ref<skeleton::TrackEntry> currentTrackEntry;
    std::string currentState;
    std::string resourceName_;
    bool loaded = false;
    bool shown = false;
    bool showPending = false;
};

}  // namespace zubrix
