/*
 * Holds the device identifier, the last host and the local data in one shared State and writes
 * them through to their stores. init comes first, because the local data is read and written with
 * a hash of the identifier. A new identifier goes through saveUiid into memory and through
 * keepUiid to the disk, while a takeover writes the disk first. Whatever replaces the account sets
 * the identifier before it resets the local data, so that the fresh data is bound to the new one.
 */
#include "data/DataStorage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include <fmt/core.h>

#include "data/LocalData.h"
#include "data/StorageError.h"
#include "data/compati/EncodeError.h"
#include "data/compati/VtvServletConstants.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/core/Utf.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Store.h"

namespace zubrix {
namespace {

constexpr const char* UIID_PROPERTY = "uiid";
constexpr const char* LAST_HOST_PROPERTY = "lastConnectedServletHost";
constexpr const char* LOCAL_DATA_PROPERTY = "localData";
// The identifier that the server never issues.
const std::string NULL_UIID(VtvServletConstants::UIID_LENGTH, '0');
// Used until start-up sets the client's own.
constexpr std::uint32_t DEFAULT_OWNERSHIP_CONSTANT = 0x5A32D7E1;

struct State {
    std::optional<std::string> uiid;
    std::optional<std::string> lastHost;
    LocalData localData;
    std::uint32_t ownershipConstant = DEFAULT_OWNERSHIP_CONSTANT;
    DataStorage::UiidRequest uiidRequest;
    Callback takeoverHook;
    DataStorage::UiidNotKeptHook uiidNotKeptHook;
    // The identifier in memory has not reached the disk yet.
    bool uiidUnsaved = false;
    // The player has been told, and is not told again until an identifier is kept.
    bool uiidNotKeptSaid = false;
    DataStorage::SetAside setAside;
};

State& state() {
    return service<State>();
}

std::string cannotBind(const char* name) {
    return fmt::format("[DataStorage] can't bind SharedObject!! {}", name);
}

std::optional<std::string> property(const Store& store, const char* key) {
    const auto found = store.data().find(key);
    if (found == store.data().end()) return std::nullopt;
    return found->second;
}

// Accepts '!' to '~'. A byte from 0x80 up fails whether char is signed (it is negative) or
// unsigned (it is above 0x7F).
bool isPrintable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// A store keeps a row as its key's bytes followed at once by its value's, so the identifier can still be
// found in a file whose structure is damaged. Only a single candidate counts: two could be an old one.
std::optional<std::string> salvageUiid(const std::string& path) {
    Bytes bytes;
    try {
        bytes = Files::read(path);
    } catch (const IoError&) {
        return std::nullopt;
    }
    const std::string_view text = asText(bytes);
    const std::string_view key = UIID_PROPERTY;
    // A set, so the same identifier found in several places still counts as a single candidate.
    std::set<std::string, std::less<>> found;
    for (auto at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        // A key near the end of the file gives a shorter value, which isValidUiid refuses by its
        // length.
        const std::string value(text.substr(at + key.size(), VtvServletConstants::UIID_LENGTH));
        if (isPrintable(value) && DataStorage::isValidUiid(value)) found.insert(value);
    }
    if (found.size() != 1) return std::nullopt;
    return *found.begin();
}

// Opens a store; a damaged one is set aside and an empty one opened in its place. Throws IoError when it
// cannot be opened, or its damaged file cannot be moved.
Store openStore(const char* name) {
    try {
        return Store(name);
    } catch (const StoreDamaged& damage) {
        trace(damage.what());
        // init compares the length of this list before and after opening the identifier's store to
        // learn whether that store was replaced.
        auto& setAside = state().setAside;
        setAside.files.push_back(Store::setAside(name));
        trace(fmt::format("[DataStorage] the damaged store {} is kept as {}", name, setAside.files.back()));
        return Store(name);
    }
}

// Sets or removes one property and writes the store; false when it cannot be opened or written.
bool writeProperty(const char* name, const char* key, const std::optional<std::string>& value) {
    // A damaged store does not make the write fail: openStore replaces it, and the property goes
    // into the empty one.
    try {
        Store store = openStore(name);
        if (value)
            store.data()[key] = *value;
        else
            store.data().erase(key);
        store.flush();
        return true;
    } catch (const IoError& error) {
        trace(error.what());
        return false;
    }
}

// Call this only once the new identifier is in memory. saveLocalData marks the data with
// getHashId, and data marked for the old identifier would be refused at the next load.
void resetAndSaveLocalData() {
    state().localData.reset();
    DataStorage::saveLocalData();
}

}  // namespace

void DataStorage::setOwnershipConstant(std::uint32_t constant) {
    state().ownershipConstant = constant;
}

void DataStorage::setUiidRequest(UiidRequest request) {
    state().uiidRequest = std::move(request);
}

void DataStorage::setTakeoverHook(Callback hook) {
    state().takeoverHook = std::move(hook);
}

void DataStorage::setUiidNotKeptHook(UiidNotKeptHook hook) {
    state().uiidNotKeptHook = std::move(hook);
}

void DataStorage::init(const Callback& done) {
    auto& s = state();
    if (s.uiid) {
        call(done);
        return;
    }
    // The last host is optional: when its store cannot be opened, it stays unset and start-up goes
    // on.
    try {
        s.lastHost = property(openStore(LAST_HOST_STORE), LAST_HOST_PROPERTY);
    } catch (const IoError&) {
        trace(cannotBind(LAST_HOST_STORE));
    }
    // Counted after the last host's store was opened, so a damaged file of that store is not taken
    // for the identifier's. With one file already listed, only a second one leads to the salvage
    // below.
    const auto setAsideBefore = s.setAside.files.size();
    try {
        s.uiid = property(openStore(UIID_STORE), UIID_PROPERTY);
        // A damaged page can hide the identifier's row from a read that reports no error; its bytes tell.
        if (!s.uiid && s.setAside.files.size() == setAsideBefore && salvageUiid(Store::fileOf(UIID_STORE))) {
            s.setAside.files.push_back(Store::setAside(UIID_STORE));
            trace(fmt::format("[DataStorage] the store {} hides its identifier and is kept as {}", UIID_STORE,
                              s.setAside.files.back()));
        }
    } catch (const IoError&) {
        throw StorageError(cannotBind(UIID_STORE));
    }
    // Only the identifier's store can have added a file since the count, so the last path is the
    // one to search.
    if (s.setAside.files.size() > setAsideBefore) {
        if (const auto uiid = salvageUiid(s.setAside.files.back())) {
            trace("[DataStorage] the identifier was read out of its damaged store");
            // Writes the identifier into the fresh store. `done` is not handed over, so start-up
            // goes on even if this write fails, and keepUiid tries again later.
            saveUiid(*uiid);
        } else {
            s.setAside.uiidLost = true;
        }
    }
    call(done);
}

const DataStorage::SetAside& DataStorage::setAside() {
    return state().setAside;
}

const std::optional<std::string>& DataStorage::getUiid() {
    return state().uiid;
}

// Checks only the length and the all-zero value, not the characters; salvageUiid therefore tests
// those itself.
bool DataStorage::isValidUiid(const std::optional<std::string>& uiid) {
    return uiid && uiid->size() == static_cast<std::size_t>(VtvServletConstants::UIID_LENGTH) &&
           *uiid != NULL_UIID;
}

void DataStorage::generateAndSetUiid(Callback done, int retryMax) {
    auto& s = state();
    // From here until the answer arrives no identifier is in memory, and a keepUiid in between
    // writes nothing.
    s.uiid.reset();
    if (!s.uiidRequest) throw std::logic_error("no device identifier request is installed");
    s.uiidRequest(retryMax, [done = std::move(done)](const std::string& uiid) { saveUiid(uiid, done); });
}

bool DataStorage::saveUiid(const std::string& uiid, const Callback& then) {
    auto& s = state();
    s.uiid = uiid;
    // Raised before the write is tried, so that after a failure the later keepUiid calls know that
    // there is still something to write.
    s.uiidUnsaved = true;
    return keepUiid(then);
}

bool DataStorage::keepUiid(const Callback& then) {
    auto& s = state();
    // Having no identifier at all also counts as kept, since there is nothing to write.
    if (!s.uiidUnsaved || !s.uiid) {
        call(then);
        return true;
    }
    if (writeProperty(UIID_STORE, UIID_PROPERTY, s.uiid)) {
        s.uiidUnsaved = false;
        s.uiidNotKeptSaid = false;
        trace("[DataStorage] uiid saved");
        call(then);
        return true;
    }
    // The first failure hands `then` to the hook, which runs it once the player has answered;
    // later failures run it directly. Without a hook the exchange is not evaluated, so a hook
    // installed later still gets its one call.
    if (s.uiidNotKeptHook && !std::exchange(s.uiidNotKeptSaid, true))
        s.uiidNotKeptHook(then);
    else
        call(then);
    return false;
}

bool DataStorage::changeUiidByTakeover(const std::string& uiid) {
    // Written before anything in memory changes: an account that this device cannot name is lost.
    if (!writeProperty(UIID_STORE, UIID_PROPERTY, uiid)) return false;
    auto& s = state();
    s.uiid = uiid;
    s.uiidUnsaved = false;
    s.uiidNotKeptSaid = false;
    trace("[DataStorage] uiid saved");
    // The result speaks for the identifier only: a failure to save the fresh local data is traced
    // and does not turn it false.
    resetAndSaveLocalData();
    call(s.takeoverHook);
    return true;
}

// Unlike a takeover, this changes the identifier in memory and resets the local data even when the
// identifier cannot be written.
void DataStorage::changeUiidByTitle(const std::string& uiid) {
    saveUiid(uiid);
    resetAndSaveLocalData();
}

void DataStorage::clearUiid() {
    state().uiid.reset();
}

void DataStorage::setUiidForDebug(std::string_view text) {
    // Appending a full length of zeros before the cut makes any text long enough: "abc" becomes
    // "abc" followed by zeros, and a longer text loses its end.
    const std::string uiid = (std::string(text) + NULL_UIID).substr(0, VtvServletConstants::UIID_LENGTH);
    if (state().uiid == uiid) return;
    saveUiid(uiid);
    resetAndSaveLocalData();
}

const std::optional<std::string>& DataStorage::getLastConnectedServletHost() {
    return state().lastHost;
}

void DataStorage::setLastConnectedServletHost(const std::optional<std::string>& host) {
    auto& s = state();
    if (s.lastHost == host) return;
    // An identifier still waiting for the disk goes first, as before the other store writes.
    keepUiid();
    writeProperty(LAST_HOST_STORE, LAST_HOST_PROPERTY, host);
    s.lastHost = host;
    trace(fmt::format("[DataStorage] lastConnectedServletHost saved: {}", host.value_or("")));
}

void DataStorage::loadLocalData() {
    auto& s = state();
    std::optional<std::string> stored;
    try {
        stored = property(openStore(LOCAL_DATA_STORE), LOCAL_DATA_PROPERTY);
    } catch (const IoError&) {
        trace(fmt::format("DataStorage can't load {}", LOCAL_DATA_STORE));
        s.localData = LocalData();
        return;
    }
    // The current identifier decides whether the data is accepted, so it must be set before the
    // load. When readExternal throws, the assignment does not happen and the data in memory stays.
    s.localData = stored ? LocalData::readExternal(toBytes(*stored), getHashId()) : LocalData();
}

bool DataStorage::saveLocalData(const std::function<void(bool)>& done) {
    keepUiid();
    bool saved = false;
    try {
        // Encoded before the store is opened, so an EncodeError leaves the stored copy untouched.
        const Bytes form = state().localData.writeExternal(getHashId());
        Store store = openStore(LOCAL_DATA_STORE);
        store.data()[LOCAL_DATA_PROPERTY] = std::string(asText(form));
        store.flush();
        saved = true;
        trace(fmt::format("save completed {}", LOCAL_DATA_STORE));
    } catch (const IoError& error) {
        trace(fmt::format("save failed: {}", error.what()));
    } catch (const EncodeError& error) {
        trace(fmt::format("save failed: {}", error.what()));
    }
    // Runs after a failure too, with false, so a caller waiting on it always goes on.
    call(done, saved);
    return saved;
}

void DataStorage::resetLocalData() {
    keepUiid();
    try {
        openStore(LOCAL_DATA_STORE).clear();
    } catch (const IoError& error) {
        trace(error.what());
    }
}

LocalData& DataStorage::getLocalData() {
    return state().localData;
}

void DataStorage::finishPracticeTutorial() {
    auto& data = state().localData;
    data.setFlag(LocalData::TUTORIAL_MODE, false);
    data.setFlag(LocalData::PRACTICE_TUTORIAL, false);
    saveLocalData();
}

// For "ab" the first step gives 97, b becomes 63689 * 378551 mod 2^32 = 2634698159, and the second
// step gives (97 * 2634698159 + 98) mod 2^32 = 2162651057.
std::uint32_t DataStorage::RSHash(std::string_view text) {
    constexpr double WORD = 4294967296.0;
    constexpr std::uint64_t FACTOR = 378551;
    std::uint64_t b = 63689;
    double hash = 0;
    // hash and b both stay below 2^32, so their product can pass 2^53, beyond which a double is no
    // longer exact. Pure integer arithmetic would give other values for longer texts, and stored
    // local data would no longer match.
    for (const char16_t unit : toUtf16(text)) {
        // The stored value depends on this product being rounded to a double before it is reduced.
        hash = std::fmod(hash * static_cast<double>(b) + static_cast<double>(unit), WORD);
        // b is below 2^32 and FACTOR below 2^19, so the product fits in 64 bits before it is
        // masked.
        b = (b * FACTOR) & 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(hash);
}

// Depends on both the constant and the identifier, so both must be in place before local data is
// loaded or saved; a change of either makes the stored copy foreign.
std::uint32_t DataStorage::getHashId() {
    return state().ownershipConstant ^ RSHash(getUiid().value_or(""));
}

}  // namespace zubrix
