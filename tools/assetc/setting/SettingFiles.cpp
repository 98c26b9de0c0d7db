/*
 * Turns the settings sources, the texts and the served files into one encoded GameDef for each
 * language. readSources parses every source once and sorts it by file name; build then localizes
 * the parsed sources for one language and fills a fresh GameDef from them, using the field
 * visitors that the records offer through fields(). Cross-checks and the table of files come last,
 * when all tables are in place. Errors from the JSON reader are turned into AssetError on the way
 * out, so callers see one kind of error for a bad source.
 */
#include "assetc/setting/SettingFiles.h"

#include <limits>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Language.h"
#include "assetc/TextTable.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/JsonFieldError.h"
#include "data/compati/JsonFieldReader.h"
#include "data/compati/WireTraits.h"
#include "data/compati/def/GameDef.h"
#include "util/ObjectUtil.h"

namespace zubrix::assetc {
namespace {

const std::string VERSION_FILE = "setting.json";
const std::string OTHERS_FILE = "others.json";

std::string shownName(const std::string& path) {
    return "settings/" + path;
}

// The tables of GameDef that sources may give; the rest the step makes itself.
bool isSourceTable(std::string_view name) {
    // The version comes from setting.json, the dictionary from the texts and others.json, and
    // fileInfoMap from the served files. A source named after one of these is never read, so it
    // ends in the "names no table" error of build.
    return name != "version" && name != "dict" && name != "fileInfoMap";
}

// The "id" field of a record, when it has one.
class IdField {
public:
    // Called for each field of a record. Only a 32-bit integer called "id" is taken; for any other
    // record the optional stays empty and the check of ids is skipped.
    template <class T> void operator()(std::string_view name, T&& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<T>, std::int32_t>)
            if (name == "id") id = field;
    }

    std::optional<std::int32_t> id;
};

// Reads the one table of a GameDef that a file is named after. A record with an id stands under it: the
// client looks records up by their key and hands their id to the server.
class TableReader {
public:
    // The reader is built from the member, because the parameter has been moved from by then; file
    // must therefore stay declared before reader. The JSON is kept by reference and must outlive
    // this object.
    TableReader(std::string file, std::string table, const Json& json)
        : file(std::move(file)), table(std::move(table)), json(json), reader(this->file) {}

    // GameDef::fields calls this for every field, and all but the map with the wanted name are
    // passed over. The compile-time tests are needed because the body is instantiated for each
    // field type, also those that are no maps.
    template <class T> void operator()(std::string_view name, T&& field) {
        using F = std::remove_cvref_t<T>;
        if constexpr (wire::IsMap<F>::value) {
            if (name != table || !isSourceTable(name)) return;
            reader.read(json, field);
            found = true;
            if constexpr (std::is_same_v<typename F::key_type, std::int32_t> &&
                          wire::IsRecordRef<typename F::mapped_type>::value) {
                for (auto& [key, record] : field) {
                    if (!record) continue;
                    IdField id;
                    record->fields(id);
                    // A record under 12 with the id 13 fails with "12.id: is 13, but the record
                    // stands under 12".
                    if (id.id && *id.id != key)
                        throw AssetError(file, fmt::format("{}.id: is {}, but the record stands under {}",
                                                           key, *id.id, key));
                }
            }
        }
    }

    // Set once the table has been read; build takes false to mean that the file name fits no
    // table.
    bool found = false;

private:
    std::string file;
    std::string table;
    const Json& json;
    JsonFieldReader reader;
};

// A parsed source. Its texts exist in every language, which each build checks; `localized` picks one.
class Source {
public:
    Source(std::string path, const std::string& contents) : path(std::move(path)) {
        root = Json::parse(contents, nullptr, false, true);
        if (root.is_discarded() || !root.is_object()) throw AssetError(file(), "is not a JSON object");
    }

