/*
 * Compiles the source folders into two output trees, the package and the served files.
 * Compiler::run() drives a Run, which holds all state of one build: it loads the common texts,
 * definitions and settings, sorts each source to a direct copy, a queued job or the waiting
 * layouts, and then runs the jobs. Results pass through take(), which fills the output trees and
 * the catalog. Layouts come after the jobs because they are checked against that catalog, and
 * settings come after the layouts. The output folders are synced last.
 */
#include "assetc/Compiler.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Builds.h"
#include "assetc/Cache.h"
#include "assetc/Catalog.h"
#include "assetc/FileIo.h"
#include "assetc/FontFinder.h"
#include "assetc/Hash.h"
#include "assetc/JobQueue.h"
#include "assetc/LayoutChecker.h"
#include "assetc/LayoutExpander.h"
#include "assetc/Presets.h"
#include "assetc/SourceFile.h"
#include "assetc/SvgShared.h"
#include "assetc/SyncFolder.h"
#include "assetc/TextTable.h"
#include "assetc/Wording.h"

namespace zubrix::assetc {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Sources = std::vector<const SourceFile*>;

// A folder of assets/ and where it goes inside the package. Only "rsrc" has a tree a language.
struct Tree {
    const char* source;
    const char* output;
    // Whether atlases and skeletons listed as translated get a tree for each language.
    bool translatable;
};
constexpr Tree TREES[] = {{"embedded", "embedded", false}, {"boot", "assets", false}, {"rsrc", "rsrc", true}};

// Keys into Run::outputs.
const std::string PACKAGE = "package";
const std::string SERVED = "served";

// With its point, and only the last one: "a.b.svg" gives ".svg".
std::string extensionOf(const std::string& path) {
    return fs::path(path).extension().string();
}

// A layout's name: its file name up to the first ".".
std::string layoutName(const std::string& path) {
    const auto name = fs::path(path).filename().string();
    return name.substr(0, name.find('.'));
}

}  // namespace

// The state of one build. Jobs hold references to its texts and shared definitions, so it has to
// stay in place until they have run.
struct Compiler::Run {
    const Options& options;
    const SettingCompiler& settingCompiler;
    Cache cache;
    Report report;
    TextTable texts;
    Presets presets;
    SvgShared shared;
    // Both digests go into the cache keys, so loadCommon() must set them before anything is
    // scheduled.
    std::string sharedDigest;  // of what every picture may use
    std::string textsDigest;   // of what every wording may use
    // Names of atlases and skeletons, from package.json.
    std::set<std::string> translated;
    Catalog catalog;
    std::map<std::string, FileSet> outputs;  // the package and the served tree

    // Where the result of each job of the queue goes, in the same order.
    struct Destination {
        std::string root;
        std::string prefix;
        std::string file;
    };
    JobQueue queue;
    // Entry i belongs to job i of the queue; schedule() adds to both.
    std::vector<Destination> destinations;

    struct PendingLayout {
        SourceFile source;
        std::string root;
        std::string prefix;
    };
    std::vector<PendingLayout> layouts;

    Run(const Options& options, const SettingCompiler& settingCompiler)
        : options(options), settingCompiler(settingCompiler), cache(options.cache) {}

    // Holds references, not copies, and is therefore cheap to capture in each job.
    PictureContext pictureContext() const { return {texts, shared}; }

    // A source as errors name it, from the folder of the sources: "assets/rsrc/json/Top.json".
    std::string displayName(const fs::path& path) const {
        // A path that ends in a slash has an empty file name, so "game/assets/" takes "assets"
        // from its parent path.
        const auto folder = options.source.lexically_normal();
        const auto name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
        return (name / path).generic_string();
    }

