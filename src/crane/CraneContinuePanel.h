#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/layout/LayoutParams.h"

namespace zubrix {

class CraneGame2d;
class DisplayObject;
class DisplayObjectContainer;
class Image;
class UseTicketSelectDialog;
struct LayoutResult;
struct TicketDef;

// The panel of the crane game screen that asks for each credit of a play: the first credit (keep the
// prizes where they stand, or ask for new places), every further one (continue or stop), and the coin
// shortfall and charge wait between them. It shows the ticket that the coming credit will use, the price,
// the money held, the seconds left to answer, the credits left until the ultra power and the price-zero
// mark, and calls the scene's operations for each button. It is a part of the scene's "CraneGameUI"
// layout ("spriteContinue"), which the scene shows, re-types and hides.
//
// What the scene can rely on:
// - setType() normalises the type by the money held: the types on screen are 0, 1, 2, 3, 10, 11 and 12.
// - Yes, No, Reset and the ticket button each act once until the scene re-types the panel, or until their
//   confirmation is declined; a tap while one is in progress is ignored.
// - Nothing of the panel (its delayed calls, tweens, message boxes, the ticket picker) reaches a scene
//   that has been disposed, nor the panel's parts once that scene has gone.
class CraneContinuePanel : public Object {
public:
    static constexpr int TYPE_CONTINUE = 0;
    static constexpr int TYPE_NOTENOUGH_MONEY = 1;
    static constexpr int TYPE_WAIT_CHARGE = 2;
    static constexpr int TYPE_ENOUGH_BY_CHARGE = 3;
    static constexpr int TYPE_FORCE_TICKET = 4;
    static constexpr int TYPE_INIT = 10;
    static constexpr int TYPE_INIT_NOT_ENOUGH_MONEY = 11;
    static constexpr int TYPE_INIT_CHARGE = 12;
    static constexpr int TYPE_INIT_FORCE_TICKET = 13;

    // Button widths of the two- and three-button rows, and the margin beside a row.
    static constexpr double BTN_2_W = 240;
    static constexpr double BTN_3_W = 160;
    static constexpr double OUT_SIDE = 30;
    // The buttons wake this long after the entrance, on the game clock.
    static constexpr double BUTTON_DELAY_SECONDS = 0.75;
    // The countdown stands this far above the information.
    static constexpr double COUNTDOWN_OFFSET_Y = 130;
    // From this many seconds down the answer time ticks.
    static constexpr int TICK_FROM_SEC = 10;
    static constexpr const char* TICK_SOUND = "se_007";
    static constexpr const char* YES_SOUND = "se_002";
    static constexpr const char* NO_SOUND = "btn_cancel2";
    // The layout's entrance and exit tweens of the panel.
    static constexpr const char* START_TWEEN = "start";
    static constexpr const char* END_TWEEN = "end";
    static constexpr const char* TICKET_DISABLE_TEXTURE = "uiAtlas0@btn_item_disable";

    // `sprite` is "spriteContinue" of the scene's built "CraneGameUI" layout, `layout` that build.
    CraneContinuePanel(CraneGame2d& scene, const LayoutResult& layout, Ref<DisplayObjectContainer> sprite);

    void isPriceZeroVisible(bool visible);
    void setTouchable(bool touchable);
    bool visible() const;
    void setVisible(bool visible);
    int type() const { return type_; }
    std::int32_t price() const { return price_; }
    std::int32_t ticketId() const { return ticketId_; }
    bool isProcessing() const { return processNow; }

