#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/BasicTutorialManager.h"

namespace zubrix {

class DisplayObject;
class PrizeListScene;

// The tabs' tutorial over the prize list: its pages frame the tab list, point a finger at it, then frame
// the All tab. The pointer pictures move from the second page onto the list, over everything, and go at the
// third; at the end the All frame goes and the frames of the tutorials still pending come back.
class TutorialManager4CategoryTab : public BasicTutorialManager {
public:
    static constexpr double FINGER_BELOW_TAP = 30;

    TutorialManager4CategoryTab(std::weak_ptr<PrizeListScene> list, std::string layoutName);

    void start() override;
    const std::vector<Ref<DisplayObject>>& pointers() const { return tempObjs; }

protected:
    void nextFunc() override;
    void endFunc() override;
    void onDispose() override;

private:
    void removePointers();

    std::weak_ptr<PrizeListScene> list;
    std::vector<Ref<DisplayObject>> tempObjs;
};

}  // namespace zubrix
