#include "data/DataStorage.h"

#include <cmath>
#include <exception>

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

// Sets or removes one property and writes the store; false when it cannot be opened or written.
bool writeProperty(const char* name, const char* key, const std::optional<std::string>& value) {
    try {
        Store store(name);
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

void DataStorage::init(const Callback& done) {
    auto& s = state();
    if (s.uiid) {
        call(done);
        return;
    }
    try {
        s.lastHost = property(Store(LAST_HOST_STORE), LAST_HOST_PROPERTY);
    } catch (const IoError&) {
        trace(cannotBind(LAST_HOST_STORE));
    }
    try {
        s.uiid = property(Store(UIID_STORE), UIID_PROPERTY);
    } catch (const IoError&) {
        throw StorageError(cannotBind(UIID_STORE));
    }
    call(done);
}

const std::optional<std::string>& DataStorage::getUiid() {
    return state().uiid;
}

bool DataStorage::isValidUiid(const std::optional<std::string>& uiid) {
    return uiid && uiid->size() == static_cast<std::size_t>(VtvServletConstants::UIID_LENGTH) &&
           *uiid != NULL_UIID;
}

void DataStorage::generateAndSetUiid(Callback done, int retryMax) {
    auto& s = state();
    s.uiid.reset();
    if (!s.uiidRequest) throw std::logic_error("no device identifier request is installed");
    s.uiidRequest(retryMax, [done = std::move(done)](std::string uiid) {
        saveUiid(uiid);
        call(done);
    });
}

void DataStorage::saveUiid(const std::string& uiid) {
    state().uiid = uiid;
    if (writeProperty(UIID_STORE, UIID_PROPERTY, uiid)) trace("[DataStorage] uiid saved");
}

void DataStorage::changeUiidByTakeover(const std::string& uiid) {
    saveUiid(uiid);
    resetAndSaveLocalData();
    call(state().takeoverHook);
}

void DataStorage::changeUiidByTitle(const std::string& uiid) {
    saveUiid(uiid);
    resetAndSaveLocalData();
}

void DataStorage::clearUiid() {
    state().uiid.reset();
}

void DataStorage::setUiidForDebug(std::string_view text) {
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
    writeProperty(LAST_HOST_STORE, LAST_HOST_PROPERTY, host);
    s.lastHost = host;
    trace(fmt::format("[DataStorage] lastConnectedServletHost saved: {}", host.value_or("")));
}

void DataStorage::loadLocalData() {
    auto& s = state();
    std::optional<std::string> stored;
    try {
        stored = property(Store(LOCAL_DATA_STORE), LOCAL_DATA_PROPERTY);
    } catch (const IoError&) {
        trace(fmt::format("DataStorage can't load {}", LOCAL_DATA_STORE));
        s.localData = LocalData();
        return;
    }
    s.localData = stored ? LocalData::readExternal(toBytes(*stored), getHashId()) : LocalData();
}

bool DataStorage::saveLocalData(const std::function<void(bool)>& done) {
    bool saved = false;
    try {
        const Bytes form = state().localData.writeExternal(getHashId());
        Store store(LOCAL_DATA_STORE);
        store.data()[LOCAL_DATA_PROPERTY] = std::string(asText(form));
        store.flush();
        saved = true;
        trace(fmt::format("save completed {}", LOCAL_DATA_STORE));
    } catch (const IoError& error) {
        trace(fmt::format("save failed: {}", error.what()));
    } catch (const EncodeError& error) {
        trace(fmt::format("save failed: {}", error.what()));
    }
    call(done, saved);
    return saved;
}

void DataStorage::resetLocalData() {
    try {
        Store(LOCAL_DATA_STORE).clear();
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

std::uint32_t DataStorage::RSHash(std::string_view text) {
    constexpr double WORD = 4294967296.0;
    constexpr std::uint64_t FACTOR = 378551;
    std::uint64_t b = 63689;
    double hash = 0;
    for (const char16_t unit : toUtf16(text)) {
        // The stored value depends on this product being rounded to a double before it is reduced.
        hash = std::fmod(hash * static_cast<double>(b) + static_cast<double>(unit), WORD);
        b = (b * FACTOR) & 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(hash);
}

std::uint32_t DataStorage::getHashId() {
    return state().ownershipConstant ^ RSHash(getUiid().value_or(""));
}

}  // namespace zubrix
