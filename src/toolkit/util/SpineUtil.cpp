/*
 * Loads a skeletal animation by name through the installed SpineSource and hands over a finished
 * SpineResource. loadSkeletonAnimation() creates a Load, whose steps run as a chain of callbacks:
 * atlas bytes, page pictures by index, skeleton bytes, then parsing. What one step learns is kept
 * in the Load for the later ones, and a step that cannot go on leaves the chain through fail().
 * makePath() and getPageNames() supply the paths and page names the chain works with.
 */
#include "toolkit/util/SpineUtil.h"

#include <exception>
#include <memory>

#include "platform/core/Services.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Files.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {

namespace {

constexpr std::string_view ROOT = "rsrc/spine/";
constexpr std::string_view SPINE_FOLDER = "spine/";

struct Sources {
    SpineSource source;
};

// One load in progress; each step holds it until the next answers.
struct Load : std::enable_shared_from_this<Load> {
    std::string name;
    bool translate = false;
    SpineUtil::Loaded loaded;
    SpineUtil::Failed failed;
    std::string folder;
    std::string atlasText;
    std::vector<std::string> pageNames;
    std::map<std::string, Ref<Texture>> pictures;

    // The reason is prefixed with the requested name, as in "crane_game-goal_spine: the atlas is
    // missing".
    void fail(const std::string& reason) { callOnce(failed, name + ": " + reason); }

    void start() {
        const auto& source = SpineUtil::source();
        // Checked only here: the later steps fetch source() afresh and call it directly, so both
        // functions must stay installed while a load runs.
        if (!source.loadBytes || !source.loadTexture) return fail("no source of skeletal files is installed");
        folder = SpineUtil::makePath(name, std::nullopt, translate);
        const std::string atlasPath = SpineUtil::makePath(name, ".atlas", translate);
        // Only the part after the first "spine/" is resolved, here against ROOT even for a
        // translated name. Both roots that makePath() can choose contain "spine/", so the search
        // finds it.
        if (!Files::resolve(std::string(ROOT),
                            atlasPath.substr(atlasPath.find(SPINE_FOLDER) + SPINE_FOLDER.size()))) {
            return fail("the name is not a safe path");
        }
        // The captured self is what keeps the Load alive once loadSkeletonAnimation() has
        // returned.
        source.loadBytes(atlasPath, [self = shared_from_this()](std::optional<Bytes> bytes) {
            self->onAtlas(std::move(bytes));
        });
    }

    void onAtlas(std::optional<Bytes> bytes) {
        if (!bytes) return fail("the atlas is missing");
        atlasText.assign(bytes->begin(), bytes->end());
        pageNames = SpineUtil::getPageNames(atlasText);
        if (pageNames.empty()) return fail("the atlas has no pages");
        // Page names come from the atlas file, so the whole list is checked before the first
        // picture is requested.
        for (const auto& page : pageNames) {
            if (!Files::resolve(folder, page)) return fail("the page \"" + page + "\" is not a safe path");
        }
        requestPage(0);
    }

    void requestPage(std::size_t index) {
        // An index equal to the count means the pictures are complete. With two pages the calls
        // run 0, 1, 2, and the last one asks for the skeleton.
        if (index == pageNames.size()) return requestSkeleton();
        SpineUtil::source().loadTexture(
            folder + pageNames[index], [self = shared_from_this(), index](Ref<Texture> picture) {
                if (!picture) {
                    return self->fail("the page \"" + self->pageNames[index] + "\" is missing");
                }
                self->pictures[self->pageNames[index]] = std::move(picture);
                self->requestPage(index + 1);
            });
    }

    void requestSkeleton() {
        SpineUtil::source().loadBytes(
            SpineUtil::makePath(name, ".json", translate),
            [self = shared_from_this()](std::optional<Bytes> bytes) { self->onSkeleton(std::move(bytes)); });
    }

    void onSkeleton(std::optional<Bytes> bytes) {
        if (!bytes) return fail("the skeleton is missing");
        SpineResource resource;
        try {
            // The atlas is read first because readSkeleton() takes it. An exception from either
            // reader ends the load as a failure with the exception's message.
            resource.atlas = skeleton::readAtlas(atlasText, name + ".atlas");
            const std::string json(bytes->begin(), bytes->end());
            resource.data = skeleton::readSkeleton(json, name + ".json", *resource.atlas);
        } catch (const std::exception& error) {
            return fail(error.what());
        }
        // The keys are the addresses of the atlas's own pages, so they hold only while that atlas
        // lives; the resource carries both together. A page whose parsed name matches no loaded
        // picture gets no entry.
        for (const auto& page : resource.atlas->pages) {
            const auto picture = pictures.find(page->name);
            if (picture != pictures.end()) resource.pages[page.get()] = picture->second;
        }
        // Dropped before the success call, so this load can no longer report a failure.
        failed = nullptr;
        callOnce(loaded, std::move(resource));
    }
};

}  // namespace

void SpineUtil::setSource(SpineSource source) {
    service<Sources>().source = std::move(source);
}

const SpineSource& SpineUtil::source() {
    return service<Sources>().source;
}

std::string SpineUtil::makePath(std::string_view name, std::optional<std::string_view> extension,
                                bool translate) {
    std::string path = translate ? VeskGlobal::getRsrcDir() + std::string(SPINE_FOLDER) : std::string(ROOT);
    std::size_t begin = 0;
    // Each dash closes one folder, and the full name is then used for the file: "a-b-c" with
    // ".atlas" ends in "a/b/a-b-c.atlas". A name without a dash adds no folder.
    for (std::size_t dash = name.find('-'); dash != std::string_view::npos; dash = name.find('-', begin)) {
        path.append(name.substr(begin, dash - begin)).append("/");
        begin = dash + 1;
    }
    if (extension) path.append(name).append(*extension);
    return path;
}

std::vector<std::string> SpineUtil::getPageNames(std::string_view atlasText) {
    std::vector<std::string> names;
    bool inPage = false;
    std::size_t begin = 0;
    while (begin <= atlasText.size()) {
        std::size_t end = atlasText.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = atlasText.size();
        std::string_view line = atlasText.substr(begin, end - begin);
        const auto first = line.find_first_not_of(" \t\f\v");
        // Trimming makes a line of spaces count as blank, so it ends a page block too.
        line = first == std::string_view::npos
                   ? std::string_view{}
                   : line.substr(first, line.find_last_not_of(" \t\f\v") - first + 1);
        if (line.empty()) {
            inPage = false;
        } else if (!inPage) {
            // Only the line that opens a block is a page name; the lines after it are skipped
            // until a blank one.
            names.emplace_back(line);
            inPage = true;
        }
        if (end == atlasText.size()) break;
        // "\r\n" is stepped over as one break. Taken as two, it would leave an empty line between
        // them, and every following line would look like the start of a page.
        begin = end + (atlasText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return names;
}

void SpineUtil::loadSkeletonAnimation(const std::string& name, bool translate, Loaded loaded, Failed failed) {
    // Must be owned by a shared_ptr before start(), which calls shared_from_this().
    auto load = std::make_shared<Load>();
    load->name = name;
    load->translate = translate;
    load->loaded = std::move(loaded);
    load->failed = std::move(failed);
    load->start();
}

std::optional<skeleton::Event::Parameters> SpineUtil::parsEventString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return skeleton::Event::parametersOf(text);
}

}  // namespace zubrix
