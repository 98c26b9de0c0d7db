#pragma once

#include "platform/display/Sprite.h"

namespace zubrix {

class Image;
class LoginBonusPanel;
struct ItemParam;

// One day of a login bonus's calendar: the prize's icon, count and name, the day (or weekday) label, the
// got stamp and the glow that marks today's cell. A panel makes its cells once and refills them for later
// bonuses.
class LoginBonusPrizeObj : public Sprite {
public:
    static constexpr const char* LAYOUT = "LoginBonusPrizeObj";
    static constexpr double GOT_ALPHA = 0.5;

    // Builds its layout and then fills itself; each fill reports to the panel once.
    LoginBonusPrizeObj(LoginBonusPanel& panel, Ref<ItemParam> prize, int idx, bool isDay, bool got);

    // Fills the cell anew, stops its glow and reports to the panel at once; before the layout has
    // arrived it only remembers what to show.
    void setPrize(Ref<ItemParam> prize, int idx, bool isDay, bool got);
    // Stamps the cell, then lets it glow.
    void startEffectGet();

    const Ref<DisplayObject>& stamp() const { return imgGot; }
    const Ref<DisplayObject>& glow() const { return imgCurrent; }
    const Ref<DisplayObject>& dayLabel() const { return txtIdx; }

protected:
    void init() override;
    void onDispose() override;

private:
    void fill();

    LoginBonusPanel* panel;
    Ref<ItemParam> prize;
    int idx;
    bool isDay;
    bool got;
    bool built = false;
    Ref<DisplayObject> imgBG, icon, txtNum, txtName, txtIdx, imgGot, imgCurrent;
};

}  // namespace zubrix
