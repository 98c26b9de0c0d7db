#pragma once

#include <memory>

#include "platform/core/Object.h"

namespace zubrix {

class DisplayObjectContainer;
class PrizeListScene;
class TaskQueue;
class TutorialPages;
struct LayoutResult;

// The pages that greet a player on the first prize list after the first-run tutorial. They lie over the
// list, which holds back its post-login notices until the last page has faded out: then the overlay leaves
// the list, the list shows the highlight frames of the tutorials still pending and runs its notices.
//
// The list makes it during its set-up, adds getSprite() on top of itself once built, and calls start()
// shortly after the list starts, which plays the first page's character (loaded with the layout).
class PrizeListTutorialManager : public Object {
public:
    static constexpr const char* LAYOUT = "TutorialPrizeSceneLayout";

    // The layout builds as one task of the list's set-up queue.
    PrizeListTutorialManager(std::weak_ptr<PrizeListScene> scene, TaskQueue& queue);

    // The overlay as soon as its layout is built, else null.
    const Ref<DisplayObjectContainer>& getSprite() const { return sprite; }
    void start();
    // Starts and shows the overlay with its "show" tween.
    void start4WebViewMode();

    const Ref<TutorialPages>& pages() const { return pages_; }

protected:
    void init() override;
    void onDispose() override;

private:
    void setup(const LayoutResult& result);
    void end();

    std::weak_ptr<PrizeListScene> scene;
    TaskQueue& queue;
    Ref<DisplayObjectContainer> sprite;
    Ref<TutorialPages> pages_;
};

}  // namespace zubrix
