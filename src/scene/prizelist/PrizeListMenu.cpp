// The prize list's top and bottom bars, its left menu and the pages that they open, the money and the marks.
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "data/compati/record/PresentInfo4Mission.h"
#include "data/compati/record/TicketDetail.h"
#include "data/compati/record/UserData.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TweenAnimator.h"
#include "net/HttpConnector.h"
#include "platform/controls/List.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/layout/LayoutResult.h"
#include "scene/prizelist/PrizeListHooks.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

constexpr const char* OPEN_SOUND = "se_002";
constexpr const char* CLOSE_SOUND = "btn_cancel2";
constexpr const char* TICK_TWEEN = "tick";
// On a tall stage the menu's close key sits this far above the stage's bottom.
constexpr double MENU_BOTTOM_MARGIN = 24;

// Accepts a null mark, so callers can pass the result of a lookup directly. The tween starts on
// showing; hiding changes the visibility alone.
void showMark(const Ref<DisplayObject>& mark, bool shown) {
    if (!mark) return;
    mark->setVisible(shown);
    if (shown) TweenAnimator::startItself(mark, TICK_TWEEN, true);
}

// A caller that holds processNow_ must pass an answer that releases it; one that has not locked
// yet can leave the answer out.
void message(const std::string& key, MessageDialog::Answer answer = {}) {
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText(key), std::move(answer));
}

}  // namespace

// A null button is skipped, so a layout may lack any of the keys without a check at the call. The
// handler is moved into the listener, which drops the event.
void PrizeListScene::onTriggered(const Ref<DisplayObject>& button, std::function<void()> handler) {
    if (button)
        button->addEventListener(Event::TRIGGERED, this,
                                 [handler = std::move(handler)](Event&) { handler(); });
}

// The release of the scene's lock, to hand to a dialog, a hook or a failed request. Whoever sets
// processNow_ must see that this or an equal step runs on each way out: while it stays set, the
// handlers that test it return at once and the list seems dead.
Callback PrizeListScene::unlockWhenClosed() {
    return whileAlive([this] { processNow_ = false; });
}

// --- The bars ---

void PrizeListScene::setupBars() {
    for (const auto* name : {"btnCharge", "btnChargeMini"})
        onTriggered(part(name), [this] { procCharge(false); });
    onTriggered(part("btnReload"), [this] { procReload(); });
    onTriggered(part("btnMenu"), [this] { openLeftMenu(); });
    onTriggered(part("btnInfo"), [this] { showInfoPage(); });
    onTriggered(part("btnCart"), [this] { showShippingPage(); });
    onTriggered(part("btnPractice"), [this] { startPractice(); });
    // Exactly one of the mission and practice keys shows.
    const bool missions = GameSetting::getOtherInt("mission.enable") > 0;
    // A setting of 0 or less hides this key and shows the practice key instead.
    if (const auto mission = part("btnMission")) {
        mission->setVisible(missions);
        onTriggered(mission, [this] { procMissionProgress(); });
    }
    if (const auto practice = part("btnPractice")) practice->setVisible(!missions);
    // The tutorial needs the mission key to point at, so the stored flag counts just while
    // missions are on.
    isMissionTutorial = missions && DataStorage::getLocalData().flag(LocalData::MISSION_TUTORIAL);
}

// --- The left menu ---