    // Reads a folder with all its subfolders. A missing folder counts as empty, which makes each
    // source folder optional.
    std::vector<SourceFile> list(const fs::path& folder, const std::string& shownAs) const {
        std::vector<SourceFile> sources;
        if (!fs::is_directory(folder)) return sources;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const auto path = fs::relative(entry.path(), folder).generic_string();
            sources.push_back({shownAs + "/" + path, path, readFile(entry.path())});
        }
        // Directory iteration has no fixed order. Sorting keeps cache keys, the order of pictures
        // on a page and the first error the same from run to run.
        std::sort(sources.begin(), sources.end(),
                  [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        return sources;
    }

    // A stray file or folder is more likely a slip than something meant to be left out.
    void checkTopLevel() const {
        static const std::set<std::string> KNOWN = {"embedded", "boot",   "rsrc",         "texts",
                                                    "settings", "shared", "presets.json", "package.json"};
        for (const auto& entry : fs::directory_iterator(options.source)) {
            const auto name = entry.path().filename().string();
            if (!KNOWN.count(name) && entry.path().extension() != ".md")
                throw AssetError(displayName(name), "is no folder or file that the sources may have");
        }
    }

    // Loads what every later step relies on. The texts and shared definitions have to be complete
    // before their digests are taken, and the translated names have to be known before
    // compileTree() schedules atlases and skeletons.
    void loadCommon() {
        checkTopLevel();
        catalog.texts = &texts;
        for (const auto& source : list(options.source / "texts", displayName("texts"))) {
            if (extensionOf(source.path) != ".json")
                throw AssetError(source.file, "is not a JSON file of texts");
            texts.read(source.file, source.contents);
        }
        // Taken over the parsed entries instead of the files, so spacing in the JSON does not
        // invalidate cached results.
        Hash digest;
        for (const auto& [key, entry] : texts.entries()) {
            digest.add(key);
            for (const auto& text : entry) digest.add(text);
        }
        textsDigest = digest.hex();

        for (const auto& source : list(options.source / "shared", displayName("shared"))) {
            // SVG files may lie at any depth, while the style sheet counts only directly inside
            // shared/.
            if (extensionOf(source.path) == ".svg")
                shared.addDefinitions(source.file, source.contents);
            else if (source.path == "style.css")
                shared.css = source.contents;
            else
                throw AssetError(source.file, "shared/ holds only SVG files and style.css");
        }
        sharedDigest = Hash().add(shared.defs).add(shared.css).hex();

        if (fs::exists(options.source / "presets.json"))
            presets.read(displayName("presets.json"), readFile(options.source / "presets.json"));
        if (fs::exists(options.source / "package.json")) readPackage(displayName("package.json"));
    }

    // {"translated": [ATLAS or SKELETON], "fonts": {NAME: FONTCONFIG PATTERN}}
    void readPackage(const std::string& file) {
        // The flags make the parser return a discarded value instead of throwing, and let it
        // accept comments.
        const auto json = Json::parse(readFile(options.source / "package.json"), nullptr, false, true);
        if (json.is_discarded() || !json.is_object()) throw AssetError(file, "is not a JSON object");
        // An unknown key is an error so that a misspelt one does not pass unnoticed.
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
                // Turns the pattern into the path of a font file; a failure is reported with the
                // font's name.
                path = findFontFile(pattern.get<std::string>());
            } catch (const std::runtime_error& error) {
                throw AssetError(file, "font \"" + name + "\": " + error.what());
            }
            // The font is packaged under its configured name with the extension of the file found:
            // "Main" with a .ttf file becomes embedded/fonts/Main.ttf. It is copied at once,
            // without a job or the cache.
            take(PACKAGE, "embedded/fonts/", {{name + extensionOf(path), readFile(path)}}, file);
        }
    }

    // Everything that a job's result depends on: a sound ignores the pictures' shared definitions, and
    // only a source that names a text key depends on the texts.
    std::string keyOf(const std::string& kind, const Sources& sources, const std::string& extra) const {
        Hash hash;
        // The salt and the kind of job come first, so equal sources give different keys for
        // different kinds. A sound adds an empty text in place of the digest.
        hash.add(options.salt).add(kind).add(extra).add(kind == "sound" ? "" : sharedDigest);
        // One source that uses a text key is enough to tie the whole job to the texts.
        const bool keyed = std::any_of(sources.begin(), sources.end(), [](const SourceFile* source) {
            return usesTextKeys(source->contents);
        });
        hash.add(keyed ? textsDigest : "");
        // The path counts as well as the contents, because names of output files are derived from
        // it.
        for (const auto* source : sources) hash.add(source->path).add(source->contents);
        return hash.hex();
    }

    // Adds to the queue and to the destinations together; runJobs() pairs them by index, so jobs
    // must not be queued any other way.
    void schedule(std::string key, std::function<FileSet()> build, Destination destination) {
        queue.add(std::move(key), std::move(build));
        destinations.push_back(std::move(destination));
    }

    // Runs the queue, then files the results one by one in the order in which they were scheduled,
    // whether built or reused. The catalog and any error about duplicates thus follow that order.
    void runJobs() {
        JobQueue::Counts counts;
        auto results = queue.run(cache, options.jobs, counts);
        report.built += counts.built;
        report.reused += counts.reused;
        for (std::size_t i = 0; i < results.size(); ++i)
            take(destinations[i].root, destinations[i].prefix, std::move(results[i]), destinations[i].file);
        destinations.clear();
    }

    // Takes files into an output tree, and what a job made into the catalog.
    void take(const std::string& root, const std::string& prefix, FileSet files, const std::string& file) {
        // The catalog entry is removed first, since it is no file and must not reach the output
        // tree.
        if (auto entry = files.find(CATALOG_ENTRY); entry != files.end()) {
            addToCatalog(entry->second, catalog);
            files.erase(entry);
        }
        auto& output = outputs[root];
        for (auto& [path, contents] : files) {
            const auto full = prefix + path;
            // Two sources that make the same file are an error; otherwise the later one would
            // silently replace the earlier.
            if (output.count(full))
                throw AssetError(file, "makes " + full + ", which another source makes too");
            // Recorded without the prefix, as layouts write it. The same path in several language
            // trees is kept once.
            catalog.files.insert(path);
            output[full] = std::move(contents);
        }
    }

    // A translated atlas or skeleton is made once a language, into the language's tree.
    template <class Build>
    void perLanguage(const std::string& kind, const std::string& name, const Sources& sources,
                     const std::string& root, const std::string& output, bool translatable,
                     const std::string& file, Build build) {
        // Needs both a tree that allows it and the name in package.json's list.
        const bool each = translatable && translated.count(name);
        for (Language language : LANGUAGES) {
            // Without translation a single job is wanted. JA has to come first in LANGUAGES, as
            // the loop stops at the first other language.
            if (!each && language != Language::JA) break;
            // Without a language, the build itself makes a suffixed picture for each language
            // where a source has wording.
            const auto choice = each ? std::optional(language) : std::nullopt;
            // For the tree "rsrc", the English files go into "rsrc_en/".
            const auto tree = output + std::string(each ? suffixOf(language) : "") + "/";
            // The language joins the key because the jobs of one atlas otherwise have the same
            // sources and name, and would share one cache entry.
            schedule(keyOf(kind, sources, name + (each ? std::string(codeOf(language)) : "")),
                     [build, choice] { return build(choice); }, {root, tree, file});
        }
    }

    void atlas(const std::string& root, const std::string& output, const std::string& name,
               const Sources& sources, bool translatable) {
        // The job captures name, list and context by value, since it runs after the maps in
        // compileTree() are gone. The list itself holds pointers to sources, which live on in
        // Compiler::run().
        const auto context = pictureContext();
        perLanguage("atlas", name, sources, root, output, translatable, sources.front()->file,
                    [name, sources, context](std::optional<Language> language) {
                        return buildAtlas(name, sources, language, context);
                    });
    }

    // Splits the folder into the one skeleton.json and its pictures, and rejects anything else.
    void skeleton(const std::string& root, const std::string& output, const std::string& name,
                  const Sources& sources, bool translatable) {
        const SourceFile* skeletonFile = nullptr;
        Sources pictures;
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
        // buildSkeleton() names the first picture's file in errors and so needs at least one.
        if (pictures.empty()) throw AssetError(skeletonFile->file, "the skeleton has no pictures");
        const auto context = pictureContext();
        // The key covers all sources, skeleton.json included, so a change to the animations alone
        // rebuilds the result too.
        perLanguage("skeleton", name, sources, root, output, translatable, skeletonFile->file,
                    [name, skeletonFile, pictures, context](std::optional<Language> language) {
                        return buildSkeleton(name, *skeletonFile, pictures, language, context);
                    });
    }

    // A page without wording is copied unchanged. With wording it becomes a page for each
    // language: "help/index.html" also yields "help/index_en.html". This is done at once, without
    // the queue, so the texts must already be loaded.
    void page(const std::string& root, const std::string& prefix, const SourceFile& source) {
        if (!hasWording(source.contents))
            return take(root, prefix, {{source.path, source.contents}}, source.file);
        const auto extension = extensionOf(source.path);
        const auto stem = source.path.substr(0, source.path.size() - extension.size());
        FileSet files;
        for (Language language : LANGUAGES)
            files[stem + std::string(suffixOf(language)) + extension] =
                fillWording(source.file, source.contents, language, texts);
        take(root, prefix, std::move(files), source.file);
    }

    // Everything but layouts, which wait for the catalog to be complete.
    void compileTree(const std::vector<SourceFile>& sources, const std::string& root,
                     const std::string& output, bool translatable) {
        // An empty output means the root of the tree, where a leading slash would be wrong.
        const std::string prefix = output.empty() ? "" : output + "/";
        // Atlases and skeletons gather their members here under the folder's name, since one job
        // needs them all. The pointers lead into the caller's vector, which must not change until
        // the jobs have run.
        std::map<std::string, Sources> atlases;
        std::map<std::string, Sources> skeletons;
        const auto context = pictureContext();
        for (const auto& source : sources) {
            std::vector<std::string> parts;
            for (const auto& part : fs::path(source.path)) parts.push_back(part.string());
            const auto extension = extensionOf(source.path);
            // At least three parts means a file inside a named folder: "atlas/common/ok.svg"
            // belongs to the atlas "common". A file directly in atlas/ falls through to the cases
            // below.
            if (parts.size() >= 3 && parts[0] == "atlas") {
                if (extension != ".svg" || parts.size() != 3)
                    throw AssetError(source.file, "an atlas folder holds only SVG files");
                atlases[parts[1]].push_back(&source);
            } else if (parts.size() >= 3 && parts[0] == "spine") {
                // Deeper files join the same skeleton, as only the first folder under spine/ gives
                // the name.
                skeletons[parts[1]].push_back(&source);
            } else if (parts[0] == "json" && extension == ".json") {
                // Registered now, so that every layout name is known before the first layout is
                // checked, whatever their order.
                catalog.layouts.insert(layoutName(source.path));
                layouts.push_back({source, root, prefix});
            } else if (extension == ".svg") {
                // An SVG outside the atlas and skeleton folders becomes PNG files beside it, in a
                // job of its own.
                schedule(keyOf("pictures", {&source}, ""),
                         [&source, context] { return buildPictures(source, context); },
                         {root, prefix, source.file});
            } else if (extension == ".sound") {
                schedule(keyOf("sound", {&source}, ""), [&source] { return buildSound(source); },
                         {root, prefix, source.file});
            } else if (extension == ".html" || extension == ".htm") {
                page(root, prefix, source);
            } else {
                take(root, prefix, {{source.path, source.contents}}, source.file);
            }
        }
        // Scheduled only after the loop, when each group is complete. The maps go by name, which
        // keeps the order of jobs steady.
        for (const auto& [name, members] : atlases) atlas(root, output, name, members, translatable);
        for (const auto& [name, members] : skeletons) skeleton(root, output, name, members, translatable);
    }

    // Expands, checks and files the waiting layouts. It needs the textures, files and skeletons
    // that runJobs() put into the catalog.
    void compileLayouts() {
        const LayoutExpander expander(presets, catalog);
        LayoutChecker checker(catalog);
        for (const auto& [source, root, prefix] : layouts) {
            const auto json = Json::parse(source.contents, nullptr, false, true);
            if (json.is_discarded() || !json.is_object())
                throw AssetError(source.file, "is not a JSON object");
            // A source that already has the key "layout" is in its final form: it is checked like
            // the others, but packaged with its own text. Anything else is expanded and written
            // out anew.
            const bool packaged = json.contains("layout");
            const auto layout = packaged ? json : expander.expand(source.file, json);
            checker.check(source.file, layoutName(source.path), layout);
            take(root, prefix, {{source.path, packaged ? source.contents : layout.dump()}}, source.file);
        }
        // Comes after the loop, once the checker has seen every layout.
        checker.finish();
    }

    void compileSettings() {
        // Without a compiler for them, settings are skipped and not even read.
        if (!settingCompiler) return;
        FileSet settings;
        for (auto& source : list(options.source / "settings", displayName("settings")))
            settings[source.path] = std::move(source.contents);
        // Gets the served tree as filled so far, so the served sources and jobs must be done by
        // now.
        auto files = settingCompiler(texts, settings, outputs[SERVED]);
        // The results go through take() like all others, so a setting that would overwrite an
        // existing file is an error.
        take(PACKAGE, "rsrc/setting/", std::move(files.packaged), displayName("settings"));
        take(SERVED, "", std::move(files.served), displayName("settings"));
    }
};

