#pragma once

#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "platform/display/Sprite.h"

namespace zubrix {

class DelayedCall;
class EffectEntry;

// Plays a timeline of effects: each child with "effectData" is an entry (see EffectEntry), shown and
// hidden at its times after start(). Particle emitters, images, skeletal effects and nested players may
// be entries; a nested player's entries join the timeline of the player that starts.
//
// What a caller can rely on:
// - start() waits, checking once a frame on the display clock, until every entry has loaded; an entry
//   that failed to load counts as loaded.
// - The player ends once per start, when every entry of its timeline has reported its end: it leaves its
//   parent, and is disposed unless caching is on. A player with a looping entry, or one that never
//   disappears, ends only through finishAll(), which removal from the stage runs too.
class EffectPlayer : public Sprite {
public:
    static constexpr std::string_view EFFECT_FINISH_EVENT = "effect_finish";

    explicit EffectPlayer(std::string effectName = {}, bool enableCache = false)
        : effectName_(std::move(effectName)), enableCache(enableCache) {}

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // Makes entries from the player's layout element: one for each child element, bound to the child of
    // its name; a child element of a player is set up in turn.
    void setup(const Json& element);
    // Makes an entry from the child's user data ("effectData", "tweenData"), as the layout hook copies them.
    void addEntryFor(const Ref<DisplayObject>& child);
    // Adds the player to `parent`; particle entries of mode "extra" draw into `targetSpace`, of mode
    // "parent" into `parent`.
    void init(const Ref<DisplayObjectContainer>& parent,
              const Ref<DisplayObjectContainer>& targetSpace = nullptr);

    virtual void start();
    void finishAll();
    // Places the player at `from`, then moves it to `to` over that many seconds (the template "MOVE_POS").
    void movePos(Point from, Point to, double seconds);
    bool isLoaded() const;
    bool isPlaying() const { return playing; }

    const std::string& effectName() const { return effectName_; }
    void setEffectName(std::string name) { effectName_ = std::move(name); }
    bool cacheEnabled() const { return enableCache; }
    void setCacheEnabled(bool enable) { enableCache = enable; }
    bool inLayout() const { return inLayout_; }
    void setInLayout(bool inLayout) { inLayout_ = inLayout; }
    const std::vector<Ref<EffectEntry>>& entries() const { return entries_; }

protected:
    void init() override;
    void onDispose() override;

private:
    void collect(std::vector<Ref<EffectEntry>>& into) const;
    void run();
    void stopWaiting();
    void entryEnded(const EffectEntry* entry);
    void end();

    std::string effectName_;
    bool enableCache;
    bool inLayout_ = false;
    std::vector<Ref<EffectEntry>> entries_;
    std::vector<Ref<EffectEntry>> timeline;
    std::size_t reported = 0;
    bool playing = false;
    Ref<DelayedCall> retry;
};

}  // namespace zubrix