void PrizeListScene::setupLeftMenu(const LayoutResult& result) {
    leftMenuSprite = as<DisplayObjectContainer>(result.object);
    // A result that is no container leaves leftMenuSprite null; placing, opening and closing the
    // menu test for that and do nothing.
    if (!leftMenuSprite) return;
    leftMenuSprite->setName("leftMenu");
    struct Entry {
        const char* button;
        const char* text;
        std::string key;
    };
    const std::vector<Entry> entries = {
        {"btnInfo", "txtInfo", "menu.btn.info"},
        {"btnInquiry", "txtInquiry", "menu.btn.inquiry"},
        {"btnTicket", "txtTicket", "menu.btn.ticket"},
        {"btnItem", "txtItem", "menu.btn.item"},
        {"btnPractice", "txtPractice", "%menu.btn.practice"},
        {"btnChargeZC", "txtChargeZC", "%menu.btn.charge"},
        {"btnShipping", "txtShipping", "menu.btn.shipping"},
        {"btnCheckZC", "txtCheckZC", "menu.btn.checkzc"},
        {"btnProtcol", "txtProtcol", "menu.btn.protcol"},
        {"btnTakeover", "txtTakeover", "takeover.btn"},
        {"btnOption", "txtOption", "option.title"},
        {"btnInvite", "txtInvite",
         UserDataWrapper::isTutorialUser() ? "menu.btn.invite.input" : "menu.btn.invite.show"},
        {"btnTitle", "txtTitle", "common.totitle"},
        {"btnClose", "txtClose", "menu.btn.close"},
    };
    // Each label is searched inside its own button, not in the whole menu. A button or label that
    // the layout lacks is passed over, and the rest still get their texts.
    for (const auto& entry : entries) {
        const auto button = as<DisplayObjectContainer>(menuPart(entry.button));
        if (!button) continue;
        if (const auto text = DisplayUtil::find(*button, entry.text))
            text->setProperty("text", GameSetting::getUIText(entry.key));
    }
    if (const auto heading = menuPart("txtNickname"))
        heading->setProperty("text", GameSetting::getUIText("login.name"));
    onTriggered(menuPart("btnInfo"), [this] { showInfoPage(); });
    onTriggered(menuPart("btnInquiry"), [this] { showInquiryPage(); });
    onTriggered(menuPart("btnTicket"), [this] { showTicket(); });
    onTriggered(menuPart("btnItem"), [this] { showItem(); });
    onTriggered(menuPart("btnPractice"), [this] { startPractice(); });
    onTriggered(menuPart("btnChargeZC"), [this] { procCharge(true); });
    onTriggered(menuPart("btnShipping"), [this] { showShippingPage(); });
    onTriggered(menuPart("btnCheckZC"), [this] { showCheckZC(); });
    onTriggered(menuPart("btnProtcol"), [this] { showProtcol(); });
    onTriggered(menuPart("btnTakeover"), [this] { procTakeover(); });
    onTriggered(menuPart("btnOption"), [this] { showOptionDialog(); });
    onTriggered(menuPart("btnInvite"), [this] { procInvite(); });
    onTriggered(menuPart("btnClose"), [this] { closeLeftMenu(); });
    // The area beside the drawer closes the menu like the close key does. A touch during a slide
    // has no effect, since closeLeftMenu returns while processNow_ is set.
    onTriggered(menuPart("btn4Touch"), [this] { closeLeftMenu(); });
    // The invitation and the way back to the title stay out of reach.
    for (const auto* hidden : {"btnInvite", "btnTitle"})
        if (const auto button = menuPart(hidden)) button->setVisible(false);
    fitLeftMenu();
}

// On a stage taller than the design the menu reaches from its top to its bottom.
void PrizeListScene::fitLeftMenu() {
    // Half of the extra height, cut to a whole number: a stage of 1000 over a design of 900 gives
    // 50, so the veil starts at -50 and is 1000 high. Less than 2 points of extra height gives 0
    // and leaves the layout as it is.
    const int s = static_cast<int>((Engine::stageHeight() - Engine::sceneHeight()) / 2);
    if (s <= 0) return;
    if (const auto veil = menuPart("btn4Touch")) {
        veil->setY(-s);
        veil->setHeight(Engine::stageHeight());
    }
    // Moved relative to its place in the layout, so this must run once per layout; a second call
    // would shift the drawer again.
    if (const auto drawer = menuPart("sprite")) drawer->setY(drawer->y() - s);
    // The drawer reaches the stage's bottom, where its close key sits.
    for (const auto* name : {"bg", "quadEdge"})
        if (const auto back = menuPart(name)) back->setHeight(Engine::stageHeight());
    if (const auto close = menuPart("btnClose"))
        close->setY(Engine::stageHeight() - MENU_BOTTOM_MARGIN - close->height());
}

