#pragma once

#include <memory>
#include <string>

#include "ui/BasicTutorialManager.h"

namespace zubrix {

class PrizeListScene;

// The search tutorial over the prize list: its third page frames the All tab, where a search looks through
// every service; at the end that frame goes and the frames of the tutorials still pending come back.
class TutorialManager4Search : public BasicTutorialManager {
public:
    TutorialManager4Search(std::weak_ptr<PrizeListScene> list, std::string layoutName);

protected:
    void nextFunc() override;
    void endFunc() override;

private:
    std::weak_ptr<PrizeListScene> list;
};

}  // namespace zubrix
