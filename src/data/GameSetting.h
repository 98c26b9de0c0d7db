#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AdminMessageDefWrapper.h"
#include "data/ChargeItemDefWrapper.h"
#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {

struct CraneGameDef;
struct CraneItemDef;
struct CraneObjPosDef;
struct DiscountDef;
struct FirstChargeDataInApp;
struct GameDef;
struct TicketDef;
class WireValue;

// The process's setting file: every text that the screens show, the links and tuning values, and the
// definition tables. A new file replaces the installed one as a whole; screens that hold a definition keep
// it, and later lookups see the new file. Until a file is installed no lookup may run.
class GameSetting {
public:
    // The whole folder of cached resources, purged when a new file's revisions all lie above the old one's.
    static constexpr const char* RESOURCE_FOLDER = "rsrc";
    // Language code whose resources live in RESOURCE_FOLDER itself; the others have "rsrc_" + code.
    static constexpr const char* BASE_LANGUAGE = "ja";

    // Loading. Each answers once, from a later frame: true once a file is installed, false when none could
    // be, in which case the installed file stays.
    using Done = std::function<void(bool installed)>;

    // Chooses the language (lang, else the device's), then loads and installs the local copy: the cached
    // download of the language class, else the packaged copy. A cached copy that does not decode is deleted
    // and the packaged one installed instead.
    static void setup(Done done, const std::optional<std::string>& lang = std::nullopt);
    // Downloads the file of the version, installs it and purges what it declares stale. A download that
    // fails or does not decode answers false.
    static void setupForVersion(std::int32_t version, Done done);
    // Deletes the cached copy and installs the local copy that remains.
    static void clearGameSettingCache(Done done);

    // The language code of the last set-up, and the class that names its files: "" for Japanese, "tw" for
    // Traditional Chinese, "en" for every other code. Start-up hands languageClass to the resource loader.
    static const std::string& language();
    static std::string languageClass(std::string_view language);
    // Whether the language's texts need the system's font rather than the bundled ones.
    static bool needsSystemFont();

    // The root of a setting file. Raises DecodeError for bytes that do not decode, and
    // ResponseMismatchError for a value that is not a root with its text dictionaries.
    static Ref<GameDef> decode(ByteView bytes);
    // Makes a decoded file the installed one and hands its table of file sizes and hashes to the loader.
    static void install(Ref<GameDef> file);
    // Installs the file of a newer version and deletes the cached resources that its revisions declare
    // stale. Bytes that do not make a file install nothing, purge nothing and answer false.
    static bool upgrade(ByteView bytes);

    // The installed file, or null before the first one.
    static const Ref<GameDef>& def();

    // The text under the key; else the default; else "?" followed by the key.
    static std::string getUIText(std::string_view key,
                                 const std::optional<std::string>& fallback = std::nullopt);
    // A setting as text (a number gives its decimal text); else the default; else "?" followed by the key.
    static std::string getOtherText(std::string_view key,
                                    const std::optional<std::string>& fallback = std::nullopt);
    // A setting stored as an integer, or as a real that holds a 32-bit whole number; else the default. A
    // text of digits is not an integer setting.
    static std::int32_t getOtherInt(std::string_view key, std::int32_t fallback = 0);
    // The keys of the other texts, in order.
    static std::vector<std::string> getOtherKeys();
    // The language codes of the setting "langs"; just the base language without it.
    static std::vector<std::string> getLangs();
    // The piece at the index of the text under the key, split at each ","; none beyond the last piece, and
    // "?" followed by the key when there is no such text.
    static std::optional<std::string> getUITextArray(std::string_view key, std::int32_t index);
    // A plain text by key; the key itself when there is none, or it is no text.
    static std::string getTextPlain(std::string_view key);
    // A guide or notice text by position; "?" followed by the index when there is none.
    static std::string getGuide(std::int32_t index);
    static std::string getNotice(std::int32_t index);
    static std::int32_t getHintNum();
    // The voice list under the key; null when there is none, or it is no list.
    static WireValue getUIVoice(std::string_view key);

    // Each null when the file has no definition under the id.
    static Ref<CraneGameDef> getCraneGameDef(std::int32_t id);
    static Ref<CraneObjPosDef> getCraneObjPosDef(std::int32_t id);
    static Ref<CraneItemDef> getCraneItemDef(std::int32_t id);
    static Ref<TicketDef> getTicketDef(std::int32_t id);
    static Ref<DiscountDef> getDiscountDef(std::int32_t id);
    static std::optional<AdminMessageDefWrapper> getAdminMessageDef(std::int32_t id);

    // The roulette's win number for the play count: the first (win number, highest play count) byte pair
    // whose count reaches playNum decides, past the last pair its number holds, and a table without a whole
    // pair answers 0.
    static std::uint32_t getRouletteWinNum(const CraneGameDef& game, std::int32_t playNum);

    // The products that the purchase list offers: every one that is not a campaign product, and campaign
    // products that have first-purchase data or that a campaign names, with that campaign's id.
    static std::vector<ChargeItemDefWrapper> getChargeItems(
        const std::map<std::int32_t, Ref<FirstChargeDataInApp>>* firstChargeInfoMap = nullptr,
        const std::map<std::int32_t, std::vector<std::int32_t>>* campaignIdItemIdsMap = nullptr);
};

}  // namespace zubrix