    std::string file() const { return shownName(path); }
    // Cuts off the extension, so "craneGameMap.json" gives "craneGameMap". The path must end in
    // ".json", which readSources checks before it makes a Source.
    std::string table() const { return path.substr(0, path.size() - std::string_view(".json").size()); }

    Json localized(Language language) const { return localize(root, "", language); }

private:
    // {"ja": ..., "en": ..., "tw": ...}, or a part of one.
    static bool isTranslation(const Json& json) {
        // An empty object is an empty table or record, not a translation that lacks all its texts.
        if (!json.is_object() || json.empty()) return false;
        for (const auto& [key, value] : json.items()) {
            const bool code =
                key == codeOf(Language::JA) || key == codeOf(Language::EN) || key == codeOf(Language::TW);
            // One other key makes it an ordinary object. An object with "ja" alone still counts as
            // a translation, so that localize can report the languages it lacks.
            if (!code) return false;
        }
        return true;
    }

    // Copies the tree and puts a single string in place of each translation. The path grows with
    // the depth, such as "12.names[0]", and serves only the error message.
    Json localize(const Json& json, const std::string& at, Language language) const {
        const auto child = [&at](const std::string& key) { return at.empty() ? key : at + "." + key; };
        if (isTranslation(json)) {
            // Checks all languages although one is returned, so a missing text fails whichever
            // language is built first.
            for (Language each : LANGUAGES) {
                const auto code = std::string(codeOf(each));
                const auto text = json.find(code);
                if (text == json.end() || !text->is_string() || text->get_ref<const std::string&>().empty())
                    throw AssetError(file(),
                                     (at.empty() ? "" : at + ": ") + "the text lacks \"" + code + "\"");
            }
            return json.at(std::string(codeOf(language)));
        }
        if (json.is_object()) {
            Json out = Json::object();
            for (const auto& [key, value] : json.items()) out[key] = localize(value, child(key), language);
            return out;
        }
        if (json.is_array()) {
            Json out = Json::array();
            for (std::size_t i = 0; i < json.size(); ++i)
                out.push_back(localize(json[i], at + "[" + std::to_string(i) + "]", language));
            return out;
        }
        return json;
    }