Compiler::Compiler(Options options) : options(std::move(options)) {}
Compiler::~Compiler() = default;

// Has to be called before run() to take effect.
void Compiler::setSettingCompiler(SettingCompiler compiler) {
    settingCompiler = std::move(compiler);
}

// Each call builds from a fresh Run; only the cache folder carries results from one call to the
// next.
Compiler::Report Compiler::run() {
    Run run(options, settingCompiler);
    run.loadCommon();
    // The jobs refer to the sources, which therefore live until the end.
    std::vector<std::vector<SourceFile>> trees;
    for (const auto& tree : TREES) {
        // Growing the outer vector moves the inner ones without moving their elements, so pointers
        // held by earlier jobs stay valid.
        trees.push_back(run.list(options.source / tree.source, run.displayName(tree.source)));
        run.compileTree(trees.back(), PACKAGE, tree.output, tree.translatable);
    }
    if (!options.served.empty()) {
        // Errors name a served file from the last two folders: "/work/game/public" is shown as
        // "game/public".
        const auto shownAs =
            (options.served.parent_path().filename() / options.served.filename()).generic_string();
        trees.push_back(run.list(options.served, shownAs));
        run.compileTree(trees.back(), SERVED, "", false);
    }
    // Runs once all trees are scheduled, so one queue serves the package and the served files
    // alike.
    run.runJobs();
    run.compileLayouts();
    run.compileSettings();
    // An error in any earlier step leaves through an exception before this point, so neither
    // output folder is synced from a half-finished build.
    run.report.written += syncFolder(options.packageOutput, run.outputs[PACKAGE]);
    run.report.written += syncFolder(options.servedOutput, run.outputs[SERVED]);
    return run.report;
}

}  // namespace zubrix::assetc