// Out of view, its right edge at the grid's left edge.
void PrizeListScene::placeLeftMenu() {
    if (!leftMenuSprite || !listService) return;
    const auto drawer = menuPart("sprite");
    // The drawer's own width sets the distance, with the whole menu's as the fallback. Opening and
    // closing work it out the same way, so that all three agree on the hidden place: with the list
    // at x 0 and a drawer 400 wide, that is -400.
    const double width = drawer ? drawer->width() : leftMenuSprite->width();
    leftMenuSprite->setX(listService->x() - width);
    leftMenuSprite->setVisible(false);
}

// Two flags guard the slide. leftMenuOpen is set at the start here but cleared at the end of
// closeLeftMenu, so it covers the menu for as long as any of it can be seen; processNow_ covers
// just the movement and is free again while the menu stands open, which lets its entries work.
void PrizeListScene::openLeftMenu() {
    if (processNow_ || leftMenuOpen || !leftMenuSprite || !listService) return;
    leftMenuOpen = true;
    processNow_ = true;
    SoundManager::playEffect(OPEN_SOUND);
    const auto drawer = menuPart("sprite");
    const double width = drawer ? drawer->width() : leftMenuSprite->width();
    leftMenuSprite->setVisible(true);
    // The start is set anew rather than taken from placeLeftMenu, so the slide begins at the
    // list's present edge even if the list has moved since.
    leftMenuSprite->setX(listService->x() - width);
    const nlohmann::json slide = {{"time", MENU_SLIDE_SECONDS},
                                  {"properties", {{"x", listService->x()}, {"transition", "easeIn"}}}};
    // The lock is released by the end of the slide, not by this method.
    TweenAnimator::startPrimevally(refOf(this), leftMenuSprite, slide,
                                   whileAlive([this](DisplayObject&) { processNow_ = false; }));
}

// Refused while a page or request started from the menu still holds the lock, so the menu stays in
// place behind it.
void PrizeListScene::closeLeftMenu() {
    if (processNow_ || !leftMenuOpen || !leftMenuSprite || !listService) return;
    processNow_ = true;
    SoundManager::playEffect(CLOSE_SOUND);
    const auto drawer = menuPart("sprite");
    const double width = drawer ? drawer->width() : leftMenuSprite->width();
    const nlohmann::json slide = {
        {"time", MENU_SLIDE_SECONDS},
        {"properties", {{"x", listService->x() - width}, {"transition", "easeIn"}}}};
    TweenAnimator::startPrimevally(refOf(this), leftMenuSprite, slide, whileAlive([this](DisplayObject&) {
                                       leftMenuOpen = false;
                                       // Hidden after the slide has ended; hiding it sooner would
                                       // cut the movement short.
                                       leftMenuSprite->setVisible(false);
                                       processNow_ = false;
                                   }));
}

// --- The pages ---

void PrizeListScene::showInfoPage() {
    // The lock is tested but not taken: the call gets no callback, so nothing here could release
    // it afterwards. The inquiry and terms pages follow the same rule.
    if (!processNow_) HttpConnector::main().showInfoPage();
}

void PrizeListScene::showInquiryPage() {
    if (!processNow_) HttpConnector::main().showInquiryPage();
}

void PrizeListScene::showProtcol() {
    if (!processNow_) HttpConnector::main().showTOSPage();
}

// The order page opens in the system's browser; the merged-user check at the return to the app unlocks.
// Should the app never leave the foreground (no browser, or one that opens beside the app), the list takes
// input again after a while.
void PrizeListScene::showShippingPage() {
    if (processNow_) return;
    processNow_ = true;
    // The flag and both listeners are in place before the page opens, so that a loss of focus
    // during the opening is already noticed.
    waitingForBrowser = true;
    Engine::setCheckMergeUserListener(std::static_pointer_cast<CheckMergeUserListener>(refOf(this)));
    Engine::setFocusLostListener(std::static_pointer_cast<FocusLostListener>(refOf(this)));
    HttpConnector::main().showOrderPage();
    // Runs in any case, but endBrowserWait does nothing once focusLost has cleared the flag.
    Engine::juggler().delayCall(*this, BROWSER_WAIT_SECONDS, [this] { endBrowserWait(); });
}

