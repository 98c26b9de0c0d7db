// The ranking panel and the invitations, which no control of the list opens.
#include <string>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "net/HttpConnector.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/prizelist/ConfirmInviteCodeDialog.h"
#include "scene/prizelist/InputInviteCodeDialog.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RankingPanel.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

// Stands both for an invitation known to be closed before asking and for an answer that is neither
// a code text nor a number.
constexpr std::int32_t NOT_OPEN = -1;

}  // namespace

void PrizeListScene::showRanking() {
    if (processNow_) return;
    processNow_ = true;
    make<RankingPanel>(*this, unlockWhenClosed());
}

// A tutorial user types in a code, anyone else gets one to show. Both paths take the lock
// themselves, so it must not be taken here.
void PrizeListScene::procInvite() {
    if (UserDataWrapper::isTutorialUser()) return showInputInviteCodeDialog();
    confirmInviteCode();
}

void PrizeListScene::confirmInviteCode() {
    if (processNow_) return;
    processNow_ = true;
    auto& local = DataStorage::getLocalData();
    if (local.flag(LocalData::NEED_INVITE_SHOW_TICK)) {
        // Cleared before offInviteTick, because offMenuTick reads the same flag through
        // needMenuBtnTick and would keep the menu key's mark while it is set.
        local.setFlag(LocalData::NEED_INVITE_SHOW_TICK, false);
        DataStorage::saveLocalData();
        offInviteTick();
    }
    // A refusal ends in this dialog, whose answer releases the lock. Code 3 looks up
    // "invite.show.code.error.3", with the general error text as the fallback. NOT_OPEN also
    // clears the flag bit, so until it is set again the next try is refused without a request.
    const auto refuse = [this](std::int32_t code) {
        if (code == NOT_OPEN) offBitFlag(FLAG_CAN_INVITE);
        MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                            GameSetting::getUIText("invite.show.code.error." + std::to_string(code),
                                                   GameSetting::getUIText("invite.show.code.error")),
                            whileAlive([this](int) { processNow_ = false; }));
    };
    if (!(bitFlag_ & FLAG_CAN_INVITE)) return refuse(NOT_OPEN);
    HttpConnector::main().sendRequest(
        PacketUtil::create(VtvServletConstants::PACKET_GET_INVITE_CODE),
        whileAlive([this, refuse](const WireValue& answer) {
            // With a non-empty text the new dialog takes over the release of the lock. An empty
            // text falls through to refuse as NOT_OPEN.
            if (answer.is(WireValue::Kind::Text) && !answer.text().empty())
                return static_cast<void>(make<ConfirmInviteCodeDialog>(answer.text(), unlockWhenClosed()));
            refuse(answer.is(WireValue::Kind::Integer) ? answer.integer() : NOT_OPEN);
        }),
        whileAlive([this] { processNow_ = false; }));
}

void PrizeListScene::showInputInviteCodeDialog() {
    if (processNow_) return;
    processNow_ = true;
    auto& local = DataStorage::getLocalData();
    if (local.flag(LocalData::NEED_INVITE_INPUT_TICK)) {
        local.setFlag(LocalData::NEED_INVITE_INPUT_TICK, false);
        DataStorage::saveLocalData();
        offInviteTick();
    }
    if (!(bitFlag_ & FLAG_CAN_INVITE)) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("invite.input.error.already"),
                            whileAlive([this](int) { processNow_ = false; }));
        return;
    }
    make<InputInviteCodeDialog>(whileAlive([this] { procReload(false, true); }), unlockWhenClosed());
}

// The entry's own mark goes in any case, the menu key's just when no other reason for it is left.
void PrizeListScene::offInviteTick() {
    offMenuTick();
    if (const auto entry = as<DisplayObjectContainer>(menuPart("btnInvite")))
        if (const auto mark = DisplayUtil::find(*entry, "imgTick")) mark->setVisible(false);
}

}  // namespace zubrix
