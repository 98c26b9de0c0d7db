#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/UIBase.h"

namespace zubrix {

class CraneGame2d;
class DelayedCall;
class DisplayObject;
class DisplayObjectContainer;
class SpineModel;
class Texture;
struct LayoutResult;

// The won-prize presentation: each object that reached the goal pops out of the prize-get skeleton in turn,
// with its name on a plate when it has one. An entry closes by a tap (the scene's touch layer) or by itself
// after 10 s, 7.5 s for two entries and 5 s for three or more; after the last entry the skeleton plays
// out and the close function runs once.
//
// One object serves every result of the scene. A new presentation cancels the timer of the one before, so
// an old timer never closes a new entry.
class PrizeGetUI : public UIBase {
public:
    static constexpr const char* SPINE = "crane_game-prize_get_spine";
    static constexpr const char* IMAGE_SLOT = "images/success_item";
    static constexpr const char* ANIME_SHOW = "animationA";
    static constexpr const char* ANIME_LOOP = "animationB_loop";
    static constexpr const char* ANIME_CLOSE = "animationC";
    static constexpr const char* NAME_TWEEN = "showPrizeName";
    static constexpr const char* SOUND = "se_006";
    static constexpr double CLOSE_SECONDS_ONE = 10;
    static constexpr double CLOSE_SECONDS_TWO = 7.5;
    static constexpr double CLOSE_SECONDS_MANY = 5;

    // Over the built "PrizeGet" layout, whose root the scene adds to its control layer.
    PrizeGetUI(CraneGame2d& craneGame, const LayoutResult& layout);

    const Ref<DisplayObject>& sprite() const { return getDisplaySprite(); }

    // Entry i shows image i with name i; a missing or empty name shows no plate.
    void showGets(std::vector<Ref<Texture>> images, std::optional<std::vector<std::string>> names);
    // To the next entry, or the end after the last; nothing while no entry shows.
    void close(bool isAuto = false);
    bool isShow() const { return showNow; }
    void setCloseFunc(std::function<void()> func) { closeFunc = std::move(func); }
    // The seconds each entry of a presentation of `count` entries stays before it closes by itself.
    static double autoCloseSeconds(std::size_t count);

protected:
    void init() override;
    void onDispose() override;

private:
    void showEntry();
    bool canPlay(const char* animation) const;
    void showName();
    void cancelTimer();
    void setNameVisible(bool visible);

    CraneGame2d* craneGame;
    Ref<SpineModel> spineGet;
    Ref<DisplayObject> imgPrizeNameBack;
    Ref<DisplayObject> txtPrizeName;
    Ref<DisplayObject> imgJewel_1;
    Ref<DisplayObject> imgJewel_2;
    bool showNow = false;
    std::function<void()> closeFunc;
    std::size_t imageIdx = 0;
    std::vector<Ref<Texture>> images;
    std::optional<std::vector<std::string>> names;
    Ref<DelayedCall> delayCallId;
    // Counts the entries shown, so that the completion of an entry that was closed early does nothing.
    unsigned entrySerial = 0;
};

}  // namespace zubrix
