#include "ui/SystemBrowser.h"

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "platform/runtime/Browser.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

void tellNoBrowser() {
    // Over a dialog that stands on a blur, the box leaves that blur alone: taking it down with the box
    // would leave the dialog over a sharp screen.
    const bool blurred = Engine::isSceneBlurred();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("browser.unavailable"), {},
                        std::nullopt, std::nullopt, std::nullopt, !blurred, !blurred);
}

}  // namespace

bool SystemBrowser::open(const std::string& url) {
    if (Browser::open(url, tellNoBrowser)) return true;
    tellNoBrowser();
    return false;
}

}  // namespace zubrix