// Turns the delayed endBrowserWait into a no-op. processNow_ stays set on purpose: the player is
// away, and input must wait for the check at the return.
void PrizeListScene::focusLost() {
    // The return to the foreground ends the wait, through the merged-user check.
    waitingForBrowser = false;
}

void PrizeListScene::endBrowserWait() {
    // Reads and clears the flag in one step, so a second call returns here and cannot release a
    // lock that another action has taken since.
    if (!std::exchange(waitingForBrowser, false)) return;
    // With the wait given up, the listeners go before the lock does, so a later change of focus is
    // not taken for the end of this one.
    Engine::setCheckMergeUserListener({});
    Engine::setFocusLostListener({});
    processNow_ = false;
}

void PrizeListScene::showTicket() {
    if (processNow_) return;
    processNow_ = true;
    HttpConnector::main().sendRequest(
        PacketUtil::create(Constants::PACKET_TICKET_LIST), whileAlive([this](const WireValue& answer) {
            // Tickets count as present when the answer is a non-empty list whose first element
            // reads as a TicketDetail. Any other answer, such as a number or an empty list, leads
            // to the "none" message.
            const bool tickets = answer.is(WireValue::Kind::List) && answer.size() > 0 &&
                                 answer.element(0).recordAs<TicketDetail>();
            auto& hooks = PrizeListHooks::get();
            // The hook takes over the lock and releases it through its closed callback. The two
            // branches below have no such dialog and must release it themselves.
            if (tickets && hooks.showTicketDialog) return hooks.showTicketDialog(answer, unlockWhenClosed());
            if (!tickets) {
                // Brings the held count in line with the server's answer, so that it does not go
                // on promising tickets.
                if (const auto& user = UserDataWrapper::data()) user->ticketNum = 0;
                return message("ticket.none", whileAlive([this](int) { processNow_ = false; }));
            }
            trace("[PrizeListScene] no ticket list to open");
            processNow_ = false;
        }),
        unlockWhenClosed());
}

void PrizeListScene::showItem() {
    if (processNow_) return;
    const auto& user = UserDataWrapper::data();
    // Missing user data is treated like an empty bag. These early returns come before the lock is
    // taken, so they have nothing to release; a new check belongs above that line too.
    if (!user || user->craneItemMap.empty()) return message("item.none");
    auto& hooks = PrizeListHooks::get();
    if (!hooks.showItemDialog) return trace("[PrizeListScene] no item list to open");
    processNow_ = true;
    hooks.showItemDialog(unlockWhenClosed());
}

void PrizeListScene::showCheckZC() {
    if (processNow_) return;
    auto& hooks = PrizeListHooks::get();
    // The hook is tested before the lock is set, because an empty one would never call the
    // release.
    if (!hooks.showCheckZC) return trace("[PrizeListScene] no coin balance to open");
    processNow_ = true;
    hooks.showCheckZC(unlockWhenClosed());
}

void PrizeListScene::startPractice() {
    if (processNow_) return;
    // Locked before the question, so no other key can start something while it is open.
    processNow_ = true;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, GameSetting::getUIText("play.practice.play"),
                        whileAlive([this](int answer) {
                            const auto& practice = PrizeListHooks::get().startPractice;
                            // A no and an empty hook end alike, with the lock released. After a
                            // yes the lock stays set, since the practice game takes over from
                            // here.
                            if (answer != MessageDialog::ANSWER_YES || !practice) {
                                processNow_ = false;
                                return;
                            }
                            // Saved before the hook runs, since startPractice takes no callback
                            // through which the list could do it later.
                            saveCategoryId();
                            practice();
                        }));
}

void PrizeListScene::procTakeover() {
    if (processNow_) return;
    auto& hooks = PrizeListHooks::get();
    if (!hooks.showTakeover) return trace("[PrizeListScene] no takeover to open");
    processNow_ = true;
    // The two callbacks have separate tasks: success leads back to the title, while closing just
    // gives the list its input back.
    hooks.showTakeover(whileAlive([this] { returnTitle(true); }), unlockWhenClosed());
}

