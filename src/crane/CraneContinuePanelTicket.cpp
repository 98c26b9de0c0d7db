// The continue panel's ticket choice: the automatic choice when the panel is re-typed, and the prices and
// texts that follow a choice.
#include <algorithm>
#include <vector>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "data/GameSetting.h"
#include "data/TicketInfo4AutoSelect.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketData4Client.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "util/StringUtil.h"

namespace zubrix {

bool CraneContinuePanel::isTicketUsable(const TicketDef& def) const {
    const auto scene = craneGame();
    if (!scene) return false;
    const auto game = scene->getCraneGameDef();
    return ZubrixUtil::checkUseTicket(def, scene->getPlayNum() + 1, game && game->noFreeTicket,
                                      scene->getCraneGameDefId());
}

bool CraneContinuePanel::checkTicketDefInUnUseSelect(const TicketDef&) {
    return true;
}

// Chooses the ticket of the coming credit; answers whether one is chosen. Forced, or with no choice made
// yet, it takes the best usable held ticket; a choice that is no longer held or usable is made again. A
// free-until-prize ticket that pays this play stays the choice, with its button disabled: the server no
// longer counts it as held, and any other ticket would be spent on a credit that is already free.
bool CraneContinuePanel::autoSelectTicket(bool forced) {
    checkTicketIdInAutoSelect();
    const auto scene = craneGame();
    if (!scene) return false;
    if (usingFreeTicketUntilGetPrize && ticketId_ > 0) {
        setButtonEnabled("btnTicket", false);
        updateSelectTicket(ticketId_);
        return true;
    }
    if (scene->getIsPriceZero()) {
        disableTicketButton();
        return false;
    }
    const auto& held = scene->getHasTicketMap();
    if (!forced && ticketId_ == 0) {
        const bool worthChoosing = std::any_of(held.begin(), held.end(), [&](const auto& entry) {
            if (!entry.second || entry.second->num <= 0) return false;
            const auto def = GameSetting::getTicketDef(entry.first);
            return def && checkTicketDefInUnUseSelect(*def) && isTicketUsable(*def);
        });
        if (!worthChoosing) {
            disableTicketButton();
            return false;
        }
        setButtonEnabled("btnTicket", true);
        updateSelectTicket(0);
        return false;
    }
    if (!forced && ticketId_ > 0) {
        const auto it = held.find(ticketId_);
        const auto def = GameSetting::getTicketDef(ticketId_);
        if (it != held.end() && it->second && it->second->num > 0 && def && isTicketUsable(*def)) {
            updateSelectTicket(ticketId_, it->second->num, def->name);
            return true;
        }
    }
    std::vector<TicketInfo4AutoSelect> candidates;
    for (const auto& [id, data] : held) {
        if (!data || data->num <= 0) continue;
        auto def = GameSetting::getTicketDef(id);
        if (def && isTicketUsable(*def)) candidates.emplace_back(std::move(def), data);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return ZubrixUtil::compareTicketInfo4AutoSelect(a, b) < 0;
    });
    if (candidates.empty()) {
        setTicketId(0);
        disableTicketButton();
        return false;
    }
    const auto& best = candidates.front();
    setTicketId(best.def().id);
    setButtonEnabled("btnTicket", true);
    updateSelectTicket(best.def().id, best.data().num, best.def().name);
    return true;
}

void CraneContinuePanel::setTicketId(std::int32_t ticketId, bool fromStart) {
    const auto scene = craneGame();
    if (!scene) return;
    ticketId_ = ticketId;
    const auto def = GameSetting::getTicketDef(ticketId);
    scene->setSelectTicket(def);
    price_ = scene->getPrice();
    const auto freePrice = scene->getPrice(true);
    scene->updatePriceText(ZubrixUtil::getPriceText(freePrice));
    const auto pattern = GameSetting::getUIText("unit.1play.zp2");
    if (def) {
        setText("txtPrice", StringUtil::replaceFirst(pattern, "%1$s",
                                                     ZubrixUtil::getDiscountPriceBeforeAfter(
                                                         scene->getServicePrice(), freePrice)));
        if (fromStart && def->type == TicketDef::TYPE_FREE_UNTIL_GET_PRIZE) procUseFreeTicketUntilGetPrize();
    } else {
        setText("txtPrice", StringUtil::replaceFirst(pattern, "%1$s", ZubrixUtil::getPriceText(freePrice)));
    }
}

void CraneContinuePanel::updateSelectTicket(std::int32_t ticketId, std::int32_t ticketNum,
                                            const std::optional<std::string>& ticketName) {
    setTicketId(ticketId);
    const auto def = ticketId > 0 ? GameSetting::getTicketDef(ticketId) : nullptr;
    std::string icon;
    if (ticketId > 0) {
        const auto name = ticketName ? *ticketName : def ? def->name : std::string();
        // The ticket that pays the rest of the play is not spent again: its count says nothing.
        setText("txtTicket",
                usingFreeTicketUntilGetPrize ? name : ZubrixUtil::getNameWithNum(name, ticketNum));
        icon = ZubrixUtil::getTicketIconName(def.get(), true);
    } else {
        const auto ticket = child("btnTicket");
        const bool enabled = ticket && std::get<bool>(ticket->property("enabled").value_or(false));
        setText("txtTicket", GameSetting::getUIText(enabled ? "game.ticket.nouse" : "game.ticket.nothing"));
        icon = ZubrixUtil::getTicketIconName(nullptr, true);
    }
    // Through the texture cache, which also loads the atlas that a resumed play has not seen yet; a later
    // choice's icon replaces an earlier one that arrives late.
    const int generation = ++iconGeneration;
    TextureCollector::loadTexture(icon, false, whileAlive([this, generation](Ref<Texture> texture) {
                                      const auto image = as<Image>(child("imgTicket"));
                                      if (image && texture && generation == iconGeneration)
                                          image->setTexture(std::move(texture));
                                  }));
    checkMoney(ticketId > 0);
}

void CraneContinuePanel::disableTicketButton() {
    setButtonEnabled("btnTicket", false);
    updateSelectTicket(0);
}

void CraneContinuePanel::procUseFreeTicketUntilGetPrize() {
    usingFreeTicketUntilGetPrize = true;
    setButtonEnabled("btnTicket", false);
}

}  // namespace zubrix
