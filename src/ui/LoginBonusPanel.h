#pragma once

#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;
class LoginBonusPrizeObj;
class Sprite;
class SpineModel;
struct LayoutResult;
struct PresentInfo4LoginBonus;

// The login bonuses of a login, one after another over the current scene: each bonus's whole prize table
// as a calendar with today's prize stamped and glowing, its title, a line naming today's prize, its
// background and its character. A tap anywhere goes on to the next bonus; after the last the panel fades
// out, leaves the scene and calls back.
//
// What a caller can rely on:
// - The panel is no dialog: it sits on top of the current scene, with no blur and no back key, and a
//   scene switch takes it away, and then it calls nothing.
// - It works on the given list, taking each bonus off its front as it shows it; a bonus whose definition,
//   prize table or prize is missing is dropped unseen.
// - Taps count only from 1.5 s after each bonus has faded in.
// - With needSend the panel reports its close to the server (the presents' packet) and stores the coins,
//   tickets and items of the answer before it goes. A request that ends without its answer lets the
//   player tap again, which asks again.
// - closeCB runs once, after the panel has left the scene.
class LoginBonusPanel : public Object {
public:
    using Bonuses = std::vector<Ref<PresentInfo4LoginBonus>>;

    static constexpr const char* LAYOUT = "LoginBonusPanel";
    static constexpr const char* BG_ATLAS = "loginBonus0@";
    static constexpr double OBJ_W = 115;
    static constexpr double OBJ_H = 209;
    static constexpr int OBJ_HORIZON_MAX = 4;
    static constexpr double LIST_X = 12;
    static constexpr double LIST_Y = 44;
    static constexpr double LIST_W = 606;
    static constexpr double LIST_H = 462;
    static constexpr double TAP_DELAY_SECONDS = 1.5;

    // `lbInfos` should not be empty.
    LoginBonusPanel(Ref<Bonuses> lbInfos, bool needSend, Callback closeCB);

    const Ref<Sprite>& getSprite() const { return sprite; }
    // Fades the panel in and then marks today's prize.
    void show();
    // One awaited set-up (a cell's fill, the character's load) has ended; the last one shows the bonus.
    void setuppedObj();

    // Where a cell of the calendar stands, for cell `index` of `count`.
    struct CellPlace {
        int row = 0;
        int column = 0;
        double x = 0;
        double y = 0;
    };
    static CellPlace placeOf(int index, int count);

    // What is shown now, for those who look at the panel.
    const std::vector<Ref<LoginBonusPrizeObj>>& cells() const { return objs; }
    const Ref<LoginBonusPrizeObj>& currentCell() const { return currentObj; }
    bool isTapAccepted() const { return !processNow; }
    const std::string& background() const { return bgName; }
    const Ref<SpineModel>& character() const { return spineChara; }

protected:
    void init() override;
    void onDispose() override;

private:
    void build(const LayoutResult& result);
    void nextBonus();
    void onTap();
    void sendAndClose();
    void close();
    void showBackground(const std::string& name);
    void showCharacter(const std::string& name);
    void layoutCells(const std::vector<Ref<struct ItemParam>>& prizes, int loopType, int prizeIdx);

    Ref<Bonuses> lbInfos;
    bool needSend;
    Callback closeCB;

    Ref<Sprite> sprite;
    Ref<DisplayObject> imgBG, txtBonusName, txtMsg, btnClose;
    Ref<DisplayObjectContainer> spritePrizeList, spriteNext;
    Ref<SpineModel> spineChara;

    std::vector<Ref<LoginBonusPrizeObj>> objs;
    Ref<LoginBonusPrizeObj> currentObj;
    Ref<LoginBonusPrizeObj> nextObj;
    int objSetupWaitNum = 0;
    bool processNow = false;
    bool closing = false;
    std::string bgName;
    std::string spineName;
    std::string spineAnimeName;
};

}  // namespace zubrix
