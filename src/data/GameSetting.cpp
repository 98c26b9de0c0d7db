/*
 * Loads the setting file, keeps the decoded GameDef as the current one and answers text and
 * definition lookups from it. setup reads the local copy and, if that fails, clears the cache and
 * tries once more. setupForVersion downloads a given version and hands it to upgrade, which
 * installs it and deletes the cached resources it makes stale. Each way decodes fully before it
 * installs, so a bad file never replaces a good one. A file must be installed before anything is
 * looked up.
 */
#include "data/GameSetting.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/core.h>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/def/GameDef.h"
#include "engine/RsrcManager.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Files.h"
#include "toolkit/core/VeskGlobal.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

constexpr const char* MISSING = "?";
constexpr const char* LANGS_KEY = "langs";

// Device languages that stand for the preferred language instead.
constexpr std::string_view PREFERRED_LANGUAGE_MARKS[] = {"xu", "xv"};

struct State {
    Ref<GameDef> def;
    std::string language;
};

State& state() {
    return service<State>();
}

// The dereference relies on decode, which refuses a file without dictionaries. The reference
// belongs to the installed file, so do not keep it across an install.
const DictDef& dict() {
    const auto& def = state().def;
    if (!def) throw std::logic_error("no setting file is installed");
    return *def->dict;
}

// An unknown id gives a null Ref, and so does an entry that holds null; callers cannot tell the
// two apart.
template <class Map> auto lookup(const Map& map, std::int32_t id) -> typename Map::mapped_type {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b". There is always at least one piece.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, and the count npos - start still covers the whole rest.
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The toolkit's text fields resolve their "%" keys against the texts of the installed file.
void shareTexts(const Ref<GameDef>& file) {
    // This shared_ptr points at uitext but shares ownership of the whole dictionary, so the
    // toolkit's texts stay alive after another file is installed. It keeps using the old ones
    // until this is called again.
    VeskGlobal::setUitext(std::shared_ptr<const std::map<std::string, std::string, std::less<>>>(
        file->dict, &file->dict->uitext));
}

// The table is ordered by revision, so its last key is the highest; an empty table counts as 0.
std::int32_t highestRevision(const GameDef& file) {
    return file.refreshCacheTable.empty() ? 0 : file.refreshCacheTable.rbegin()->first;
}

// Deletes cached resource files. A name that the path check refuses, or a file that cannot be deleted,
// fails the purge of its record.
class Purge {
public:
    explicit Purge(std::vector<std::string> langs) : langs(std::move(langs)) {}

    // Atlas, spine and banner files are kept per language, the other kinds once for all. An atlas
    // "x" means rsrc/atlas/x.png and x.xml for the base language and the same under rsrc_L/ for
    // another language L. The first failure leaves the rest of the record undone, which is why the
    // caller then falls back to the whole folder.
    void record(const RefreshCacheDef& def) {
        each(def.atlas, [&](const std::string& name) {
            for (const auto& lang : langs) {
                remove(folderOf(lang) + "atlas/" + name + ".png");
                remove(folderOf(lang) + "atlas/" + name + ".xml");
            }
        });
        // The html, test and banner names are used as they stand, so they must bring their own
        // extension; the other kinds get theirs here.
        each(def.html, [&](const std::string& name) { remove("rsrc/html/" + name); });
        each(def.json, [&](const std::string& name) { remove("rsrc/json/" + name + ".json"); });
        each(def.music, [&](const std::string& name) { remove("rsrc/music/" + name + ".mp3"); });
        each(def.particle, [&](const std::string& name) { remove("rsrc/particle/" + name + ".pex"); });
        each(def.png, [&](const std::string& name) { remove("rsrc/png/" + name + ".png"); });
        each(def.sound, [&](const std::string& name) { remove("rsrc/sound/" + name + ".mp3"); });
        each(def.spine, [&](const std::string& name) {
            for (const auto& lang : langs)
                for (const char* extension : {".atlas", ".json", ".png"})
                    remove(folderOf(lang) + "spine/" + name + extension);
        });
        each(def.test, [&](const std::string& name) { remove("rsrc/test/" + name); });
        each(def.banner, [&](const std::string& name) {
            for (const auto& lang : langs) remove(folderOf(lang) + "banner/" + name);
        });
    }

    static void remove(std::string_view path) {
        const auto file = RsrcManager::getCacheFile(path);
        if (!file) throw IoError(fmt::format("no cached file can be named {}", path));
        Files::remove(*file);
    }

private:
    static std::string folderOf(const std::string& lang) {
        return lang == GameSetting::BASE_LANGUAGE ? "rsrc/" : "rsrc_" + lang + "/";
    }

    template <class Each>
    static void each(const std::optional<std::vector<std::string>>& names, const Each& action) {
        if (names)
            for (const auto& name : *names) action(name);
    }

    std::vector<std::string> langs;
};

// With revisions 5, 6 and 7 in the table, and record ids equal to their keys, an old revision 5
// purges records 6 and 7. An old revision 3 lies before the first entry, so the table cannot tell
// all that changed since and the whole folder goes. An old revision 7 purges nothing.
void purgeStaleFiles(const GameDef& file, std::int32_t oldRevision) {
    const auto& table = file.refreshCacheTable;
    // An empty table also ends here as long as revisions are not negative, so begin() below has an
    // entry to point at.
    if (highestRevision(file) <= oldRevision) return;
    bool wholeFolder = table.begin()->first > oldRevision;
    if (!wholeFolder) {
        // getLangs reads the installed file, so the new file must be installed before this runs.
        Purge purge(GameSetting::getLangs());
        for (const auto& [revision, def] : table) {
            if (!def || def->id <= oldRevision) continue;
            // Caught per record, so one failure does not keep the later records from being purged.
            try {
                purge.record(*def);
            } catch (const IoError& error) {
                trace(fmt::format("delete cache failed ... {}", error.what()));
                wholeFolder = true;
            }
        }
    }
    if (!wholeFolder) return;
    // A failure here is only traced; the new setting file stays installed and upgrade still
    // succeeds.
    try {
        Purge::remove(GameSetting::RESOURCE_FOLDER);
    } catch (const IoError& error) {
        trace(fmt::format("delete cache failed ... {}", error.what()));
    }
}

}  // namespace

