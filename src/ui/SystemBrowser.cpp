#include "ui/SystemBrowser.h"

#include "data/GameSetting.h"
#include "platform/runtime/Browser.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

void tellNoBrowser() {
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("browser.unavailable"));
}

}  // namespace

bool SystemBrowser::open(const std::string& url) {
    if (Browser::open(url, tellNoBrowser)) return true;
    tellNoBrowser();
    return false;
}

}  // namespace zubrix
