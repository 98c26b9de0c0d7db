#include "assetc/Compiler.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/AtlasPage.h"
#include "assetc/Cache.h"
#include "assetc/Catalog.h"
#include "assetc/FileIo.h"
#include "assetc/FontFinder.h"
#include "assetc/Hash.h"
#include "assetc/LayoutChecker.h"
#include "assetc/LayoutExpander.h"
#include "assetc/Mp3.h"
#include "assetc/OutputTree.h"
#include "assetc/Picture.h"
#include "assetc/Presets.h"
#include "assetc/SkeletonCheck.h"
#include "assetc/Synth.h"
#include "assetc/TextTable.h"
#include "assetc/Wording.h"

namespace zubrix::assetc {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The cache entry's member that holds what a job adds to the catalog; no file has an empty path.
const std::string META;

// A folder of assets/ and where it goes inside the package. Only "rsrc" has a tree a language.
struct Tree {
    const char* source;
    const char* output;
    bool translatable;
};
constexpr Tree TREES[] = {{"embedded", "embedded", false}, {"boot", "assets", false}, {"rsrc", "rsrc", true}};

struct Source {
    std::string file;  // as errors name it
    std::string path;  // inside its tree
    std::string contents;
};

struct Rendered {
    Picture picture;
    Image image;
};

std::string extensionOf(const std::string& path) {
    return fs::path(path).extension().string();
}
std::string folderOf(const std::string& path) {
    const auto folder = fs::path(path).parent_path().generic_string();
    return folder.empty() ? folder : folder + "/";
}

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& part : fs::path(path).lexically_normal()) out.push_back(part.string());
    return out;
}

Json describe(const Picture& picture) {
    Json texture = {{"width", picture.width}, {"height", picture.height}};
    if (picture.grid) texture["grid"] = *picture.grid;
    if (picture.tile) texture["tile"] = *picture.tile;
    return texture;
}

Catalog::Texture textureOf(const Json& description) {
    Catalog::Texture texture;
    texture.width = description.at("width").get<int>();
    texture.height = description.at("height").get<int>();
    if (description.contains("grid")) texture.grid = description["grid"].get<std::array<double, 4>>();
    if (description.contains("tile")) texture.tile = description["tile"].get<std::array<double, 4>>();
    return texture;
}

}  // namespace

struct Compiler::Run {
    const Options& options;
    const SettingCompiler& settingCompiler;
    Cache cache;
    Report report;
    TextTable texts;
    Presets presets;
    SvgShared shared;
    std::string sharedDigest;  // of what every picture may use
    std::string textsDigest;   // of what every wording may use
    std::set<std::string> translated;
    Catalog catalog;
    std::map<std::string, FileSet> outputs;  // by root: the package or the served tree
    struct PendingLayout {
        Source source;
        std::string root;
        std::string output;
    };
    std::vector<PendingLayout> layouts;

    Run(const Options& options, const SettingCompiler& settingCompiler)
        : options(options), settingCompiler(settingCompiler), cache(options.cache) {}

    // A source as errors name it: from the folder of the sources, "assets/rsrc/json/Top.json".
    std::string displayName(const fs::path& path) const {
        const auto folder = options.source.lexically_normal();
        const auto name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
        return (name / path).generic_string();
    }

