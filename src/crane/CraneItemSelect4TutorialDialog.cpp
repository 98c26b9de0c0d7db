/*
 * Ties the item picker to the tutorial's item guide: the end of the entrance, a pick of the
 * tutorial item and Use each move the guide one step on. The overrides run the inherited work
 * first and then ask for the scene, going no further with the guide if it has gone. Both keys stay
 * disabled after the entrance while the guide still needs its page; the accepted pick then enables
 * Use.
 */
#include "crane/CraneItemSelect4TutorialDialog.h"

#include "crane/CraneGame4Tutorial.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "platform/controls/List.h"
#include "platform/display/Event.h"
#include "toolkit/display/ContainerButton.h"

namespace zubrix {

CraneItemSelect4TutorialDialog::CraneItemSelect4TutorialDialog(const Ref<CraneGame4Tutorial>& scene,
                                                               std::function<void()> closeCb)
    : CraneItemSelectDialog(scene, std::move(closeCb)) {}

// Null once the scene has been released or disposed, so callers fetch it anew each time and skip
// the guide without it.
Ref<CraneGame4Tutorial> CraneItemSelect4TutorialDialog::tutorial() const {
    auto game = as<CraneGame4Tutorial>(scene.lock());
    return game && !game->isDisposed() ? game : nullptr;
}

void CraneItemSelect4TutorialDialog::afterShowAnime(Sprite& shown) {
    // Not the item dialog's own, which enables the buttons: here the guide decides.
    CustomDialog::afterShowAnime(shown);  // NOLINT(bugprone-parent-virtual-call)
    const auto game = tutorial();
    if (!game) return;
    game->nextUseItemTutorial();
    if (game->needItemTutorial()) return;
    for (const auto& button : {btnClose, btnUse})
        if (button) button->setEnabled(true);
}

void CraneItemSelect4TutorialDialog::selectItem(Event& event) {
    CraneItemSelectDialog::selectItem(event);
    const auto game = tutorial();
    // Picks of other items still change the selection but leave the guide where it is.
    if (!game || !game->isItemTutorial() || getSelectedItemId() != CraneGame4Tutorial::TUTORIAL_ITEM_ID)
        return;
    game->nextUseItemTutorial();
    // With the list's tap listeners gone, the tutorial item stays the selected one until Use.
    if (itemList()) itemList()->removeEventListeners(Event::TRIGGERED);
    if (btnUse) btnUse->setEnabled(true);
}

void CraneItemSelect4TutorialDialog::procUse() {
    const bool withItem = getSelectedItemId() != 0;
    CraneItemSelectDialog::procUse();
    const auto game = tutorial();
    if (!game) return;
    game->nextUseItemTutorial();
    DataStorage::getLocalData().setFlag(LocalData::DONE_ITEM_TUTORIAL, true);
    DataStorage::saveLocalData();
    // The guide is over without an item on its way: nothing else gives the crane's keys back.
    if (!withItem) game->endItemTutorialWithoutUse();
}

}  // namespace zubrix
