#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "native/StoreBilling.h"

namespace zubrix {

// What the local stand-ins of the device's services answer, for editions whose services a desktop cannot
// reach. Tests change it; the app runs on its defaults: a push token, a store that knows no prices, and
// purchases that succeed.
struct LocalScript {
    enum class Answer { Give, Refuse, Silence };

    static LocalScript& get();

    Answer push = Answer::Give;
    std::string pushToken = "local-push-token";
    // Whether the screen is kept on, as the last call set it.
    bool keepScreen = false;
    int pushRequests = 0;

    bool storeSupported = true;
    Answer priceList = Answer::Give;
    std::map<std::string, StoreBilling::ItemDetail> prices;
    Answer purchase = Answer::Give;
    // What the store holds bought and not yet consumed: purchase data by product.
    std::multimap<std::string, std::string> inventory;
    std::vector<std::string> consumed;
    int purchases = 0;

    std::string attributionUid = "local-attribution-0001";
};

}  // namespace zubrix
