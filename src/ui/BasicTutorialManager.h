#pragma once

#include <memory>
#include <string>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObjectContainer;
class TaskQueue;
class TutorialPages;
struct LayoutResult;

// A one-shot explanation over a screen: the pages of a tutorial layout (see TutorialPages) over a
// container, each turned by a tap anywhere. Subclasses act on the screen below as the pages turn.
//
// What a caller can rely on:
// - The layout builds at once, or as one task of the given queue. getSprite() answers the overlay once it
//   is ready: set up, and the first page's character loaded (or failed to load, when the page goes without).
// - The caller adds the overlay to `scene` itself, or lets addWhenReady() do it. Nothing cancels an overlay
//   once it is shown: after the last page it leaves `scene`, is disposed, and then endFunc() runs, which
//   calls the end callback. A layout that cannot be built ends the tutorial at once, unseen.
class BasicTutorialManager : public Object {
public:
    // How often a caller asks whether the overlay is ready, in seconds of game time.
    static constexpr double POLL_SECONDS = 0.05;
    static constexpr const char* SHOW_TWEEN = "show";

    BasicTutorialManager(std::weak_ptr<DisplayObjectContainer> scene, Ref<TaskQueue> queue,
                         std::string layoutName);

    // The overlay once it is ready, else null.
    Ref<DisplayObjectContainer> getSprite() const;
    // Readies the first page.
    virtual void start();
    // Starts the overlay and shows it on `scene` with its "show" tween.
    void start4WebViewMode();
    void setEndCallback(Callback callback) { endCallback = std::move(callback); }

    // Asks every POLL_SECONDS whether the overlay is ready; once it is, runs `beforeAdd` (where the caller
    // saves what it must) and adds the overlay on top of `scene`.
    void addWhenReady(Callback beforeAdd = nullptr);

    const Ref<TutorialPages>& pages() const { return pages_; }
    bool isEnded() const { return ended; }

protected:
    void init() override;
    void onDispose() override;

    // After each page turn, with the new page current.
    virtual void nextFunc() {}
    // After the overlay has left `scene`.
    virtual void endFunc();
    int currentPage() const;

    std::weak_ptr<DisplayObjectContainer> scene;

private:
    void setup(const LayoutResult& result);
    void end();
    void poll(Callback beforeAdd);

    Ref<TaskQueue> queue;
    std::string layoutName;
    Ref<DisplayObjectContainer> sprite;
    Ref<TutorialPages> pages_;
    Callback endCallback;
    bool setuped = false;
    bool ended = false;
};

}  // namespace zubrix
