/*
 * Turns sources into finished files: atlases, skeletons, single pictures and sounds. The picture
 * builds share one path: render() fills in wording and draws, pack() lays out a page where one is
 * needed, and the page is written as PNG with its description. Their results also carry a JSON
 * entry under CATALOG_ENTRY, which addToCatalog() later reads back. Because that entry travels
 * with the files, a result from the cache fills the catalog just as a fresh one does.
 */
#include "assetc/Builds.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/AtlasPage.h"
#include "assetc/Catalog.h"
#include "assetc/Mp3.h"
#include "assetc/Picture.h"
#include "assetc/SkeletonCheck.h"
#include "assetc/SourceFile.h"
#include "assetc/Synth.h"
#include "assetc/Wording.h"

namespace zubrix::assetc {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Rendered {
    Picture picture;
    Image image;
};

// Draws the pictures of all sources in their order. A source without wording is read once; one
// with wording is read once for the given language, or without a language once for each, the
// suffix keeping the names apart.
std::vector<Rendered> render(const std::vector<const SourceFile*>& sources, std::optional<Language> language,
                             const PictureContext& context) {
    std::vector<Rendered> rendered;
    // Names must be unique across all sources, since they become region or file names; the map
    // remembers the first file for the error message.
    std::map<std::string, std::string> fileOfName;
    for (const auto* source : sources) {
        std::vector<std::pair<std::string, std::string>> variants;  // name suffix, document
        if (!hasWording(source->contents)) {
            variants.emplace_back("", source->contents);
        } else if (language) {
            variants.emplace_back("", fillWording(source->file, source->contents, *language, context.texts));
        } else {
            for (Language each : LANGUAGES)
                variants.emplace_back(suffixOf(each),
                                      fillWording(source->file, source->contents, each, context.texts));
        }
        for (const auto& [suffix, document] : variants) {
            for (auto& picture : readPictures(source->file, document, context.shared)) {
                // The suffix comes before the check for duplicates, so a picture that is itself
                // called "title_en" collides with the English variant of "title".
                picture.name += suffix;
                if (auto [at, fresh] = fileOfName.emplace(picture.name, source->file); !fresh)
                    throw AssetError(source->file,
                                     "the picture \"" + picture.name + "\" is also in " + at->second);
                // Must run before the push_back, which moves the picture away.
                auto image = picture.render(source->file, context.shared);
                rendered.push_back({std::move(picture), std::move(image)});
            }
        }
    }
    return rendered;
}

// Gives the packer's error a file to name, the first source, because no single picture is to blame
// for a full page.
AtlasPage pack(const std::string& file, const std::vector<Rendered>& pictures) {
    std::vector<std::string> names;
    std::vector<Image> images;
    for (const auto& each : pictures) {
        names.push_back(each.picture.name);
        images.push_back(each.image);
    }
    try {
        return AtlasPage::pack(names, images);
    } catch (const std::length_error& error) {
        throw AssetError(file, error.what());
    }
}

// The keys grid and tile are left out when unset, and addToCatalog() tests for their presence.
// Both functions must change together.
Json describe(const Picture& picture) {
    Json texture = {{"width", picture.width}, {"height", picture.height}};
    if (picture.grid) texture["grid"] = *picture.grid;
    if (picture.tile) texture["tile"] = *picture.tile;
    return texture;
}

// "se/hit.sound" becomes "se/hit"; only the last extension goes.
std::string withoutExtension(const std::string& path) {
    return path.substr(0, path.size() - fs::path(path).extension().string().size());
}

}  // namespace

// Needs at least one source, since errors about the page name the first. The regions in the XML
// and the textures in the catalog both carry "NAME@" in front, so layouts find a region under the
// name that the XML gives it.
FileSet buildAtlas(const std::string& name, const std::vector<const SourceFile*>& sources,
                   std::optional<Language> language, const PictureContext& context) {
    const auto pictures = render(sources, language, context);
    const auto page = pack(sources.front()->file, pictures);
    Json entry;
    for (const auto& each : pictures)
        entry["textures"][name + "@" + each.picture.name] = describe(each.picture);
    return {{"atlas/" + name + ".xml", page.xml(name + ".png", name + "@")},
            {"atlas/" + name + ".png", page.image().encodePng()},
            {CATALOG_ENTRY, entry.dump()}};
}