    // Re-types the panel; the money check may turn it into a neighbouring type.
    virtual void setType(int type);
    // The entrance, unless the panel is visible already; the exit.
    void show();
    void close();
    // Each frame outside the credit: the seconds left to answer, and the text that shows them.
    void updateRestTime(int restSec, const std::string& restSecText);
    // Makes a ticket, or none (0), the choice; the ticket picker calls it on confirmation.
    void updateSelectTicket(std::int32_t ticketId, std::int32_t ticketNum = 0,
                            const std::optional<std::string>& ticketName = std::nullopt);
    void disableTicketButton();
    void setTicketButtonDisableTexture();
    // Records the choice and updates the prices; fromStart marks the play's own ticket at its start.
    void setTicketId(std::int32_t ticketId, bool fromStart = false);
    // A free-until-prize ticket pays this play: the choice is locked.
    void procUseFreeTicketUntilGetPrize();
    // The ultra-power countdown: the built "CraneCountdownPanel", then its update after every credit.
    void setCountdownSprite(Ref<DisplayObjectContainer> countdown);
    void updateCountdown();
    void setEnableBtnTicket(bool enabled);

    // The open ticket picker, or null.
    const Ref<UseTicketSelectDialog>& ticketSelectDialog() const { return ticketSelectDialog_; }

protected:
    void init() override;
    void onDispose() override;

    // The tutorial's variant overrides these four.
    virtual void checkTicketIdInAutoSelect() {}
    virtual bool checkTicketDefInUnUseSelect(const TicketDef& def);
    virtual void procPosFix();
    virtual void setBtnDelayCall(bool ticketEnable);
    // The ticket picker that the ticket button opens; the tutorial's variant gives its own.
    virtual Ref<UseTicketSelectDialog> makeTicketSelectDialog(CraneGame2d& scene,
                                                              std::function<void()> closed);
    void procShowSelectTicketDialog();
    // What a tap on the ticket button does in place of opening the picker; null gives it back its own.
    void setTicketButtonHandler(std::function<void()> handler);

    // The scene while it is alive; null once it has gone.
    Ref<CraneGame2d> craneGame() const;
    void setButtonEnabled(const char* name, bool enabled);

    std::int32_t ticketId_ = -1;
    bool processNow = false;

private:
    void placeRows();
    void wireButtons();
    void showRow(bool threeButtons);
    // The first credit's question, which may offer Reset.
    bool asksPositionFix() const;
    bool autoSelectTicket(bool forced);
    void checkMoney(bool countTicket);
    void setContinueTexts();
    void setPositionTexts();
    void setChargeTexts(const std::string& info, const std::string& no);
    void setLabels(const std::string& info, const std::string& yes, const std::string& no);
    void procYes();
    void procNo();
    void procReset();
    void confirmFreeTicket(Callback goOn);
    bool isTicketUsable(const TicketDef& def) const;
    Ref<DisplayObject> child(const char* name) const;
    bool hasTween(const char* name) const;
    void setText(const char* name, const std::string& text);

    Weak<CraneGame2d> craneGame_;
    Weak<DisplayObject> layoutRoot;
    LayoutParams layoutParams;
    Ref<DisplayObjectContainer> sprite;
    int type_ = TYPE_CONTINUE;
    std::int32_t price_ = 0;
    bool extendTimeBeforePlay = false;
    bool usingFreeTicketUntilGetPrize = false;
    // In the charge wait after a credit: the coins, or the chosen ticket, already cover the next credit, so
    // Yes continues instead of opening the charge screens.
    bool waitChargeCovered = false;
    int beforeRestSec = 0;
    // The exit runs; an entrance meanwhile cancels its end.
    bool leaving = false;
    Ref<UseTicketSelectDialog> ticketSelectDialog_;
    std::optional<ListenerId> ticketListener;
    Ref<DisplayObjectContainer> spriteCountdown;
    Ref<DisplayObjectContainer> spriteUltraCountdown;
    Ref<DisplayObjectContainer> spriteUltraNow;
    Ref<DisplayObject> quad4Num;
    std::vector<Ref<Image>> imgNums;
    // Bumped by every change of choice, so that an icon that arrives late for an older one is dropped.
    int iconGeneration = 0;
    // Bumped by every countdown update, so that digits that arrive late for an older one are dropped.
    int countdownGeneration = 0;
};

}  // namespace zubrix
