#pragma once

#include <cstdint>

namespace zubrix {

class CraneStartListener;
class Object;

// The start of a play of a prize service: one request to the server, whose answer either hands the play
// to the crane game (SceneRoutes::enterCraneGame) or tells the listener why not.
//
// What a caller can rely on:
// - Exactly one of these follows each call: the hand-over, or failStartCrane() (also when the request ends
//   without its answer, when the answer is malformed and when the crane game cannot load its machine).
// - Nothing reaches the listener once `owner` is disposed; the listener lives as long as its owner.
// - A category of -4 or above is remembered as the local data's category once the play is admitted, so
//   that the prize list opens on it afterwards.
class CraneStart {
public:
    static constexpr const char* START_SOUND = "start";
    static constexpr const char* REFUSED_SOUND = "btn_cancel2";
    // Categories below this one are not the prize list's tabs and are not remembered.
    static constexpr std::int32_t LOWEST_KEPT_CATEGORY = -4;

    CraneStart() = delete;

    // `orgPrice` is the price before any discount, for the discount message only.
    static void sendStartCrane(std::int32_t z2dServiceId, std::int32_t discountId, std::int32_t orgPrice,
                               std::int32_t cateId, const Object& owner, CraneStartListener& listener);
};

}  // namespace zubrix