FileSet buildSkeleton(const std::string& name, const SourceFile& skeleton,
                      const std::vector<const SourceFile*>& pictures, std::optional<Language> language,
                      const PictureContext& context) {
    const auto rendered = render(pictures, language, context);
    const auto page = pack(pictures.front()->file, rendered);
    std::set<std::string> regions;
    // The skeleton is checked against the names actually packed, after any language suffix was
    // added.
    for (const auto& each : rendered) regions.insert(each.picture.name);
    const auto animations = checkSkeleton(skeleton.file, skeleton.contents, regions);
    const auto folder = skeletonFolder(name);
    // The inner braces make an object of one pair, the skeleton's name and the list of its
    // animations.
    const Json entry = {{"skeletons", {{name, animations}}}};
    return {{folder + name + ".json", skeleton.contents},
            {folder + name + ".atlas", page.skeletonAtlas(name + ".png")},
            {folder + name + ".png", page.image().encodePng()},
            {CATALOG_ENTRY, entry.dump()}};
}

FileSet buildPictures(const SourceFile& source, const PictureContext& context) {
    FileSet files;
    // Has to be an object from the start: value() in addToCatalog() throws on null, which is what
    // an untouched Json would be.
    Json entry = Json::object();
    auto folder = fs::path(source.path).parent_path().generic_string();
    // A source at the root of its tree has an empty folder and must not get a leading slash.
    if (!folder.empty()) folder += "/";
    for (const auto& each : render({&source}, std::nullopt, context)) {
        files[folder + each.picture.name + ".png"] = each.image.encodePng();
        // Layouts name the pictures of png/ by their names alone.
        if (folder == "png/") entry["textures"][each.picture.name] = describe(each.picture);
    }
    files[CATALOG_ENTRY] = entry.dump();
    return files;
}

FileSet buildSound(const SourceFile& source) {
    // Stays outside the try: AssetError is a runtime_error too, so one caught there would get the
    // file's name in front twice.
    const auto samples = Synth::render(source.file, source.contents);
    try {
        return {{withoutExtension(source.path) + ".mp3", encodeMp3(samples, Synth::SAMPLE_RATE)}};
    } catch (const std::runtime_error& error) {
        throw AssetError(source.file, error.what());
    }
}

void addToCatalog(const std::string& entry, Catalog& catalog) {
    const auto json = Json::parse(entry);
    // Held in a variable because items() only refers to its object; the loop would outlive a
    // temporary.
    const auto textures = json.value("textures", Json::object());
    for (const auto& [name, texture] : textures.items()) {
        Catalog::Texture known;
        known.width = texture.at("width").get<int>();
        known.height = texture.at("height").get<int>();
        if (texture.contains("grid")) known.grid = texture["grid"].get<std::array<double, 4>>();
        if (texture.contains("tile")) known.tile = texture["tile"].get<std::array<double, 4>>();
        // emplace keeps the first entry of a name. A translated atlas arrives once a language with
        // the same texture names, so repeats are normal here.
        catalog.textures.emplace(name, known);
    }
    const auto skeletons = json.value("skeletons", Json::object());
    for (const auto& [name, animations] : skeletons.items())
        catalog.skeletons[name] = animations.get<std::set<std::string>>();
}

// Only the parts before the last hyphen become folders: "enemy-boss-3" gives "spine/enemy/boss/",
// and "hero" gives "spine/". The files inside still carry the full name.
std::string skeletonFolder(const std::string& name) {
    std::string folder = "spine/";
    const auto last = name.rfind('-');
    if (last != std::string::npos) {
        auto segments = name.substr(0, last);
        std::replace(segments.begin(), segments.end(), '-', '/');
        folder += segments + "/";
    }
    return folder;
}

}  // namespace zubrix::assetc
