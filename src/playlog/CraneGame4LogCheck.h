#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crane/CraneGame2d.h"
#include "phys/CranePlayLogData.h"
#include "playlog/ReplayView.h"

namespace zubrix {

class ColorTextField;
class ReplayManager;

// The replay viewer: the crane game scene on a play log, whose objects stand where the log puts them and
// never move by themselves. A panel over the control deck steps through the log's actions and credits; the
// left and right keys scroll the field, and a key at the top opens the list of kept logs again.
//
// Nothing in the game leads here but a row of that list (ReplayListDialog).
class CraneGame4LogCheck : public CraneGame2d, public ReplayView {
public:
    static constexpr const char* PANEL_LAYOUT = "ReplayInfoPanel";
    static constexpr const char* LIST_BUTTON_LAYOUT = "ReplayListButton";
    static constexpr double SCROLL_STEP = 10;

    // Why the log cannot be replayed (no credits, a credit without actions, a machine or placement that the
    // setting file lacks); empty when it can.
    static std::string checkLog(const CranePlayLogData& log);
    // Reads the log file and switches to its replay; false, and nothing opens, for a file that cannot be
    // read or a log that cannot be replayed.
    static bool openFile(const std::string& path);

    // `log` must pass checkLog().
    explicit CraneGame4LogCheck(CranePlayLogData log);
    ~CraneGame4LogCheck() override;

    std::optional<std::vector<std::string>> getNoDeletePrizeTextureNames() const override;
    void registerBody(const Ref<physics::Body>& body) override;
    Ref<ItemParam> getObstaclePrizeData(std::int32_t modelId) const override;

    ReplayManager& manager() const { return *replayManager; }
    const CranePlayLogData& log() const { return log_; }

    // ReplayView
    void updateInfo(const std::string& text) override;
    void setPlayNum(int playNum) override;
    void setTime(std::int32_t totalMs, std::int32_t playStartMs) override;
    void setArmState(const std::optional<CraneArmState>& state) override;
    void setUsingItem(std::int32_t itemId = 0) override;
    void updateObjMoveSequenece(std::int32_t sequence = -1) override;
    void generateReplayBomb(std::int32_t modelId) override;

    // Seconds of a millisecond count in their shortest decimal form: 12345 is "12.345", 3000 is "3".
    static std::string secondsText(std::int64_t milliseconds);

protected:
    bool isReplayMode() const override { return true; }
    void cachePrizeImage(TaskQueue& queue) override;
    void setupPrizeListItem(TaskQueue& queue) override { (void)queue; }
    void setupReplayPanel(TaskQueue& queue) override;
    void start() override;
    std::vector<Ref<CraneObjPosData>> getInitObjPosData() const override;
    const std::vector<Ref<ServicePrize>>* getPrizeInfos(
        const std::vector<Ref<CraneObjPosData>>& records) override;
    void procLeftBtnDown() override;
    void procRightBtnDown() override;
    void onDispose() override;

private:
    void buildPanel(const LayoutResult& layout);
    Ref<ColorTextField> addField(double x, double y, const std::string& text);
    void setText(const Ref<ColorTextField>& field, const std::string& text);

    CranePlayLogData log_;
    std::unique_ptr<ReplayManager> replayManager;
    std::vector<Ref<ServicePrize>> prizeInfos;
    Ref<Sprite> panel;
    Ref<DisplayObject> listButton;
    Ref<ColorTextField> txtTotalTime;
    Ref<ColorTextField> txtTime;
    Ref<ColorTextField> txtInfo;
    Ref<ColorTextField> txtPlayNum;
    Ref<ColorTextField> txtArmState;
    Ref<ColorTextField> txtUsingItem;
    Ref<ColorTextField> txtPlayId;
    Ref<ColorTextField> txtSequence;
};

}  // namespace zubrix