void PrizeListScene::showOptionDialog() {
    if (processNow_) return;
    auto& hooks = PrizeListHooks::get();
    if (!hooks.showOptions) return trace("[PrizeListScene] no options to open");
    processNow_ = true;
    // The reload callback is separate from the closing one, so options closed without a new tile
    // count cost no rebuild.
    hooks.showOptions(whileAlive([this] { procReload(true, true); }), whileAlive([this] {
                          processNow_ = false;
                          offMenuTick();
                          // Read at closing time, not when the dialog opens, so a flag set while
                          // the options were open counts. offMenuTick reads the same flag for the
                          // menu key; this part does it for the entry itself.
                          if (DataStorage::getLocalData().flag(LocalData::SHOWN_PUSH_OPTION)) {
                              if (const auto tick = as<DisplayObjectContainer>(menuPart("btnOption")))
                                  if (const auto mark = DisplayUtil::find(*tick, "imgTick"))
                                      mark->setVisible(false);
                          }
                      }));
}

// Works while the scene is locked; the mission key shows only when missions are on.
void PrizeListScene::procMissionProgress() {
    // No lock is taken, so no failure callback is needed to release one: a failed request leaves
    // the list as it was.
    HttpConnector::main().sendRequest(
        PacketUtil::create(Constants::PACKET_MISSION_PROGRESS), whileAlive([this](const WireValue& answer) {
            std::vector<Ref<PresentInfo4Mission>> prizes;
            // The answer is a pair: element 0 holds the list of prizes, element 1 the progress. If
            // element 0 is no list, there are no prizes and the missions open directly.
            if (answer.is(WireValue::Kind::List) && answer.element(0).is(WireValue::Kind::List))
                prizes = answer.element(0).recordsOf<PresentInfo4Mission>();
            const WireValue progress = answer.is(WireValue::Kind::List) ? answer.element(1) : WireValue();
            auto& hooks = PrizeListHooks::get();
            // Without a hook for the prizes the mark and the flag bit stay on, since the player
            // has not seen the prizes yet.
            if (prizes.empty() || !hooks.showMissionPrizes) return showMissionProgress(progress);
            if (const auto mark = part("imgPrize")) mark->setVisible(false);
            // The bit is cleared along with the mark; otherwise the next setMarks would show the
            // mark again.
            offBitFlag(FLAG_MISSION_PRIZE);
            // The progress is captured by value because the answer belongs to the request's
            // callback, while this one runs later, when the prize dialog closes. The money is
            // refreshed first, as the prizes may have changed it.
            hooks.showMissionPrizes(prizes, whileAlive([this, progress] {
                                        updateMoney();
                                        showMissionProgress(progress);
                                    }));
        }));
}

void PrizeListScene::showMissionProgress(const WireValue& progress) {
    // Asking for the missions ends their tutorial, also when no hook is there to show them. The
    // flag goes first, then the frame.
    isMissionTutorial = false;
    setTutorialFrame4Mission(false);
    if (const auto& missions = PrizeListHooks::get().showMissions)
        missions(progress);
    else
        trace("[PrizeListScene] no missions to open");
}

// --- Money ---

void PrizeListScene::procCharge(bool, bool ignore) {
    // A caller that already holds the lock passes ignore to get through. The lock itself is not
    // taken here, so there is none to release when the shop closes.
    if (processNow_ && !ignore) return;
    Engine::showChargeItem(whileAlive([this](const WireValue& campaigns) {
                               std::vector<Ref<ChargeCampaignResult>> results;
                               // An answer that is no list gives no campaigns, and elements that
                               // do not read as a result are left out. The money is refreshed
                               // either way.
                               if (campaigns.is(WireValue::Kind::List))
                                   for (const auto& element : campaigns.list())
                                       if (const auto result = element.recordAs<ChargeCampaignResult>())
                                           results.push_back(result);
                               updateMoney(std::move(results));
                           }),
                           {});
}

void PrizeListScene::updateUserInfo() {
    if (const auto name = menuPart("txtName")) name->setProperty("text", UserDataWrapper::getNickName());
    updateMoney();
}

