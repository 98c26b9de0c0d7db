#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zubrix {

struct CraneArmState;

// What the replay's stepping shows on its screen: the texts of the panel and the bombs of the log.
class ReplayView {
public:
    virtual ~ReplayView() = default;

    // The action's name.
    virtual void updateInfo(const std::string& text) = 0;
    // The credit, counted from 1.
    virtual void setPlayNum(int playNum) = 0;
    // Milliseconds on the log's clock: of the action, and of the start of its credit.
    virtual void setTime(std::int32_t totalMs, std::int32_t playStartMs) = 0;
    // None: no arm values known yet.
    virtual void setArmState(const std::optional<CraneArmState>& state) = 0;
    // 0: no item in use.
    virtual void setUsingItem(std::int32_t itemId = 0) = 0;
    // 0 or less hides the upload's number.
    virtual void updateObjMoveSequenece(std::int32_t sequence = -1) = 0;
    // A bomb of that model id that never goes off; it replaces the bomb before it.
    virtual void generateReplayBomb(std::int32_t modelId) = 0;
};

}  // namespace zubrix