Ref<GameDef> GameSetting::decode(ByteView bytes) {
    auto file = CompatibleDataIO::read(bytes).recordOf<GameDef>();
    if (!file->dict) throw ResponseMismatchError("a setting file without its text dictionaries");
    return file;
}

void GameSetting::setup(Done done, const std::optional<std::string>& lang) {
    auto& s = state();
    const auto& device = Device::facts();
    // A language given by the caller wins over the device's, but the marks below are replaced in
    // either case.
    s.language = lang.value_or(device.language);
    // With "xu" and the device languages "ko" and "en" the language becomes "ko"; with no device
    // languages the mark itself stays.
    for (const auto mark : PREFERRED_LANGUAGE_MARKS)
        if (s.language == mark && !device.languages.empty()) s.language = device.languages.front();
    VeskGlobal::setLang(s.language);
    auto& loader = RsrcManager::getInstance();
    loader.finishLoading();
    loader.loadLocalGameSetting([done = std::move(done)](const Ref<const Bytes>& bytes, bool failed) {
        try {
            if (failed || !bytes) throw IoError("the local copy cannot be read");
            const auto file = decode(*bytes);
            install(file);
            shareTexts(file);
        } catch (const std::exception& error) {
            trace(fmt::format("setup failed: {}", error.what()));
            // Hands `done` on to the second attempt, which reports the result; the return keeps it
            // from being called here as well. That attempt does not come back to setup, so a
            // broken copy cannot cause a loop.
            clearGameSettingCache(done);
            return;
        }
        call(done, true);
    });
}

// A failed download or a file that does not decode answers false and leaves the installed file in
// use; unlike setup, it does not clear the cache.
void GameSetting::setupForVersion(std::int32_t version, Done done) {
    RsrcManager::getInstance().downloadGameSetting(
        version, [done = std::move(done)](const Ref<const Bytes>& bytes, bool failed) {
            if (failed || !bytes) {
                trace("setup failed: the setting file could not be downloaded");
                call(done, false);
                return;
            }
            call(done, upgrade(*bytes));
        });
}

void GameSetting::clearGameSettingCache(Done done) {
    auto& loader = RsrcManager::getInstance();
    // A cache that cannot be cleared does not end the attempt: the load below is still tried and
    // decides the result.
    try {
        loader.clearGameSettingCache();
    } catch (const IoError& error) {
        trace(fmt::format("setup failed: {}", error.what()));
    }
    loader.loadLocalGameSetting([done = std::move(done)](const Ref<const Bytes>& bytes, bool failed) {
        try {
            if (failed || !bytes) throw IoError("the packaged copy cannot be read");
            const auto file = decode(*bytes);
            install(file);
            shareTexts(file);
        } catch (const std::exception& error) {
            trace(fmt::format("setup failed: {}", error.what()));
            call(done, false);
            return;
        }
        call(done, true);
    });
}

const std::string& GameSetting::language() {
    return state().language;
}

