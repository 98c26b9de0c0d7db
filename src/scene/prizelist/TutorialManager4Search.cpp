/*
 * Adds the All tab's frame to the basic tutorial on its third page, numbered 2, and takes it away
 * at the end.
 */
#include "scene/prizelist/TutorialManager4Search.h"

#include <utility>

#include "scene/prizelist/PrizeListScene.h"

namespace zubrix {

TutorialManager4Search::TutorialManager4Search(std::weak_ptr<PrizeListScene> list, std::string layoutName)
    : BasicTutorialManager(list, nullptr, std::move(layoutName)), list(std::move(list)) {}

void TutorialManager4Search::nextFunc() {
    if (currentPage() != 2) return;
    if (const auto scene = list.lock()) scene->setTutorialFrame4CategoryTabAll(true);
}

void TutorialManager4Search::endFunc() {
    // The list may be gone or disposed by now; the base class still gets its endFunc.
    if (const auto scene = list.lock(); scene && !scene->isDisposed()) {
        scene->setTutorialFrame4CategoryTabAll(false);
        scene->showAddTutorialFrame(true);
    }
    BasicTutorialManager::endFunc();
}

}  // namespace zubrix
