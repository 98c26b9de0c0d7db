#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class ChargeDialogInterface;
class CheckMergeUserListener;
class DisplayObject;
class WireValue;
struct FirstChargeDataInApp;

// What the engine needs of the layers above it, installed by start-up. Each hook may be left empty; the
// comment says what the engine then does.
struct EngineHooks {
    using PrizeNames = std::optional<std::vector<std::string>>;
    using ChargeSuccess = std::function<void(const WireValue& campaignResults)>;

    // Posts an error report to the server; nothing is awaited. Empty: reports are only traced.
    std::function<void(const std::string& log)> sendTraceLog;
    // Sends the merged-user check and tells the listener of its answer. Empty: the listener is dropped.
    std::function<void(Ref<CheckMergeUserListener> listener)> checkMergeUser;
    // Drops the cache's references to the prize textures that the new scene does not keep, and empties the
    // list of recently used prize images.
    std::function<void(const PrizeNames& keep)> releasePrizeTextures;
    // Loads every texture that a layout names before it is built. Empty: the layout is built at once.
    std::function<void(std::shared_ptr<const Json> layout, Callback loaded)> preloadLayout;
    // Whether the logged-in user is a tester, who sees the memory read-out. Empty: nobody is.
    std::function<bool()> isTestUser;
    // Shows a message, then returns to the title. Empty: the message is only traced.
    std::function<void(const std::string& message)> failToTitle;
    // The look of the loading pop-up; it may implement ILoadingPopUp. Empty: an invisible modal blocker.
    std::function<Ref<DisplayObject>()> makeLoadingPopUp;
    // The balloon help for a control at global `y` of that height. Empty: no balloon is shown.
    std::function<Ref<DisplayObject>(const std::string& message, double y, double objectHeight)> makeBalloon;
    // Opens coin purchase for this platform.
    std::function<Ref<ChargeDialogInterface>(ChargeSuccess success,
                                             const std::vector<FirstChargeDataInApp>& infos)>
        showChargeItem;
};

}  // namespace zubrix
