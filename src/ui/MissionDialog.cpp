/*
 * Shows mission groups as a row of tabs with the chosen tab's missions listed below. The
 * constructor turns the server's answer into tab data, init queues the layouts and the atlas, and
 * build wires the parts once the queue is through. Taps and swipes both end in changeTab, which
 * keeps the current type and index, the marked tab, the time limit and the mission rows in step. A
 * first-visit guide may be laid over the dialog after its show animation, and it is ended on
 * closing or disposal.
 */
#include "ui/MissionDialog.h"

#include <cmath>
#include <utility>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/ZubrixUtil.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/BasicTutorialManager.h"
#include "ui/MissionListItemRenderer.h"
#include "ui/MissionTabListItemRenderer.h"
#include "ui/ServiceTileAtlas.h"

namespace zubrix {

// The tab data is complete before any layout is asked for, so build and the tab handlers only read
// it.
MissionDialog::MissionDialog(const WireValue& progress)
    : tabDatas(MissionTabData::fromGroups(readGroups(progress))) {}

// An answer that is no integer map gives no groups, and an entry that does not hold a group record
// is left out, so the result has no null values.
MissionDialog::Groups MissionDialog::readGroups(const WireValue& progress) {
    Groups groups;
    if (!progress.is(WireValue::Kind::IntMap)) return groups;
    for (const auto& [id, value] : progress.intMap())
        if (const auto group = value.recordAs<MissionGroupProgress4Client>()) groups.emplace(id, group);
    return groups;
}

// Only starts the loading; the parts are not usable before build, which runs when the queue
// reports a ratio of 1.
void MissionDialog::init() {
    CustomDialog::init();
    queue = make<TaskQueue>();
    Engine::setupLayoutForTask(*queue, LAYOUT,
                               whileAlive([this](const LayoutResult& result) { root = result.object; }));
    // For the two cell layouts only the data is kept, as the renderers build their own objects
    // from it; the object made along the way is disposed at once. The callback writes through a
    // reference to a member, so it must not outlive the dialog, which whileAlive sees to.
    const auto rowOf = [this](std::shared_ptr<const Json>& layout) {
        return whileAlive([&layout](const LayoutResult& result) {
            layout = result.data;
            if (result.object) result.object->dispose();
        });
    };
    Engine::setupLayoutForTask(*queue, TAB_LAYOUT, rowOf(tabLayout));
    Engine::setupLayoutForTask(*queue, ROW_LAYOUT, rowOf(rowLayout));
    // The rows are built from their layouts at once, so their atlas must be in the asset manager.
    queue->addTask([this] { ServiceTileAtlas::load(queue->doneCallback<>()); });
    queue->addTask(queue->doneCallback<>());
    // Until its layouts arrive the progress function holds the dialog; from its show on, the pop-up layer.
    queue->startTask([self = refOf(this)](double ratio) {
        // The dialog may have been disposed while its layouts were loading; it must not be built
        // and shown then.
        if (ratio == 1 && !self->isDisposed()) self->build();
    });
}

void MissionDialog::build() {
    sprite = as<Sprite>(root);
    // The dialog's own layout and both cell layouts are required. Without one of them it disposes
    // itself before show, while single parts missing from the layout are merely skipped below.
    if (!sprite || !tabLayout || !rowLayout) {
        Engine::traceLog("the missions dialog could not be built");
        return dispose();
    }
    const auto find = [this](const char* name) { return DisplayUtil::find(*sprite, name); };
    if (const auto info = find("txtInfo")) info->setProperty("text", std::string("%menu.btn.mission"));
    txtLimit = find("txtLimit");
    imgLimit = find("imgLimit");
    const auto self = std::static_pointer_cast<MissionDialog>(refOf(this));

    listTab = as<List>(find("listGroup"));
    if (listTab) {
        const auto layout = make<HorizontalLayout>();
        layout->setGap(TAB_GAP);
        layout->setPaddingTop(TAB_PADDING_TOP);
        layout->setPaddingLeft(TAB_PADDING_SIDE);
        layout->setPaddingRight(TAB_PADDING_SIDE);
        listTab->setLayout(layout);
        // The list's own selection stays off, because changeTab marks the chosen tab itself.
        listTab->setSelectable(false);
        // The factory lives in a list that the dialog holds, so it keeps the dialog weakly; a
        // strong reference would close a ring and keep both alive. The layout is shared by copy.
        listTab->setItemRendererFactory([weak = std::weak_ptr<MissionDialog>(self), layout = tabLayout] {
            return make<MissionTabListItemRenderer>(layout, weak);
        });
        listTab->addEventListener(Event::TRIGGERED, this, [this](Event& event) {
            const auto* button = dynamic_cast<ContainerButton*>(event.target());
            // The pointer form of any_cast gives null for a helper object of another type instead
            // of throwing, so a trigger from some other button is ignored. The weak reference
            // covers a tab cell that is already gone.
            const auto* held =
                button ? std::any_cast<std::weak_ptr<MissionTabListItemRenderer>>(&button->helperObject)
                       : nullptr;
            if (const auto tab = held ? held->lock() : nullptr) changeTab(*tab);
        });
    }
    listMission = as<List>(find("list"));
    if (listMission) {
        const auto layout = make<VerticalLayout>();
        layout->setGap(ROW_GAP);
        listMission->setLayout(layout);
        listMission->setSelectable(false);
        listMission->setItemRendererFactory(
            [layout = rowLayout] { return make<MissionListItemRenderer>(layout); });
        listMission->addEventListener(
            Event::TOUCH, this, [this](Event& event) { onMissionTouch(static_cast<TouchEvent&>(event)); });
    }
    if (const auto close = as<DisplayObjectContainer>(find("btnClose"))) {
        if (const auto label = DisplayUtil::find(*close, "txtClose"))
            label->setProperty("text", GameSetting::getUIText("common.close"));
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    }
    // Leaves the limit text empty and the clock hidden until a tab is chosen.
    showLimit({});

    isMissionTutorial = DataStorage::getLocalData().flag(LocalData::MISSION_TUTORIAL);
    // The guide is only prepared here; afterShowAnime puts it on the screen.
    if (isMissionTutorial) {
        // The guide's pages are laid out on the design area, so their holder stands at its origin.
        tutorialHolder = make<Sprite>();
        tutorialManager = make<BasicTutorialManager>(tutorialHolder, nullptr, TUTORIAL_LAYOUT);
    }
    show();
    if (listTab) {
        std::vector<std::any> items(tabDatas.begin(), tabDatas.end());
        // The typical item is taken from the front, so it is set only when there is one, and
        // before the items move into the collection.
        if (!items.empty()) listTab->setTypicalItem(items.front());
        listTab->setDataProvider(make<ListCollection>(std::move(items)));
    }
}

// The guide needs two things, the end of the show animation and its own loading, and appears when
// both are done.
void MissionDialog::afterShowAnime(Sprite& shown) {
    if (!tutorialManager) return;
    tutorialManager->addWhenReady(whileAlive([this, &shown] {
        auto& local = DataStorage::getLocalData();
        // Cleared only when the guide really appears: a dialog closed before that leaves the flag
        // set, and the guide comes up at the next opening.
        local.setFlag(LocalData::MISSION_TUTORIAL, false);
        DataStorage::saveLocalData();
        // The scene's origin is taken in global coordinates, with the engine's scene offset
        // standing in when there is no scene.
        const Point origin = Engine::getScene() ? Engine::getScene()->localToGlobal({0, 0})
                                                : Point{double(Engine::sceneX()), double(Engine::sceneY())};
        // Turned into the dialog's own space to cancel its position. With an unscaled dialog at
        // (40, 60) and the scene's origin at (0, 0), the holder goes to (-40, -60) and so lands on
        // the origin again.
        const Point at = shown.globalToLocal(origin);
        tutorialHolder->setX(at.x);
        tutorialHolder->setY(at.y);
        shown.addChild(tutorialHolder);
    }));
}

// The one place where a tab becomes current, for taps and swipes alike. A cell without a tab, or
// the type already shown, changes nothing, so a second tap does not rebuild the rows.
void MissionDialog::changeTab(const MissionTabListItemRenderer& tab) {
    if (!tab.hasTab() || tab.getType() == currentTabType_) return;
    currentTabType_ = tab.getType();
    tabIdx = tab.getIndex();
    // Marks the new tab and unmarks the others in one pass, over the cells that the list has
    // active now.
    if (listTab)
        for (const auto& renderer : listTab->activeRenderers())
            if (const auto other = as<MissionTabListItemRenderer>(renderer))
                other->setSelected(other->getIndex() == tabIdx);
    // Looked up by the index stored in the data, the same number that the tab cell gave.
    const auto found = std::find_if(tabDatas.begin(), tabDatas.end(),
                                    [this](const MissionTabData& data) { return data.index == tabIdx; });
    if (found == tabDatas.end()) return;
    showLimit(ZubrixUtil::getTicketRestLimit(found->restLimit, true));
    if (!listMission) return;
    std::vector<std::any> rows(found->progresses.begin(), found->progresses.end());
    if (!rows.empty()) listMission->setTypicalItem(rows.front());
    // A new collection replaces the old rows as a whole; a tab without missions gets an empty one.
    listMission->setDataProvider(make<ListCollection>(std::move(rows)));
}

// A tab without a time limit shows no clock either.
void MissionDialog::showLimit(const std::string& text) {
    if (txtLimit) txtLimit->setProperty("text", text);
    if (imgLimit) imgLimit->setVisible(!text.empty());
}

// Goes through the tab's cell, as changeTab takes the type and index from a renderer.
void MissionDialog::changeTabByTabType(std::int32_t type) {
    if (!listTab) return;
    for (const auto& renderer : listTab->activeRenderers()) {
        const auto tab = as<MissionTabListItemRenderer>(renderer);
        if (tab && tab->hasTab() && tab->getType() == type) {
            changeTab(*tab);
            break;
        }
    }
    // Brings the tab at tabIdx into view, which matters after a swipe, where the player has not
    // touched the tab row.
    listTab->scrollToDisplayIndex(tabIdx, TAB_SCROLL_SECONDS);
}

// --- The swipe between tabs ---

void MissionDialog::onMissionTouch(TouchEvent& event) {
    if (!listMission || !sprite) return;
    const auto touch = event.touchOn(*listMission);
    if (!touch) return;
    // The tracker gives a result only for a touch that it counts as a swipe; other touches end
    // here. The dialog's bounds in stage space are passed as a function to call.
    if (const auto swipe =
            swipes.track(*touch, SWIPE_MARGIN, [this] { return sprite->boundsIn(sprite->stage()); }))
        swiped(swipe->start, swipe->end);
}

// Judges the drag by its two end points. More than DIST_SLIDE_MOVE of vertical travel makes it a
// scroll of the rows, and horizontal travel must exceed the same distance to count.
void MissionDialog::swiped(Point start, Point end) {
    if (tabDatas.empty() || std::abs(end.y - start.y) > DIST_SLIDE_MOVE) return;
    const double dx = end.x - start.x;
    const int last = static_cast<int>(tabDatas.size()) - 1;
    // A drag to the left goes to the next tab, one to the right to the previous. There is no
    // wrapping: with three tabs, a left drag at index 2 falls through to the return.
    if (dx < -DIST_SLIDE_MOVE && tabIdx < last) {
        ++tabIdx;
    } else if (dx > DIST_SLIDE_MOVE && tabIdx > 0) {
        --tabIdx;
    } else {
        return;
    }
    // The step keeps tabIdx between 0 and the last position, so this access stays in range. The
    // type is passed on, since changeTab compares types to see whether anything changes.
    changeTabByTabType(tabDatas[static_cast<std::size_t>(tabIdx)].type);
}

// --- Closing ---

void MissionDialog::beforeCloseAnime() {
    // Done before the animation, so that a guide which finishes loading during the close cannot
    // come up over a leaving dialog.
    stopTutorial();
}

// A manager without a sprite counts as still loading. One that has its sprite is left alone here,
// so it stays visible through the close animation, and onDispose ends it.
void MissionDialog::stopTutorial() {
    // A guide still loading never shows; one on screen goes with the dialog.
    if (tutorialManager && !tutorialManager->getSprite()) tutorialManager->dispose();
}

void MissionDialog::onDispose() {
    // Also covers a dialog that is disposed without its close having run, where beforeCloseAnime
    // was never called.
    if (tutorialManager) tutorialManager->dispose();
    CustomDialog::onDispose();
}

}  // namespace zubrix