// Every language that is neither the base one nor listed here falls to "en", "zh-CN" and "ko"
// included.
std::string GameSetting::languageClass(std::string_view language) {
    if (language == BASE_LANGUAGE) return "";
    if (language == "zh-TW" || language == "zh-HK" || language == "tw") return "tw";
    return "en";
}

// Compares whole codes, so "ja" matches and "ja-JP" does not. It reads the language that setup
// chose, so setup must have run.
bool GameSetting::needsSystemFont() {
    static constexpr std::string_view CODES[] = {"ja", "ko", "zh-TW", "zh-CN", "xu", "xv"};
    return std::find(std::begin(CODES), std::end(CODES), state().language) != std::end(CODES);
}

// Replaces the resource table and the definitions together, but not the toolkit's texts: each
// caller follows with shareTexts. The table is built first because the move below empties the
// parameter.
void GameSetting::install(Ref<GameDef> file) {
    RsrcManager::getInstance().fileInfoList(
        std::make_shared<const RsrcManager::FileInfoTable>(file->fileInfoMap));
    state().def = std::move(file);
}

bool GameSetting::upgrade(ByteView bytes) {
    Ref<GameDef> file;
    try {
        file = decode(bytes);
    } catch (const std::exception& error) {
        trace(fmt::format("setup failed: {}", error.what()));
        return false;
    }
    // Read before install replaces the current file; afterwards the old and new revisions would be
    // equal and nothing would be purged. Without a file the old revision is 0.
    const std::int32_t oldRevision = state().def ? highestRevision(*state().def) : 0;
    install(file);
    purgeStaleFiles(*file, oldRevision);
    shareTexts(file);
    return true;
}

const Ref<GameDef>& GameSetting::def() {
    return state().def;
}

std::string GameSetting::getUIText(std::string_view key, const std::optional<std::string>& fallback) {
    const auto& texts = dict().uitext;
    const auto found = texts.find(key);
    if (found != texts.end()) return found->second;
    // The mark makes a missing text visible on screen: the key "ok" shows as "?ok".
    return fallback ? *fallback : MISSING + std::string(key);
}

std::string GameSetting::getOtherText(std::string_view key, const std::optional<std::string>& fallback) {
    static const WireValue none;
    const auto found = dict().others.find(key);
    // A missing key is read as an empty value, so it takes the same default branch as a value that
    // is neither text nor number. The empty value is static because the reference outlives this
    // line.
    const WireValue& value = found == dict().others.end() ? none : found->second;
    switch (value.kind()) {
        case WireValue::Kind::Text: return value.text();
        case WireValue::Kind::Integer: return std::to_string(value.integer());
        case WireValue::Kind::Real: return StringUtil::numberToString(value.number());
        default: return fallback ? *fallback : MISSING + std::string(key);
    }
}

std::vector<std::string> GameSetting::getOtherKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : dict().others) keys.push_back(entry.first);
    return keys;
}

std::int32_t GameSetting::getOtherInt(std::string_view key, std::int32_t fallback) {
    const auto found = dict().others.find(key);
    if (found == dict().others.end()) return fallback;
    const WireValue& value = found->second;
    if (value.is(WireValue::Kind::Integer)) return value.integer();
    // A real counts only when it is whole and in range: 5.0 gives 5, while 5.5 and 3000000000.0
    // give the fallback. NaN fails the first comparison. The range is tested before the cast,
    // which would be undefined outside it.
    if (value.is(WireValue::Kind::Real)) {
        const double real = value.number();
        if (std::trunc(real) == real && real >= INT32_MIN && real <= INT32_MAX)
            return static_cast<std::int32_t>(real);
    }
    // Numbers written as text end here too; they are not parsed.
    return fallback;
}

// The pieces are not trimmed, and Purge builds folder names from them, so a space after a comma
// would become part of a name.
std::vector<std::string> GameSetting::getLangs() {
    const auto found = dict().others.find(LANGS_KEY);
    if (found == dict().others.end() || !found->second.is(WireValue::Kind::Text)) return {BASE_LANGUAGE};
    return split(found->second.text(), ',');
}

// For "a,b,c" index 1 gives "b" and index 3 gives none. A missing key gives the marked key
// whatever the index, so none means only that the index is out of range.
std::optional<std::string> GameSetting::getUITextArray(std::string_view key, std::int32_t index) {
    const auto found = dict().uitext.find(key);
    if (found == dict().uitext.end()) return MISSING + std::string(key);
    const auto pieces = split(found->second, ',');
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return std::nullopt;
    return pieces[static_cast<std::size_t>(index)];
}

// Unlike the other texts, a missing one comes back as the bare key, without the mark.
std::string GameSetting::getTextPlain(std::string_view key) {
    const auto found = dict().textplain.find(key);
    if (found == dict().textplain.end() || !found->second.is(WireValue::Kind::Text)) return std::string(key);
    return found->second.text();
}

