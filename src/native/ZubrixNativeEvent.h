/*
 * Names the statuses that ZubrixNativeExtension passes to its callbacks, as plain text codes with
 * an accompanying text. The first three letters choose the callback there, so
 * "iad_bannerLoadFailed" goes to the banner callback, and a new code needs one of the prefixes
 * "iap", "iad" or "ndb" to be heard.
 */
#pragma once

#include <string>

namespace zubrix {

// A status of the product's own extension: its code names what happened, `error` carries the text that came
// with it.
struct ZubrixNativeEvent {
    static constexpr const char* IAPEVENT_FAILED = "iap_purchaseFailed";
    static constexpr const char* IAPEVENT_SUCCEEDED = "iap_purchaseSucceeded";
    static constexpr const char* IAPEVENT_RESTORED = "iap_purchaseRestored";
    static constexpr const char* IAPEVENT_PRICELIST_SUCCEEDED = "iap_priceList";
    static constexpr const char* IAPEVENT_PRICELIST_FAILED = "iap_priceListFailed";
    static constexpr const char* IADEVENT_BANNERACTIONSHOULDBEGIN_NOTLEAVE =
        "iad_bannerActionShouldBegin_notLeave";
    static constexpr const char* IADEVENT_BANNERACTIONSHOULDBEGIN_WILLLEAVE =
        "iad_bannerActionShouldBegin_willLeave";
    static constexpr const char* IADEVENT_BANNERACTIONDIDFINISH = "iad_bannerActionDidFinish";
    static constexpr const char* IADEVENT_BANNERLOADFAILED = "iad_bannerLoadFailed";
    static constexpr const char* NDBEVENT_BUTTONCLICKED = "ndb_buttonClicked";
    static constexpr const char* NDBEVENT_DIALOGCANCELEDBYSYSTEM = "ndb_dialogCanceledBySystem";

    std::string type;
    // Filled from the status text whatever the code is, so a non-empty value alone does not mean
    // failure.
    std::string error;
};

}  // namespace zubrix
