#pragma once

#include <cstdint>
#include <memory>

#include "crane/CraneGame2d.h"
#include "crane/CraneGameExitDialog.h"
#include "platform/core/Json.h"
#include "ui/CraneStartListener.h"

namespace zubrix {

class Event;
class List;
struct LayoutResult;

// The end-of-game dialog of the crane game: the end message, and the services that the play start
// recommended, as tiles. A tap on a tile starts a play on that service at once, ending the current play
// first where the server has not ended it.
//
// What the scene can rely on:
// - The play's own service is never offered.
// - One start at a time: taps, the buttons and the back key are ignored while a start is under way.
// - Once this dialog has ended the play, any close leads to the prize list; the play is never ended twice.
// - A tile whose end of the play is lost closes the dialog without a callback, so that the scene can leave
//   for the title.
// - A type or callback set before the layout arrived is shown once it has.
class RecommendServicePanel : public CraneGameExitDialog, public CraneStartListener {
public:
    static constexpr const char* LAYOUT = "RecommendServicePanel";
    static constexpr const char* ROW_LAYOUT = "ServiceListItem";
    static constexpr double TILE_SCALE = 0.75;
    // The scroll bar's thumb.

    RecommendServicePanel(CraneGame2d& scene, int type, CloseCallback closeCb);

    void setType(int type, CloseCallback closeCb) override;
    void sceneAnswerLost() override;
    // The offered services.
    const CraneGame2d::Services& services() const { return infos; }
    bool hasEndedPlay() const { return playEnded; }

    // CraneStartListener
    void failStartCrane() override;
    void updateSoldout(std::int32_t z2dServiceId) override;
    void discountFinish(std::int32_t discountId, std::int32_t discountNum) override;
    std::int32_t getRestConsumeMoney4DiscountStart(std::int32_t discountId) override;

protected:
    void init() override;
    void procCloseCallback() override;

private:
    void build(const LayoutResult& result);
    void applyType();
    void onServiceList(Event& event);
    void startService(std::int32_t serviceId, std::int32_t discountId, std::int32_t price);

    CraneGame2d::Services infos;
    std::shared_ptr<const Json> rowLayout;
    Ref<List> list;
    int requestedType;
    CloseCallback requestedCallback;
    bool playEnded = false;
    // A tile has asked the scene to end the play and waits for its answer.
    bool waitingForEnd = false;
};

}  // namespace zubrix
