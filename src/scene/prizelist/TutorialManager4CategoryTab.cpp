/*
 * Moves the category tab tutorial along by page number: start raises the tab frame, nextFunc
 * changes frames and pointers as pages turn, and endFunc puts the list back. The pointer pictures
 * leave their tutorial page for the scene, so tempObjs tracks them and this class disposes of them
 * itself.
 */
#include "scene/prizelist/TutorialManager4CategoryTab.h"

#include <utility>

#include "platform/display/DisplayObjectContainer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/TutorialPages.h"

namespace zubrix {

TutorialManager4CategoryTab::TutorialManager4CategoryTab(std::weak_ptr<PrizeListScene> list,
                                                         std::string layoutName)
    : BasicTutorialManager(list, nullptr, std::move(layoutName)), list(std::move(list)) {}

void TutorialManager4CategoryTab::start() {
    BasicTutorialManager::start();
    if (const auto scene = list.lock()) scene->setTutorialFrame4CategoryTab(true);
}

void TutorialManager4CategoryTab::nextFunc() {
    const auto scene = list.lock();
    if (!scene || !pages()) return;
    // Pages count from zero, so 1 is the second page, the same one that is read from pages()
    // below.
    if (currentPage() == 1) {
        scene->setTutorialFrame4CategoryTab(true);
        const auto& page = pages()->pages()[1];
        const double top = scene->getCategoryTabGlobalY();
        // Both heights follow the tab list: with its top at 200, the tap picture stands at 200 and
        // the finger at 230.
        const std::pair<const char*, double> pointers[] = {{"imgCategoryTap", top},
                                                           {"imgCategoryFinger", top + FINGER_BELOW_TAP}};
        for (const auto& [name, y] : pointers) {
            const auto image = DisplayUtil::find(*page, name);
            if (!image) continue;
            image->setY(y);
            scene->addChild(image);
            tempObjs.push_back(image);
        }
    } else if (currentPage() == 2) {
        scene->setTutorialFrame4CategoryTab(false);
        removePointers();
        scene->setTutorialFrame4CategoryTabAll(true);
    }
}

void TutorialManager4CategoryTab::endFunc() {
    removePointers();
    if (const auto scene = list.lock(); scene && !scene->isDisposed()) {
        scene->setTutorialFrame4CategoryTabAll(false);
        scene->showAddTutorialFrame(true);
    }
    BasicTutorialManager::endFunc();
}

void TutorialManager4CategoryTab::removePointers() {
    // The list is emptied before the pictures are disposed, so when onDispose follows endFunc it
    // finds nothing left to dispose.
    for (const auto& image : std::exchange(tempObjs, {})) image->dispose();
}

void TutorialManager4CategoryTab::onDispose() {
    removePointers();
    BasicTutorialManager::onDispose();
}

}  // namespace zubrix
