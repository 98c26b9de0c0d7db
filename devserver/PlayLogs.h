#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {
struct CraneObjPosDataSimple;
struct CranePlayStartInfo;
}  // namespace zubrix

namespace zubrix::devserver {

class State;

// The log of each play that the server runs, from its first credit to its last, as the client's replay
// viewer reads it: big-endian fields without tags, in the form of `VERSION`. The play rules tell it what
// happens; it keeps every action as it comes, in the state, so a log survives restarts and a running play
// has one too.
//
// Times are milliseconds of the server's clock since the first credit began. Lists that the form counts in
// a byte keep their first 127 elements, and a credit keeps its first 32767 actions: a log is always one
// that the form can hold.
class PlayLogs {
public:
    static constexpr std::int16_t VERSION = 3;
    // The action types of the form.
    static constexpr std::int8_t START = 1;
    static constexpr std::int8_t RESUME = 2;
    static constexpr std::int8_t CRANE_DOWN = 4;
    static constexpr std::int8_t CREDIT_END = 5;
    static constexpr std::int8_t CONTINUE = 6;
    static constexpr std::int8_t USE_ITEM = 8;
    static constexpr std::int8_t USE_ITEM_END = 9;
    static constexpr std::int8_t FIRST_CRANE_ARM = 10;
    static constexpr std::int8_t GET_OBJ = 11;
    static constexpr std::int8_t OBJ_MOVE2 = 12;

    explicit PlayLogs(State& state) : state(state) {}

    // A credit has started, with the arm values of `info`: the first opens the log on the field as it
    // stands, the others continue it.
    void creditStarted(const CranePlayStartInfo& info, std::int64_t nowMs);
    // An action without payload (start, resume, descent, credit end, item end).
    void add(const CranePlayStartInfo& info, std::int8_t type, std::int64_t nowMs);
    // A numbered position upload.
    void moved(const CranePlayStartInfo& info, std::int32_t sequence,
               const std::vector<Ref<CraneObjPosDataSimple>>& poses, std::int64_t nowMs);
    // An item's use: arm power logs the arm values that `info` holds now, a bomb its model id.
    void itemUsed(const CranePlayStartInfo& info, std::int32_t itemId, std::int8_t effect,
                  std::int8_t bombModelId, std::int64_t nowMs);
    // The model ids that reached the goal; nothing when there are none.
    void got(const CranePlayStartInfo& info, const std::vector<std::int32_t>& modelIds, std::int64_t nowMs);

    // The whole log of a play; empty when it has none.
    Bytes replay(std::int64_t playId);

private:
    void record(const CranePlayStartInfo& info, Bytes body);

    State& state;
};

}  // namespace zubrix::devserver
