/*
 * Wraps one native context: typed methods become named calls with an argument list, and the
 * variant that comes back is read as the type the method promises. Statuses travel the other way,
 * from the context's listener through onStatus to one of three callbacks. A null context is
 * allowed and gives each call its empty or refused result. dispose() ends both directions, and the
 * destructor runs it too.
 */
#include "native/ZubrixNativeExtension.h"

#include <utility>

#include "native/NativeContext.h"
#include "platform/runtime/Device.h"

namespace zubrix {

namespace {

// A result holding another alternative gives T{}: false for a bool, "" for a string.
template <class T> T resultAs(const NativeContext::Result& result) {
    const auto* value = std::get_if<T>(&result);
    return value ? *value : T{};
}

}  // namespace

ZubrixNativeExtension::ZubrixNativeExtension(std::shared_ptr<NativeContext> nativeContext)
    : context(std::move(nativeContext)) {
    if (!context) return;
    // The context may outlive this object by a status that is already on its way.
    context->setStatusListener(
        [this, alive = std::weak_ptr<bool>(alive)](const std::string& code, const std::string& text) {
            // Two conditions are needed: the lock fails once the object is destroyed, and the flag
            // is false once dispose() has run on an object that still exists.
            if (const auto held = alive.lock(); held && *held) onStatus(code, text);
        });
}

ZubrixNativeExtension::~ZubrixNativeExtension() {
    dispose();
}

void ZubrixNativeExtension::onStatus(const std::string& code, const std::string& text) {
    const auto kind = code.substr(0, 3);
    // The last branch is a temporary, so the whole expression yields a copy that the reference
    // keeps alive. A handler can therefore replace or clear its own callback without destroying
    // the function that is running.
    const auto& callback = kind == "iad"   ? iadCallback
                           : kind == "iap" ? iapCallback
                           : kind == "ndb" ? ndbCallback
                                           : Callback{};
    if (callback) callback(ZubrixNativeEvent{code, text});
}

std::string ZubrixNativeExtension::getUIID() {
    return context ? resultAs<std::string>(context->call("getUIID", {})) : std::string();
}

bool ZubrixNativeExtension::showNativeDialog(const std::string& title, const std::string& message,
                                             const std::string& button1,
                                             const std::optional<std::string>& button2,
                                             const std::optional<std::string>& button3) {
    if (!context) return false;
    std::vector<NativeContext::Argument> arguments{title, message, button1};
    // A third button only with a second one, as the native side counts them.
    if (button2) {
        // With button2 absent and button3 given, only the title, the message and button1 are sent;
        // with both, five arguments go out.
        arguments.emplace_back(*button2);
        if (button3) arguments.emplace_back(*button3);
    }
    return resultAs<bool>(context->call("showNativeDialog", arguments));
}

bool ZubrixNativeExtension::isIAPEnabled() {
    return context && resultAs<bool>(context->call("isIAPEnabled", {}));
}

bool ZubrixNativeExtension::beginAppPurchase(const std::string& productId) {
    return context && resultAs<bool>(context->call("beginAppPurchase", {productId}));
}

void ZubrixNativeExtension::finishAppPurchase() {
    if (context) context->call("finishAppPurchase", {});
}

int ZubrixNativeExtension::requestPriceList(const std::vector<std::string>& productIds) {
    constexpr int NOT_SENT = -1;
    if (!context) return NOT_SENT;
    const auto result = context->call("getPriceList", {productIds});
    // Not read through resultAs, because its empty int would be 0, which means the request went
    // out. Anything but an int counts as not sent.
    const auto* code = std::get_if<int>(&result);
    return code ? *code : NOT_SENT;
}

void ZubrixNativeExtension::finishPriceList() {
    if (context) context->call("finishPriceList", {});
}

std::string ZubrixNativeExtension::getAppPurchaseReceipt() {
    return context ? resultAs<std::string>(context->call("getAppPurchaseReceipt", {})) : std::string();
}

void ZubrixNativeExtension::createAdBanner(int position) {
    if (context) context->call("createAdBanner", {position});
}

void ZubrixNativeExtension::showAdBanner() {
    if (context) context->call("showAdBanner", {});
}

void ZubrixNativeExtension::hideAdBanner() {
    if (context) context->call("hideAdBanner", {});
}

void ZubrixNativeExtension::removeAdBanner() {
    if (context) context->call("removeAdBanner", {});
}

std::string ZubrixNativeExtension::getMacAddress() {
    return context ? resultAs<std::string>(context->call("getMacAddress", {})) : std::string();
}

// Reads the device facts and not the context, so it works without an instance; the match is
// case-sensitive.
bool ZubrixNativeExtension::isAndroidOS() {
    return Device::facts().manufacturer.find("Android") != std::string::npos;
}

void ZubrixNativeExtension::dispose() {
    *alive = false;
    // Dropping the callbacks also releases whatever they captured.
    iapCallback = iadCallback = ndbCallback = nullptr;
    // Taking the context out of the member makes a second call, such as the destructor's after an
    // explicit dispose(), do nothing here. The listener goes first, so a status raised while the
    // context shuts down finds none.
    if (const auto held = std::exchange(context, nullptr)) {
        held->setStatusListener({});
        held->dispose();
    }
}

}  // namespace zubrix