    std::string path;
    Json root;
};

// Puts the key path before the problem, and leaves out the colon when the error concerns the whole
// file.
AssetError asAssetError(const JsonFieldError& error) {
    return AssetError(error.file(), (error.path().empty() ? "" : error.path() + ": ") + error.problem());
}

template <class T> void readInto(const Source& source, Language language, T& target) {
    JsonFieldReader reader(source.file());
    try {
        // A record is read field by field from the object itself, while a map or plain value goes
        // through read.
        if constexpr (std::is_class_v<T> && !wire::IsMap<T>::value)
            reader.body(source.localized(language), target);
        else
            reader.read(source.localized(language), target);
    } catch (const JsonFieldError& error) {
        throw asAssetError(error);
    }
}

bool isResource(const std::string& path) {
    const auto top = path.substr(0, path.find('/'));
    // Looks at the first folder only: "rsrc_en/a.png" counts, "rsrcs/a.png" does not. A file at
    // the root called "rsrc" has no slash, so top equals the whole path and it is left out.
    return top != path && (top == "rsrc" || top.rfind("rsrc_", 0) == 0);
}

std::map<std::string, Ref<FileInfoDef>, std::less<>> fileInfoOf(const FileSet& served) {
    std::map<std::string, Ref<FileInfoDef>, std::less<>> infos;
    for (const auto& [path, contents] : served) {
        if (!isResource(path)) continue;
        // The size field is a signed 32-bit number, so a file over 2147483647 bytes would not fit
        // the cast below.
        if (contents.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw AssetError(path, "is too large for the setting file's table of files");
        auto info = std::make_shared<FileInfoDef>();
        info->path = path;
        info->size = static_cast<std::int32_t>(contents.size());
        info->hash = ObjectUtil::hashValueExt(
            ByteView(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()));
        infos.emplace(path, std::move(info));
    }
    return infos;
}

// The form of setting.json.
struct VersionFile {
    std::int32_t version = 0;

    // Offers its field to a visitor as the records do, which lets JsonFieldReader fill it.
    template <class Io> void fields(Io& io) { io("version", version); }
};

struct Sources {
    std::int32_t version = 0;
    std::optional<Source> others;
    std::vector<Source> tables;
};

Sources readSources(const FileSet& settings) {
    Sources sources;
    bool hasVersion = false;
    for (const auto& [path, contents] : settings) {
        if (!path.ends_with(".json") || path.find('/') != std::string::npos)
            throw AssetError(shownName(path), "settings/ holds only JSON files, and no folders");
        Source source(path, contents);
        if (path == VERSION_FILE) {
            VersionFile file;
            // The version is a number, so the choice of language has no effect on it.
            readInto(source, Language::JA, file);
            sources.version = file.version;
            hasVersion = true;
        } else if (path == OTHERS_FILE) {
            sources.others.emplace(std::move(source));
        } else {
            sources.tables.push_back(std::move(source));
        }
    }
    if (!hasVersion) throw AssetError(shownName(VERSION_FILE), "is missing: it holds the setting version");
    return sources;
}

// A crane game without its start layout could not be played.
void checkLayouts(const GameDef& def) {
    for (const auto& [id, game] : def.craneGameMap) {
        // Null games are skipped, as they have no layout to look up.
        if (game && !def.craneObjPosMap.count(game->posDefID))
            throw AssetError(shownName("craneGameMap.json"),
                             fmt::format("{}.posDefID: {} is in no craneObjPosMap.json", id, game->posDefID));
    }
}

// Starts from an empty GameDef for each language, so no text of one language can stay behind in
// the next.
Ref<GameDef> build(const Sources& sources, const TextTable& texts, const FileSet& served, Language language) {
    auto def = std::make_shared<GameDef>();
    def->version = sources.version;
    def->dict = std::make_shared<DictDef>();
    for (const auto& [key, entry] : texts.entries()) def->dict->uitext.emplace(key, entry[indexOf(language)]);
    if (sources.others) readInto(*sources.others, language, def->dict->others);
    for (const auto& source : sources.tables) {
        // Needs a name of its own, since TableReader only refers to it.
        const auto json = source.localized(language);
        TableReader table(source.file(), source.table(), json);
        try {
            def->fields(table);
        } catch (const JsonFieldError& error) {
            throw asAssetError(error);
        }
        if (!table.found) throw AssetError(source.file(), "names no table of the setting file");
    }
    // Must wait until all tables are read, because a game and its layout come from different
    // files.
    checkLayouts(*def);
    def->fileInfoMap = fileInfoOf(served);
    return def;
}

std::string encoded(const Ref<GameDef>& def) {
    Bytes bytes;
    // The setting file is the server's, written in the server's form.
    CompatibleDataIO::write(bytes, WireValue(def), -1, WireSide::Server);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

Compiler::SettingFiles buildSettingFiles(const TextTable& texts, const FileSet& settings,
                                         const FileSet& served) {
    // Parsed once for all languages; each build localizes its own copy.
    const auto sources = readSources(settings);
    const auto format = std::to_string(CompatibleDataIO::CURRENT_VERSION);
    const auto version = std::to_string(sources.version);
    Compiler::SettingFiles files;
    for (Language language : LANGUAGES) {
        const auto bytes = encoded(build(sources, texts, served, language));
        const auto code = std::string(codeOf(language));
        const bool base = language == Language::JA;
        // The base language has no code in its names. With version 7 and format 13, Japanese gives
        // "0.dat" and "setting/setting.dat.7.13", English "0.en.dat" and
        // "setting/setting.dat.en.7.13", both with the same bytes.
        files.packaged[base ? "0.dat" : "0." + code + ".dat"] = bytes;
        files.served["setting/setting.dat." + (base ? "" : code + ".") + version + "." + format] = bytes;
    }
    return files;
}

}  // namespace zubrix::assetc