namespace {

std::string atPosition(const std::optional<std::vector<std::string>>& texts, std::int32_t index) {
    // The negative case is tested before the cast, which would turn it into a huge position. Index
    // 9 in a list of five gives "?9".
    if (!texts || index < 0 || static_cast<std::size_t>(index) >= texts->size())
        return MISSING + std::to_string(index);
    return (*texts)[static_cast<std::size_t>(index)];
}

}  // namespace

std::string GameSetting::getGuide(std::int32_t index) {
    return atPosition(dict().guide, index);
}

std::string GameSetting::getNotice(std::int32_t index) {
    return atPosition(dict().notice, index);
}

std::int32_t GameSetting::getHintNum() {
    return dict().hintNum;
}

// Anything but a list gives an empty value, so a caller has only a list or nothing to handle.
WireValue GameSetting::getUIVoice(std::string_view key) {
    const auto found = dict().voice.find(key);
    if (found == dict().voice.end() || !found->second.is(WireValue::Kind::List)) return {};
    return found->second;
}

// Like the definition lookups after it, this reads def() without a check, so a file must be
// installed; the result is null for an unknown id.
Ref<CraneGameDef> GameSetting::getCraneGameDef(std::int32_t id) {
    return lookup(def()->craneGameMap, id);
}

Ref<CraneObjPosDef> GameSetting::getCraneObjPosDef(std::int32_t id) {
    return lookup(def()->craneObjPosMap, id);
}

Ref<CraneItemDef> GameSetting::getCraneItemDef(std::int32_t id) {
    return lookup(def()->craneItemMap, id);
}

Ref<TicketDef> GameSetting::getTicketDef(std::int32_t id) {
    return lookup(def()->ticketMap, id);
}

Ref<DiscountDef> GameSetting::getDiscountDef(std::int32_t id) {
    return lookup(def()->discountMap, id);
}

std::optional<AdminMessageDefWrapper> GameSetting::getAdminMessageDef(std::int32_t id) {
    auto message = lookup(def()->adminMessageMap, id);
    // A null definition must not get into the wrapper, whose methods dereference it unchecked.
    if (!message) return std::nullopt;
    return AdminMessageDefWrapper(std::move(message));
}

// The table holds byte pairs of a result and the last play number it applies to, with the limits
// ascending. For 10, 5, 20, 9, play 3 gives 10 and play 7 gives 20; play 12 passes every limit and
// keeps the last result, 20. Without a table, or without a full pair, the result is 0.
std::uint32_t GameSetting::getRouletteWinNum(const CraneGameDef& game, std::int32_t playNum) {
    std::uint32_t result = 0;
    if (!game.rouletteWinNumTable) return result;
    const Bytes& table = *game.rouletteWinNumTable;
    // Testing i + 1 keeps an odd last byte from being read as half a pair, and an empty table from
    // being read at all.
    for (std::size_t i = 0; i + 1 < table.size(); i += 2) {
        result = table[i];
        if (playNum <= table[i + 1]) break;
    }
    return result;
}

std::vector<ChargeItemDefWrapper> GameSetting::getChargeItems(
    const std::map<std::int32_t, Ref<FirstChargeDataInApp>>* firstChargeInfoMap,
    const std::map<std::int32_t, std::vector<std::int32_t>>* campaignIdItemIdsMap) {
    // Turns the campaign lists round, from item to campaign. Campaigns are visited by ascending id
    // and try_emplace keeps the first, so an item listed in campaigns 3 and 7 belongs to 3.
    std::map<std::int32_t, std::int32_t> campaignOfItem;
    if (campaignIdItemIdsMap)
        for (const auto& [campaign, items] : *campaignIdItemIdsMap)
            for (const std::int32_t item : items) campaignOfItem.try_emplace(item, campaign);

    std::vector<ChargeItemDefWrapper> offered;
    for (const auto& [key, item] : def()->chargeItemMap) {
        if (!item) continue;
        // An ordinary item is offered with campaign 0 even if a campaign lists it.
        if (!item->isCampaign) {
            offered.emplace_back(item, 0);
            continue;
        }
        // A campaign item needs a running campaign or, failing that, a first-charge entry, which
        // offers it with campaign 0; with neither it is left out. Either map may be null and then
        // simply offers nothing.
        const auto campaign = campaignOfItem.find(item->id);
        if (campaign != campaignOfItem.end())
            offered.emplace_back(item, campaign->second);
        else if (firstChargeInfoMap && firstChargeInfoMap->count(item->id))
            offered.emplace_back(item, 0);
    }
    return offered;
}

}  // namespace zubrix
