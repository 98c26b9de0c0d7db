// The continue panel's money check: the type that the coins held settle, and the texts of each type.
#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/def/TicketDef.h"
#include "util/StringUtil.h"

namespace zubrix {

// Fills the labels of both button rows, so the texts are right whichever row is shown.
void CraneContinuePanel::setLabels(const std::string& info, const std::string& yes, const std::string& no) {
    setText("txtInfo", info);
    setText("txtYes", yes);
    setText("txtYes2", yes);
    setText("txtNo", no);
    setText("txtNo2", no);
}

void CraneContinuePanel::setContinueTexts() {
    const auto scene = craneGame();
    const bool priceZero = scene && scene->getIsPriceZero();
    setLabels(GameSetting::getUIText(priceZero ? "game.continue.price.zero" : "game.continue"),
              GameSetting::getUIText("game.continue.yes"), GameSetting::getUIText("game.continue.no"));
}

void CraneContinuePanel::setPositionTexts() {
    const auto scene = craneGame();
    std::string info = GameSetting::getUIText("game.confirm.pos.fix");
    if (const int resets = scene ? scene->getRestPosResetNum() : 0; resets > 0)
        info += "\n" + StringUtil::replaceFirst(GameSetting::getUIText("game.rest.pos.fix"), "%1$d",
                                                std::to_string(resets));
    setLabels(info, GameSetting::getUIText("game.btn.pos.fix"),
              GameSetting::getUIText("game.btn.back.prizelist"));
}

void CraneContinuePanel::setChargeTexts(const std::string& info, const std::string& no) {
    setLabels(info, GameSetting::getUIText("charge.money"), no);
}

// Compares against price_, so a new choice must pass through setTicketId() first, as
// updateSelectTicket() does. May change type_.
void CraneContinuePanel::checkMoney(bool countTicket) {
    const auto scene = craneGame();
    if (!scene) return;
    const auto money = UserDataWrapper::getTotalMoney();
    setText("txtHasMoney", StringUtil::replaceFirst(GameSetting::getUIText("unit.has.zp"), "%1$d",
                                                    StringUtil::getNumStringCommas(money)));
    const auto ticket = scene->getSelectTicket();
    // A counted ticket whose discount is not above 0 waives the coins altogether. With 100 coins
    // and a price of 150, such a ticket is enough, while no ticket, or one with a discount above
    // 0, leaves the player short. Holding exactly the price is enough.
    const bool coinsNeeded = !countTicket || !ticket || ticket->discount > 0;
    const bool short_ = coinsNeeded && money < price_;
    switch (type_) {
        // These three settle into continue or not enough money, in either direction, so a charge
        // or another ticket can lift the shortfall again; the forced type does not outlast the
        // check.
        case TYPE_CONTINUE:
        case TYPE_NOTENOUGH_MONEY:
        case TYPE_FORCE_TICKET:
            if (short_) {
                type_ = TYPE_NOTENOUGH_MONEY;
                setChargeTexts(GameSetting::getUIText("game.continue.notenough.money") + "\n" +
                                   GameSetting::getUIText("game.continue.notenough.money2"),
                               GameSetting::getUIText("common.no"));
            } else {
                type_ = TYPE_CONTINUE;
                setContinueTexts();
            }
            break;
        case TYPE_WAIT_CHARGE:
            // The type stays at the charge wait even when the credit is covered; this flag and the
            // texts carry the difference.
            waitChargeCovered = !short_;
            if (short_)
                setChargeTexts(GameSetting::getUIText("game.continue.notenough.money"),
                               GameSetting::getUIText("common.no"));
            else
                setContinueTexts();
            break;
        // Keeps its type and texts whatever the coins held.
        case TYPE_ENOUGH_BY_CHARGE: setContinueTexts(); break;
        case TYPE_INIT:
        case TYPE_INIT_NOT_ENOUGH_MONEY:
        case TYPE_INIT_FORCE_TICKET:
            // With extendTimeBeforePlay set, a shortfall becomes the charge type, and the second
            // pass sets its texts. The two passes see the same money and price, so the recursion
            // ends after one step, here and in the way back from TYPE_INIT_CHARGE.
            if (short_ && extendTimeBeforePlay) {
                type_ = TYPE_INIT_CHARGE;
                checkMoney(countTicket);
                return;
            }
            type_ = short_ ? TYPE_INIT_NOT_ENOUGH_MONEY : TYPE_INIT;
            // Both first-credit types show the same question, so a shortfall here shows only in
            // type_, not in the labels.
            setPositionTexts();
            break;
        case TYPE_INIT_CHARGE:
            if (short_) {
                setChargeTexts(GameSetting::getUIText("game.not.enough.money.init"),
                               GameSetting::getUIText("game.btn.back.prizelist"));
            } else {
                type_ = TYPE_INIT;
                checkMoney(countTicket);
            }
            break;
        default: break;
    }
}

}  // namespace zubrix