void PrizeListScene::updateMoney(std::vector<Ref<ChargeCampaignResult>> ccResults) {
    // The total is written before any campaign message opens, so the new balance already shows
    // behind the first one.
    if (const auto money = part("txtMoney"))
        money->setProperty("text", ZubrixUtil::getPriceText(UserDataWrapper::getTotalMoney()));
    if (!ccResults.empty()) procChargeCampaignResult(std::move(ccResults));
}

// One campaign message after the other.
void PrizeListScene::procChargeCampaignResult(std::vector<Ref<ChargeCampaignResult>> ccResults) {
    // Ends the chain. With three results the first call shows one and keeps two, the answer calls
    // again with two, then with one, and the call after the last message arrives here with none.
    if (ccResults.empty()) return;
    // A copy, not a reference: the erase below destroys the front element of the list.
    const auto first = ccResults.front();
    ccResults.erase(ccResults.begin());
    MessageDialog::show(
        MessageDialog::TYPE_MESSAGE,
        ZubrixUtil::getChargeCampaignMessage(first ? first->campaignId : 0, false),
        whileAlive([this, rest = std::move(ccResults)](int) { procChargeCampaignResult(rest); }));
}

void PrizeListScene::updateNoShippingNum(std::int32_t num) {
    noShippingNum_ = num;
    // Zero and below hide both the number and its badge. The text is still written, so a hidden
    // counter holds no old number.
    const bool shown = num > 0;
    if (const auto cart = part("txtCart")) {
        cart->setProperty("text", std::to_string(num));
        cart->setVisible(shown);
    }
    if (const auto badge = part("imgCartBadge")) badge->setVisible(shown);
}

// --- Marks ---

bool PrizeListScene::needMenuBtnTick() const {
    // The menu key's mark stands for its entries: it is needed while the push option has not been
    // shown, or while invitations are open and the player's own invite flag is set. An invite flag
    // alone, without FLAG_CAN_INVITE, does not count.
    const auto& local = DataStorage::getLocalData();
    const auto invite = UserDataWrapper::isTutorialUser() ? LocalData::NEED_INVITE_INPUT_TICK
                                                          : LocalData::NEED_INVITE_SHOW_TICK;
    return !local.flag(LocalData::SHOWN_PUSH_OPTION) || ((bitFlag_ & FLAG_CAN_INVITE) && local.flag(invite));
}

// Derives each mark afresh from the flag bits and the stored flags, switching it on or off, so it
// can be called again after either has changed.
void PrizeListScene::setMarks() {
    const auto& local = DataStorage::getLocalData();
    showMark(part("imgPrize"), (bitFlag_ & FLAG_MISSION_PRIZE) != 0);
    const auto invite = UserDataWrapper::isTutorialUser() ? LocalData::NEED_INVITE_INPUT_TICK
                                                          : LocalData::NEED_INVITE_SHOW_TICK;
    if (const auto entry = as<DisplayObjectContainer>(menuPart("btnInvite")))
        showMark(DisplayUtil::find(*entry, "imgTick"), (bitFlag_ & FLAG_CAN_INVITE) && local.flag(invite));
    if (const auto entry = as<DisplayObjectContainer>(menuPart("btnOption")))
        showMark(DisplayUtil::find(*entry, "imgTick"), !local.flag(LocalData::SHOWN_PUSH_OPTION));
    if (const auto entry = as<DisplayObjectContainer>(part("btnMenu")))
        showMark(DisplayUtil::find(*entry, "imgTick"), needMenuBtnTick());
}

// Can take the mark away but never brings it back; setMarks does that. Call it after the flag in
// question is cleared, since needMenuBtnTick reads the stored state: with the invite flag gone but
// the push option not yet shown, the mark stays.
void PrizeListScene::offMenuTick() {
    if (needMenuBtnTick()) return;
    if (const auto entry = as<DisplayObjectContainer>(part("btnMenu")))
        if (const auto mark = DisplayUtil::find(*entry, "imgTick")) mark->setVisible(false);
}

}  // namespace zubrix
