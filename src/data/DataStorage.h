#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"

namespace zubrix {

class LocalData;

// The little state that the client keeps on the device, in three stores: the device identifier that the
// server issued ("z2d_uiid"), the host that last answered an entrance login ("z2d_lasthost") and the local
// data ("z2d_storage"). Each write completes within the call that asks for it, and a store writes all its
// properties or none, so a kill at any moment leaves the old local data or the new one.
//
// An identifier that could not be written stays in memory, is said once through the hook that start-up
// installs, and is written again before every later write of a store until it is kept. A store whose file
// is damaged is set aside under a dated name and starts empty; the identifier is read back out of a damaged
// identifier store when one identifier alone can be found in it.
//
// The device identifier is the account's only credential: nothing here traces it.
class DataStorage {
public:
    static constexpr const char* UIID_STORE = "z2d_uiid";
    static constexpr const char* LAST_HOST_STORE = "z2d_lasthost";
    static constexpr const char* LOCAL_DATA_STORE = "z2d_storage";

    // Asks the server for a new device identifier, trying up to `retryMax` times, and answers it. Start-up
    // installs the connector's request here.
    using UiidRequest = std::function<void(int retryMax, std::function<void(std::string uiid)> done)>;

    // Start-up passes the client's option; it proves that stored local data belongs to this identifier.
    static void setOwnershipConstant(std::uint32_t constant);
    static void setUiidRequest(UiidRequest request);
    // Called after an account takeover, for what depends on the old account (the cached push token).
    static void setTakeoverHook(Callback hook);
    // Tells the player that an identifier could not be written, once until one is kept, and calls `answered`
    // when the player has read it.
    using UiidNotKeptHook = std::function<void(Callback answered)>;
    static void setUiidNotKeptHook(UiidNotKeptHook hook);

    // Reads the last host and the device identifier. Raises StorageError when the identifier's store cannot
    // be opened. Once an identifier is known, calls back at once and opens nothing.
    static void init(const Callback& done);

    // What the boot found damaged and set aside, as the paths of the files kept aside.
    struct SetAside {
        std::vector<std::string> files;
        // The identifier's own store was among them and nothing of it could be read: this is a new player.
        bool uiidLost = false;
    };
    static const SetAside& setAside();

    static const std::optional<std::string>& getUiid();
    static bool isValidUiid(const std::optional<std::string>& uiid);
    static bool isValidUiid() { return isValidUiid(getUiid()); }
    // Forgets the identifier, asks the server for one, stores it and calls back; when it cannot be stored,
    // once the player has been told.
    static void generateAndSetUiid(Callback done, int retryMax);
    // Stores the identifier of the account taken over and starts its local data afresh. False, with the
    // identifier and the local data left as they were, when the identifier cannot be written.
    static bool changeUiidByTakeover(const std::string& uiid);
    // Stores an identifier chosen on the title and starts its local data afresh.
    static void changeUiidByTitle(const std::string& uiid);
    // Forgets the identifier in memory only.
    static void clearUiid();
    // The text filled with zeros, or cut, to an identifier's length; a new one resets the local data.
    static void setUiidForDebug(std::string_view text);
    // Whether the identifier in memory is the one on disk; writes it again when it is not. `then` runs at
    // once, or once the player has read that it could not be written.
    static bool keepUiid(const Callback& then = {});

    static const std::optional<std::string>& getLastConnectedServletHost();
    // Writes only a change. The value in memory follows even when the store cannot be written.
    static void setLastConnectedServletHost(const std::optional<std::string>& host);

    // Makes the stored local data current, or fresh data when none is stored or its store cannot be
    // opened. Raises IoError when the stored data does not decode or belongs to another identifier.
    static void loadLocalData();
    // Stores the current local data and answers whether it was written. On failure the data in memory and
    // the stored copy are both left as they were, so a queued receipt is never lost.
    static bool saveLocalData(const std::function<void(bool)>& done = {});
    // Erases the stored copy; the data in memory is unchanged.
    static void resetLocalData();
    static LocalData& getLocalData();
    static void finishPracticeTutorial();

    // The RS string hash over UTF-16 units, with the products rounded as doubles.
    static std::uint32_t RSHash(std::string_view text);
    // The ownership value of the local data for the current identifier.
    static std::uint32_t getHashId();

private:
    static bool saveUiid(const std::string& uiid, const Callback& then = {});
};

}  // namespace zubrix
