/*
 * Works through the notices by calling one function again and again with shorter input: each stage
 * shows one thing and hands its dialog a continuation that re-enters with what is left. Messages
 * go first, then bonuses, then presents, and once the lists are used up a login still makes its
 * two requests before the caller's callback runs. The lists are shared by reference, so what is
 * removed or appended here is seen by their other holders as well.
 */
#include "scene/title/LoginNotices.h"

#include <algorithm>
#include <utility>

#include "data/AdminMessageDefWrapper.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/AdminMessageDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/record/MessageInfo.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "net/HttpConnector.h"
#include "platform/core/Services.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

template <class List> bool isEmpty(const Ref<List>& list) {
    return !list || list->empty();
}

// Keeps a null wire value apart from an empty list: null gives no list at all, an empty one gives
// a list that presents can later be added to.
template <class Record> Ref<std::vector<Ref<Record>>> recordsIn(const WireValue& list) {
    if (list.isNull()) return nullptr;
    return std::make_shared<std::vector<Ref<Record>>>(list.recordsOf<Record>());
}

// A bonus counts as simple only when the installed definition says so. Without a definition, or
// with an id it does not know, the bonus stays in its list and goes to the panel.
bool isSimpleBonus(const PresentInfo4LoginBonus& bonus) {
    const auto& def = GameSetting::def();
    if (!def) return false;
    const auto found = def->loginBonusMap.find(bonus.loginBonusId);
    return found != def->loginBonusMap.end() && found->second && found->second->simple;
}

}  // namespace

LoginNotices::Dialogs& LoginNotices::dialogs() {
    return service<Dialogs>();
}

Ref<LoginNotices::Messages> LoginNotices::messagesOf(const WireValue& list) {
    return recordsIn<MessageInfo>(list);
}
// Built from the range instead of through recordsIn, because each element has to be wrapped in a
// std::any that holds a Ref<PresentInfo>.
Ref<LoginNotices::Presents> LoginNotices::presentsOf(const WireValue& list) {
    if (list.isNull()) return nullptr;
    const auto records = list.recordsOf<PresentInfo>();
    return std::make_shared<Presents>(records.begin(), records.end());
}
Ref<LoginNotices::Bonuses> LoginNotices::bonusesOf(const WireValue& list) {
    return recordsIn<PresentInfo4LoginBonus>(list);
}

void LoginNotices::show(Ref<Messages> messages, Ref<Presents> presents, Ref<Bonuses> bonuses, bool isLogin,
                        Callback callback) {
    if (!isEmpty(messages)) {
        const auto first = messages->front();
        // Removed before the dialog opens, since the continuation passes on this same list and
        // would otherwise show the same message again without end.
        messages->erase(messages->begin());
        procAdminMessage(first, [=] { show(messages, presents, bonuses, isLogin, callback); });
        return;
    }
    // Takes the list as a parameter because the loop below may create one after this lambda is
    // made; a captured copy would still be null.
    const auto presentsOnly = [=](Ref<Presents> given) {
        return [=] { show(nullptr, given, nullptr, isLogin, callback); };
    };
    if (!isEmpty(bonuses)) {
        bool moved = false;
        // Runs from the back so that erasing does not shift the indices still to be visited. With
        // bonuses A, B, C of which A and C are simple, C and then A are appended to the presents
        // and B alone is left for the panel.
        for (auto at = bonuses->size(); at-- > 0;) {
            if (!(*bonuses)[at] || !isSimpleBonus(*(*bonuses)[at])) continue;
            if (!presents) presents = std::make_shared<Presents>();
            // Listed as it is, so that its row can name its bonus.
            presents->emplace_back((*bonuses)[at]);
            bonuses->erase(bonuses->begin() + static_cast<std::ptrdiff_t>(at));
            moved = true;
        }
        if (moved && bonuses->empty()) return presentsOnly(presents)();
        // Without presents to follow, the panel reports the bonuses itself.
        const bool send = isEmpty(presents);
        if (const auto& panel = dialogs().showLoginBonus) return panel(bonuses, send, presentsOnly(presents));
        return presentsOnly(presents)();
    }
    if (!isEmpty(presents)) {
        // Passes null for the presents, so the re-entry cannot show the same list twice and falls
        // through to the last stage.
        const auto done = [=] { show(nullptr, nullptr, nullptr, isLogin, callback); };
        if (const auto& dialog = dialogs().showPresents) return dialog(presents, done);
        return done();
    }
    if (isLogin) {
        HttpConnector::main().loginWebPage([callback] { procAppsFlyer(callback); });
        return;
    }
    call(callback);
}

void LoginNotices::procAdminMessage(const Ref<MessageInfo>& message, Callback next) {
    if (!message) return next();
    // Id 0 is looked up as 1. The change is written into the shared record, so later readers of
    // the message see 1 too.
    if (message->messageId == 0) message->messageId = 1;
    const auto def = GameSetting::getAdminMessageDef(message->messageId);
    if (!def) return next();
    if (def->type() == AdminMessageDef::TYPE_SIMPLE) {
        MessageDialog::show(
            MessageDialog::TYPE_MESSAGE, message->message, [next](int) { next(); }, std::nullopt,
            def->getButtonText(0));
        return;
    }
    if (def->type() == AdminMessageDef::TYPE_WITH_WEB_VIEW) {
        // Copied out here so that the answer handler carries the address itself and does not need
        // the definition.
        const auto url = def->getUrl();
        MessageDialog::show(
            MessageDialog::TYPE_MESSAGE_YESNO, message->message,
            [next, url](int answer) {
                const auto& view = dialogs().showWebView;
                // A message that names no page, or no view to show it in, only goes on.
                if (answer == MessageDialog::ANSWER_YES && url && view) return view(*url, next);
                next();
            },
            std::nullopt, def->getButtonText(0), def->getButtonText(1));
        return;
    }
    next();
}

// Goes straight on when there is no id or the stored one is the same, so an id is reported again
// only after it changes or when its report was not confirmed.
void LoginNotices::procAppsFlyer(Callback next) {
    const auto id = dialogs().attributionId ? dialogs().attributionId() : std::string();
    if (id.empty() || id == DataStorage::getLocalData().getAppsFlyerUid()) return call(next);
    HttpConnector::main().sendRequest(
        PacketUtil::createWithObject(VtvServletConstants::PACKET_APPSFLYER_UID, WireValue(id)),
        [id, next](const WireValue& answer) {
            // Anything but a list stores nothing, so that the next login reports the id again.
            if (answer.is(WireValue::Kind::List)) {
                DataStorage::getLocalData().setAppsFlyerUid(id);
                DataStorage::saveLocalData();
            }
            call(next);
        },
        // Refused, lost or unreadable: the road of the login ends at the title, where the connector's own
        // dialogs lead as well, and nothing is stored, so the next login reports the id again.
        [] { HttpConnector::main().goTitleByConnectError(); });
}

}  // namespace zubrix
