// The crane game scene's end-of-game dialogs: one at a time, re-typed by a later end.
#include "crane/CraneGame2d.h"
#include "crane/RecommendServicePanel.h"

namespace zubrix {

void CraneGame2d::confirmGameEnd(int type, std::function<void(int)> closeCb) {
    if (exitDialog && !exitDialog->isDisposed() && !exitDialog->isClosing())
        return exitDialog->setType(type, std::move(closeCb));
    exitDialog = make<RecommendServicePanel>(*this, type, std::move(closeCb));
}

void CraneGame2d::setGameVisible(bool visible) {
    if (uiSprite) uiSprite->setVisible(visible);
    if (gameSprite) gameSprite->setVisible(visible);
}

void CraneGame2d::clearExitDialog() {
    exitDialog = nullptr;
}

}  // namespace zubrix