    std::vector<Source> list(const fs::path& folder, const std::string& shownAs) const {
        std::vector<Source> sources;
        if (!fs::is_directory(folder)) return sources;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const auto path = fs::relative(entry.path(), folder).generic_string();
            sources.push_back({shownAs + "/" + path, path, readFile(entry.path())});
        }
        std::sort(sources.begin(), sources.end(),
                  [](const Source& a, const Source& b) { return a.path < b.path; });
        return sources;
    }

    void loadCommon() {
        catalog.texts = &texts;
        for (const auto& source : list(options.source / "texts", displayName("texts")))
            if (extensionOf(source.path) == ".json") texts.read(source.file, source.contents);
        if (fs::exists(options.source / "presets.json"))
            presets.read(displayName("presets.json"), readFile(options.source / "presets.json"));
        if (fs::exists(options.source / "package.json")) readPackage(displayName("package.json"));
        loadShared();
    }

    // {"translated": [ATLAS or SKELETON], "fonts": {NAME: FONTCONFIG PATTERN}}
    void readPackage(const std::string& file) {
        const auto json = Json::parse(readFile(options.source / "package.json"), nullptr, false, true);
        if (json.is_discarded() || !json.is_object()) throw AssetError(file, "is not a JSON object");
        for (const auto& [key, value] : json.items())
            if (key != "translated" && key != "fonts") throw AssetError(file, "unknown key \"" + key + "\"");
        const auto names = json.value("translated", Json::array());
        if (!names.is_array()) throw AssetError(file, "\"translated\" is not a list of names");
        for (const auto& name : names) {
            if (!name.is_string()) throw AssetError(file, "\"translated\" is not a list of names");
            translated.insert(name.get<std::string>());
        }
        const auto fonts = json.value("fonts", Json::object());
        if (!fonts.is_object()) throw AssetError(file, "\"fonts\" is not an object of names and patterns");
        for (const auto& [name, pattern] : fonts.items()) {
            if (!pattern.is_string()) throw AssetError(file, "font \"" + name + "\" is not a pattern");
            std::string path;
            try {
                path = findFontFile(pattern.get<std::string>());
            } catch (const std::runtime_error& error) {
                throw AssetError(file, "font \"" + name + "\": " + error.what());
            }
            take("package", "embedded/fonts/", {{name + extensionOf(path), readFile(path)}}, file);
        }
    }

    void loadShared() {
        for (const auto& source : list(options.source / "shared", displayName("shared"))) {
            if (extensionOf(source.path) == ".svg") shared.addDefinitions(source.file, source.contents);
            if (source.path == "style.css") shared.css = source.contents;
        }
        sharedDigest = Hash().add(shared.defs).add(shared.css).hex();
        Hash digest;
        for (const auto& [key, entry] : texts.entries()) {
            digest.add(key);
            for (const auto& text : entry) digest.add(text);
        }
        textsDigest = digest.hex();
    }

    // The pictures of some files in one language, or with every language's wording as its own picture.
    std::vector<Rendered> render(const std::vector<const Source*>& sources,
                                 std::optional<Language> language) {
        std::vector<Rendered> rendered;
        std::map<std::string, std::string> fileOfName;
        for (const auto* source : sources) {
            std::vector<std::pair<std::string, std::string>> variants;  // name suffix, document
            if (!hasWording(source->contents))
                variants.emplace_back("", source->contents);
            else if (language)
                variants.emplace_back("", fillWording(source->file, source->contents, *language, texts));
            else
                for (Language each : LANGUAGES)
                    variants.emplace_back(suffixOf(each),
                                          fillWording(source->file, source->contents, each, texts));
            for (const auto& [suffix, document] : variants) {
                for (auto& picture : readPictures(source->file, document, shared)) {
                    picture.name += suffix;
                    if (auto [at, fresh] = fileOfName.emplace(picture.name, source->file); !fresh)
                        throw AssetError(source->file,
                                         "the picture \"" + picture.name + "\" is also in " + at->second);
                    auto image = picture.render(source->file, shared);
                    rendered.push_back({std::move(picture), std::move(image)});
                }
            }
        }
        return rendered;
    }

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

    // Everything that a job's result depends on: so a sound ignores the pictures' shared definitions, and
    // only a source with wording depends on the texts.
    std::string keyOf(const std::string& kind, const std::vector<const Source*>& sources,
                      const std::string& extra) {
        Hash hash;
        hash.add(options.salt).add(kind).add(extra).add(kind == "sound" ? "" : sharedDigest);
        const bool worded = std::any_of(sources.begin(), sources.end(),
                                        [](const Source* source) { return usesTextKeys(source->contents); });
        hash.add(worded ? textsDigest : "");
        for (const auto* source : sources) hash.add(source->path).add(source->contents);
        return hash.hex();
    }

    // Work that the cache may spare. Jobs run after every tree has been walked, on several threads; their
    // results are taken in the order in which they were scheduled, so that the outcome never varies.
    struct Job {
        std::string key;
        std::function<FileSet()> build;
        std::string root;
        std::string prefix;
        std::string file;
    };
    std::vector<Job> jobs;

    void schedule(std::string key, std::function<FileSet()> build, std::string root, std::string prefix,
                  std::string file) {
        jobs.push_back(
            {std::move(key), std::move(build), std::move(root), std::move(prefix), std::move(file)});
    }

    void runJobs() {
        std::vector<FileSet> results(jobs.size());
        std::vector<std::size_t> misses;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (auto hit = cache.find(jobs[i].key))
                results[i] = std::move(*hit);
            else
                misses.push_back(i);
        }
        std::vector<std::exception_ptr> errors(jobs.size());
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t n; (n = next++) < misses.size();) {
                const auto i = misses[n];
                try {
                    results[i] = jobs[i].build();
                    cache.store(jobs[i].key, results[i]);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            }
        };
        std::vector<std::thread> helpers;
        const auto threads = std::min<std::size_t>(std::max(1U, options.jobs), misses.size());
        for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
        work();
        for (auto& helper : helpers) helper.join();
        for (const auto& error : errors)
            if (error) std::rethrow_exception(error);
        report.built += static_cast<int>(misses.size());
        report.reused += static_cast<int>(jobs.size() - misses.size());
        for (std::size_t i = 0; i < jobs.size(); ++i)
            take(jobs[i].root, jobs[i].prefix, std::move(results[i]), jobs[i].file);
    }

    // Takes a job's files into an output tree and what it made into the catalog.
    void take(const std::string& root, const std::string& prefix, FileSet files, const std::string& file) {
        if (auto meta = files.find(META); meta != files.end()) {
            const auto json = Json::parse(meta->second);
            const auto textures = json.value("textures", Json::object());
            const auto skeletons = json.value("skeletons", Json::object());
            for (const auto& [name, texture] : textures.items())
                catalog.textures.emplace(name, textureOf(texture));
            for (const auto& [name, animations] : skeletons.items())
                catalog.skeletons[name] = animations.get<std::set<std::string>>();
            files.erase(meta);
        }
        auto& output = outputs[root];
        for (auto& [path, contents] : files) {
            const auto full = prefix + path;
            if (output.count(full))
                throw AssetError(file, "makes " + full + ", which another source makes too");
            catalog.files.insert(path);
            output[full] = std::move(contents);
        }
    }

    void atlas(const std::string& root, const std::string& output, const std::string& name,
               const std::vector<const Source*>& sources, bool translatable) {
        const auto& file = sources.front()->file;
        const bool perLanguage = translatable && translated.count(name);
        for (Language language : LANGUAGES) {
            if (!perLanguage && language != Language::JA) break;
            const auto choice = perLanguage ? std::optional(language) : std::nullopt;
            const auto build = [this, sources, name, choice, file] {
                const auto pictures = render(sources, choice);
                const auto page = pack(file, pictures);
                Json meta;
                for (const auto& each : pictures)
                    meta["textures"][name + "@" + each.picture.name] = describe(each.picture);
                return FileSet{{"atlas/" + name + ".xml", page.xml(name + ".png", name + "@")},
                               {"atlas/" + name + ".png", page.image().encodePng()},
                               {META, meta.dump()}};
            };
            schedule(keyOf("atlas", sources, name + (perLanguage ? std::string(codeOf(language)) : "")),
                     build, root, output + std::string(perLanguage ? suffixOf(language) : "") + "/", file);
        }
    }

    void skeleton(const std::string& root, const std::string& output, const std::string& name,
                  const std::vector<const Source*>& sources, bool translatable) {
        const Source* skeletonFile = nullptr;
        std::vector<const Source*> pictures;
        for (const auto* source : sources) {
            if (fs::path(source->path).filename() == "skeleton.json")
                skeletonFile = source;
            else if (extensionOf(source->path) == ".svg")
                pictures.push_back(source);
            else
                throw AssetError(source->file, "a skeleton's folder holds only skeleton.json and SVG files");
        }
        if (!skeletonFile)
            throw AssetError(sources.front()->file, "the skeleton's folder has no skeleton.json");
        if (pictures.empty()) throw AssetError(skeletonFile->file, "the skeleton has no pictures");
        // a-b-c lies in spine/a/b/.
        std::string folder = "spine/";
        const auto last = name.rfind('-');
        if (last != std::string::npos) {
            auto segments = name.substr(0, last);
            std::replace(segments.begin(), segments.end(), '-', '/');
            folder += segments + "/";
        }
        const bool perLanguage = translatable && translated.count(name);
        for (Language language : LANGUAGES) {
            if (!perLanguage && language != Language::JA) break;
            const auto choice = perLanguage ? std::optional(language) : std::nullopt;
            const auto build = [this, pictures, skeletonFile, folder, name, choice] {
                const auto rendered = render(pictures, choice);
                const auto page = pack(pictures.front()->file, rendered);
                std::set<std::string> regions;
                for (const auto& each : rendered) regions.insert(each.picture.name);
                const auto animations = checkSkeleton(skeletonFile->file, skeletonFile->contents, regions);
                const Json meta = {{"skeletons", {{name, animations}}}};
                return FileSet{{folder + name + ".json", skeletonFile->contents},
                               {folder + name + ".atlas", page.skeletonAtlas(name + ".png")},
                               {folder + name + ".png", page.image().encodePng()},
                               {META, meta.dump()}};
            };
            schedule(keyOf("skeleton", sources, name + (perLanguage ? std::string(codeOf(language)) : "")),
                     build, root, output + std::string(perLanguage ? suffixOf(language) : "") + "/",
                     skeletonFile->file);
        }
    }

    void pictures(const std::string& root, const std::string& prefix, const Source& source) {
        const auto build = [this, &source] {
            FileSet files;
            Json meta = Json::object();
            const auto folder = folderOf(source.path);
            for (const auto& each : render({&source}, std::nullopt)) {
                files[folder + each.picture.name + ".png"] = each.image.encodePng();
                if (folder == "png/") meta["textures"][each.picture.name] = describe(each.picture);
            }
            files[META] = meta.dump();
            return files;
        };
        schedule(keyOf("pictures", {&source}, ""), build, root, prefix, source.file);
    }

    void sound(const std::string& root, const std::string& prefix, const Source& source) {
        const auto build = [&source] {
            const auto samples = Synth::render(source.file, source.contents);
            const auto path =
                source.path.substr(0, source.path.size() - extensionOf(source.path).size()) + ".mp3";
            try {
                return FileSet{{path, encodeMp3(samples, Synth::SAMPLE_RATE)}};
            } catch (const std::runtime_error& error) {
                throw AssetError(source.file, error.what());
            }
        };
        schedule(keyOf("sound", {&source}, ""), build, root, prefix, source.file);
    }

    void page(const std::string& root, const std::string& prefix, const Source& source) {
        if (!hasWording(source.contents))
            return take(root, prefix, {{source.path, source.contents}}, source.file);
        const auto stem = source.path.substr(0, source.path.size() - extensionOf(source.path).size());
        FileSet files;
        for (Language language : LANGUAGES)
            files[stem + std::string(suffixOf(language)) + extensionOf(source.path)] =
                fillWording(source.file, source.contents, language, texts);
        take(root, prefix, std::move(files), source.file);
    }

    // Everything but layouts, which wait for the catalog to be complete.
    void compileTree(const std::vector<Source>& sources, const std::string& root, const std::string& output,
                     bool translatable) {
        const std::string prefix = output.empty() ? "" : output + "/";
        std::map<std::string, std::vector<const Source*>> atlases;
        std::map<std::string, std::vector<const Source*>> skeletons;
        for (const auto& source : sources) {
            const auto parts = components(source.path);
            const auto extension = extensionOf(source.path);
            if (parts.size() >= 3 && parts[0] == "atlas") {
                if (extension != ".svg" || parts.size() != 3)
                    throw AssetError(source.file, "an atlas folder holds only SVG files");
                atlases[parts[1]].push_back(&source);
            } else if (parts.size() >= 3 && parts[0] == "spine") {
                skeletons[parts[1]].push_back(&source);
            } else if (parts[0] == "json" && extension == ".json") {
                catalog.layouts.insert(fs::path(source.path)
                                           .filename()
                                           .string()
                                           .substr(0, fs::path(source.path).filename().string().find('.')));
                layouts.push_back({source, root, prefix});
            } else if (extension == ".svg") {
                pictures(root, prefix, source);
            } else if (extension == ".sound") {
                sound(root, prefix, source);
            } else if (extension == ".html" || extension == ".htm") {
                page(root, prefix, source);
            } else {
                take(root, prefix, {{source.path, source.contents}}, source.file);
            }
        }
        for (const auto& [name, members] : atlases) atlas(root, output, name, members, translatable);
        for (const auto& [name, members] : skeletons) skeleton(root, output, name, members, translatable);
    }

    void compileLayouts() {
        const LayoutExpander expander(presets, catalog);
        LayoutChecker checker(catalog);
        for (const auto& [source, root, prefix] : layouts) {
            const auto json = Json::parse(source.contents, nullptr, false, true);
            if (json.is_discarded() || !json.is_object())
                throw AssetError(source.file, "is not a JSON object");
            const bool packaged = json.contains("layout");
            const auto layout = packaged ? json : expander.expand(source.file, json);
            const auto name = fs::path(source.path).filename().string();
            checker.check(source.file, name.substr(0, name.find('.')), layout);
            take(root, prefix, {{source.path, packaged ? source.contents : layout.dump()}}, source.file);
        }
        checker.finish();
    }

    void compileSettings() {
        if (!settingCompiler) return;
        FileSet settings;
        for (auto& source : list(options.source / "settings", displayName("settings")))
            settings[source.path] = std::move(source.contents);
        take("package", "rsrc/setting/", settingCompiler(texts, settings), displayName("settings"));
    }
};

Compiler::Compiler(Options options) : options(std::move(options)) {}
Compiler::~Compiler() = default;

void Compiler::setSettingCompiler(SettingCompiler compiler) {
    settingCompiler = std::move(compiler);
}

Compiler::Report Compiler::run() {
    Run run(options, settingCompiler);
    run.loadCommon();
    std::vector<std::vector<Source>> trees;
    for (const auto& tree : TREES) {
        trees.push_back(run.list(options.source / tree.source, run.displayName(tree.source)));
        run.compileTree(trees.back(), "package", tree.output, tree.translatable);
    }
    if (!options.served.empty()) {
        const auto shownAs =
            (options.served.parent_path().filename() / options.served.filename()).generic_string();
        trees.push_back(run.list(options.served, shownAs));
        run.compileTree(trees.back(), "served", "", false);
    }
    run.runJobs();
    run.compileLayouts();
    run.compileSettings();
    run.report.written += syncFolder(options.packageOutput, run.outputs["package"]);
    run.report.written += syncFolder(options.servedOutput, run.outputs["served"]);
    return run.report;
}

}  // namespace zubrix::assetc
