#pragma once

#include <cstdint>
#include <vector>

#include "engine/CustomDialog.h"
#include "platform/core/Callback.h"

namespace zubrix {

class Check;
class DisplayObject;
class DisplayObjectContainer;
class ImageButton;
class Radio;
class ToggleGroup;
class TutorialFrame;
struct LayoutResult;
struct ServiceCategoryInfo;

// The settings of the prize list's menu: the tile size of the list (2, 3 or 4 tiles a row), kept on the
// device, and the push choices (information, new prizes, and the categories whose new prizes are
// announced), kept on the server.
//
// What the prize list can rely on:
// - Its close button sends changed push choices with packet 32 and then, when the tile size changed,
//   saves it and calls `reload` instead of closing; the rebuild of the list sweeps the dialog away.
//   Unchanged, it closes, sends nothing and saves nothing.
// - The back key discards every change; only the mark of the push help, once tapped, is kept.
// - While packet 32 is out the dialog cannot be closed, so its answer always finds the dialog whole.
// - Opening changes no bit: the controls are set from the bits and write the same bits back.
class OptionDialog : public CustomDialog {
public:
    using Categories = std::vector<Ref<ServiceCategoryInfo>>;

    static constexpr const char* LAYOUT = "OptionDialog";
    static constexpr const char* SIZE_LAYOUT = "OptionServiceObjNumListItem";
    static constexpr const char* PUSH_LAYOUT = "OptionPushListItem";
    static constexpr double BLOCK_GAP = 30;
    static constexpr int MIN_SERVICE_OBJ_NUM = 2;
    static constexpr int MAX_SERVICE_OBJ_NUM = 4;
    static constexpr std::int32_t PUSH_BIT_INFO = 1;
    static constexpr std::int32_t PUSH_BIT_NEW_PRIZE = 2;
    static constexpr std::int32_t CATEGORY_BIT_ALL = 1;

    // `categories` are the prize list's, which name the filters.
    OptionDialog(Categories categories, Callback reload, Callback closeCallback);

    // -1 selects the stored size, any other index that radio (0 large, 1 medium, 2 small).
    void updateServiceObjNumGroup(int index);
    int selectedIndex() const;
    std::int32_t getBitPush() const { return bitPush; }
    void setBitPush(std::int32_t bit, bool on);
    std::int32_t getBitPushServiceCategory() const { return bitPushServiceCategory; }
    void setBitPushServiceCategory(std::int32_t bit, bool on);
    bool isBusy() const { return processNow; }

    // A category filter of the push block: its check, its label and its bit.
    struct Filter {
        Ref<Check> check;
        Ref<DisplayObject> label;
        std::int32_t bit = 0;
        bool isAll = false;
    };
    const std::vector<Filter>& filters() const { return filters_; }

protected:
    void init() override;

private:
    void build();
    void setupSizeBlock(DisplayObjectContainer& block);
    void setupPushBlock(DisplayObjectContainer& block);
    void addFilter(DisplayObjectContainer& block, std::int32_t bit, const std::string& name, bool isAll,
                   double x, double& y);
    void onHelpPush();
    void changedCheckNewPrize();
    void changedFilterAll();
    void procCheck();
    void checkServiceObjNum();

    Categories categories;
    Callback reload;
    int orgServiceObjNum = 0;
    int shownIndex = 0;
    std::int32_t bitPush = 0;
    std::int32_t orgPushBit = 0;
    std::int32_t bitPushServiceCategory = 0;
    std::int32_t orgPushServiceCategoryBit = 0;
    Ref<ToggleGroup> groupServiceObjNum;
    Ref<DisplayObjectContainer> root;
    Ref<DisplayObjectContainer> sizeBlock;
    Ref<DisplayObjectContainer> pushBlock;
    Ref<Check> checkInfo;
    Ref<Check> checkNewPrize;
    Ref<TutorialFrame> helpFrame;
    std::vector<Filter> filters_;
    // Set while the controls are being set from the bits, whose changes then write nothing new.
    bool settingUp = false;
};

}  // namespace zubrix
