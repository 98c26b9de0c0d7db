/*
 * Loads a layout of slides through a task queue, shows it once the queue reports full progress,
 * then turns one slide for each accepted tap on Next. The page count is settled in two steps,
 * first from the setting and then against the slides found in the layout. pageNum, showPageNum and
 * the two slide lists carry the state between taps, and the lock decides whether a tap counts. The
 * tap on the last slide tears the screen down and switches to the practice game.
 */
#include "scene/tutorial/TutorialScene.h"

#include <algorithm>

#include "crane/CraneGame2d.h"
#include "crane/CraneGame4Practice.h"
#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

constexpr const char* PAGE_SETTING = "tutorial.page.show.num";
constexpr const char* NEXT_SOUND = "btn_ok2";

}  // namespace

TutorialScene::TutorialScene() {
    const auto wanted = GameSetting::getOtherInt(PAGE_SETTING, static_cast<std::int32_t>(DEFAULT_PAGES));
    // A setting of 9 gives 5 and one of 0 gives 1; buildScreen lowers the result further when the
    // layout has fewer slides.
    showPageNum = static_cast<unsigned>(std::clamp<std::int32_t>(wanted, 1, PAGE_MAX));
}

void TutorialScene::setupProgress(Progress onProgress) {
    queue = make<TaskQueue>();
    auto& q = *queue;
    Engine::setupLayoutForTask(
        q, LAYOUT, whileAlive([this](const LayoutResult& layout) { buildScreen(layout.object); }));
    q.addTask([done = q.doneCallback<>()] { SoundManager::loadEffect(NEXT_SOUND, [done](int) { done(); }); });
    q.addTask(q.doneCallback<>());
    // Registered before the queue starts, so that no report is missed. Only full progress adds the
    // screen, and the parent check keeps a repeated report from adding it and locking Next again.
    q.registerOnProgress(whileAlive([this](double ratio) {
        if (ratio < 1 || !displaySprite || displaySprite->parent()) return;
        addChild(displaySprite);
        lockNext(LOCK_FIRST_SECONDS);
    }));
    q.startTask(std::move(onProgress));
}

void TutorialScene::buildScreen(const Ref<DisplayObject>& root) {
    displaySprite = as<DisplayObjectContainer>(root);
    // Without a root container the slide lists stay empty, but btnNext stays null too, so pushNext
    // returns before it indexes them.
    if (!displaySprite) return;
    btnNext = as<ContainerButton>(DisplayUtil::find(*displaySprite, "btnNext"));
    if (btnNext) btnNext->addEventListener(Event::TRIGGERED, this, [this](Event&) { pushNext(); });
    if (const auto text = DisplayUtil::find(*displaySprite, "txtNext"))
        text->setProperty("text", GameSetting::getUIText("common.next"));
    const auto marks = as<DisplayObjectContainer>(DisplayUtil::find(*displaySprite, "pageNum"));
    unsigned found = 0;
    for (unsigned n = 1; n <= PAGE_MAX; ++n) {
        spPages.push_back(DisplayUtil::find(*displaySprite, "page" + std::to_string(n)));
        spPageNums.push_back(marks ? DisplayUtil::find(*marks, "num" + std::to_string(n)) : nullptr);
        // Counts the unbroken run from page1: with page1, page2 and page4 in the layout, found
        // stays at 2. Both lists get an entry for each n, null or not, so index i is slide i + 1.
        if (spPages.back() && found == n - 1) found = n;
    }
    // The setting cannot ask for more slides than the layout has, nor for none.
    showPageNum = std::clamp(showPageNum, 1u, std::max(found, 1u));
    double markWidth = 0;
    for (unsigned i = 0; i < PAGE_MAX; ++i) {
        const auto& page = spPages[i];
        const auto& mark = spPageNums[i];
        if (i == 0 && mark) markWidth = mark->width();
        if (i < showPageNum) {
            if (page) TweenAnimator::startItself(page, i == 0 ? "pageOn" : "pageOff");
            if (mark) TweenAnimator::startItself(mark, "init");
        } else {
            if (page) page->setVisible(false);
            if (mark) mark->setVisible(false);
        }
    }
    if (showPageNum < PAGE_MAX && marks) spreadMarks(markWidth);
}

void TutorialScene::spreadMarks(double markWidth) {
    const auto marks = as<DisplayObjectContainer>(DisplayUtil::find(*displaySprite, "pageNum"));
    const double n = showPageNum;
    // The space left over is split into equal gaps, one before each mark and one after the last.
    // For a strip 200 wide with 3 marks of 20, gap is (200 - 60) / 4 = 35 and the marks go to 35,
    // 90 and 145.
    const double gap = (marks->width() - markWidth * n) / (n + 1);
    for (unsigned i = 0; i < showPageNum; ++i)
        if (const auto& mark = spPageNums[i]) mark->setX(markWidth * i + gap * (i + 1));
}

bool TutorialScene::nextEnabled() const {
    return btnNext && !leaving && btnNext->isEnabled();
}

void TutorialScene::lockNext(double seconds) {
    if (!btnNext) return;
    btnNext->setEnabled(false);
    const unsigned generation = ++lockGeneration;
    Engine::juggler().delayCall(*this, seconds, [this, generation] {
        if (generation == lockGeneration && !leaving && btnNext) btnNext->setEnabled(true);
    });
}

void TutorialScene::pushNext() {
    if (!nextEnabled()) return;
    SoundManager::playEffect(NEXT_SOUND);
    const unsigned next = (pageNum + 1) % showPageNum;
    // With 4 slides, the tap on the slide at index 3 makes pageNum 4 and leaves; next has wrapped
    // to 0 there and is not used.
    if (++pageNum >= showPageNum) return leave();
    lockNext(LOCK_SECONDS);
    const unsigned shown = pageNum - 1;
    if (const auto& mark = spPageNums[shown]) TweenAnimator::startItself(mark, "imgOff");
    if (const auto& mark = spPageNums[next]) TweenAnimator::startItself(mark, "imgOn");
    if (const auto& page = spPages[shown]) TweenAnimator::startItself(page, "pageOff");
    if (const auto& page = spPages[next]) TweenAnimator::startItself(page, "pageOn");
}

void TutorialScene::leave() {
    leaving = true;
    btnNext->setEnabled(false);
    // Nothing holds the slides from here on: no tween, lock or tap reaches them again.
    btnNext = nullptr;
    spPages.clear();
    spPageNums.clear();
    // The field is emptied as part of the dispose, so onDispose finds null and does not dispose of
    // the slides a second time.
    std::exchange(displaySprite, nullptr)->dispose();
    TextureCollector::clearCache();
    Engine::switchScene(make<CraneGame4Practice>(CraneGame2d::CRANEGAME_MODE_PRACTICE));
}

void TutorialScene::onDispose() {
    btnNext = nullptr;
    spPages.clear();
    spPageNums.clear();
    if (displaySprite) std::exchange(displaySprite, nullptr)->dispose();
    if (queue) std::exchange(queue, nullptr)->dispose();
    Sprite::onDispose();
}

}  // namespace zubrix
