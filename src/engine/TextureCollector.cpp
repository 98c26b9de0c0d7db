/*
 * Loads textures, atlases and particle descriptions by name, caches them, and fetches what a
 * layout needs before it is built. For a build, init() walks the layout and lists its entries,
 * preloadTextures() fetches referenced layouts in rounds until none is missing, and getTextures()
 * gathers everything into one table that the asset mediator holds during the build. The
 * loadTexture() family goes through request() instead. All of them share the caches held in a
 * service, and each answer looks there again, because several loads of one name may be under way
 * at once.
 */
#include "engine/TextureCollector.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AppAssetMediator.h"
#include "engine/Engine.h"
#include "engine/RsrcManager.h"
#include "engine/SequentialCallbacks.h"
#include "engine/TaskQueue.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/AssetMediator.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

constexpr const char* RSRC_FOLDER = "rsrc/";
constexpr const char* ASSETS_FOLDER = "assets/";
constexpr const char* LAYOUT_FOLDER = "rsrc/json/";
constexpr const char* PEX_SUFFIX = ".pex";

// Textures are kept under the name they were asked for, atlases under the part before the '@'.
// Prizes have a map of their own so that they can be limited and cleared apart from the rest.
struct Caches {
    std::map<std::string, Ref<Texture>, std::less<>> textures;
    std::map<std::string, Ref<TextureAtlas>, std::less<>> atlases;
    std::map<std::string, Ref<Texture>, std::less<>> prizes;
    // Newest first, by the first request.
    std::vector<std::string> prizeNames;
};

Caches& caches() {
    return service<Caches>();
}

using Answer = std::function<void(const Ref<Texture>& texture, const Ref<const Bitmap>& loaded)>;

// Translation matters just for the rsrc side: with `isRsrc` false even a translated atlas comes
// from the assets folder. For an untranslated atlas "ui", atlasPath() gives "rsrc/atlas/ui.xml" or
// "assets/atlas/ui.xml".
std::string atlasFolder(std::string_view atlasName, bool isRsrc) {
    if (!isRsrc) return ASSETS_FOLDER;
    return TextureCollector::isTranslatedAtlas(atlasName) ? VeskGlobal::getRsrcDir() : RSRC_FOLDER;
}

std::string atlasPath(const std::string& atlasName, bool isRsrc) {
    return atlasFolder(atlasName, isRsrc) + "atlas/" + atlasName + ".xml";
}

// A repeated name keeps its place. A full list is cut by one at its old end before the new name
// goes in front: with a limit of 3, "c", "b", "a" and a new "d" become "d", "c", "b".
void rememberPrizeName(const std::string& name) {
    auto& names = caches().prizeNames;
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    if (names.size() >= TextureCollector::MAX_PRIZE_NAMES)
        names.resize(TextureCollector::MAX_PRIZE_NAMES - 1);
    names.insert(names.begin(), name);
}

// Serves answers for which no loaded bitmap is at hand: cached textures and atlas regions.
Ref<const Bitmap> readBack(const Ref<Texture>& texture) {
    return texture ? std::make_shared<const Bitmap>(texture->toBitmap()) : nullptr;
}

// Every form of loadTexture() comes here; `wantsBitmap` asks for the bitmap of the answer.
void request(const std::string& name, bool isZubrixPrize, bool wantsBitmap, Answer answer) {
    // A name with an atlas is settled here and never reaches the prize cache, whatever
    // `isZubrixPrize` says.
    const auto atlasName = TextureCollector::getAtlasName(name);
    if (!atlasName.empty()) {
        const auto regionOf = [name, wantsBitmap, answer](const Ref<TextureAtlas>& atlas) {
            auto region = atlas ? atlas->texture(name) : nullptr;
            answer(region, wantsBitmap ? readBack(region) : nullptr);
        };
        // A cached atlas or texture answers before request() returns, so callers must be ready for
        // their callback to run inside the call.
        if (const auto found = caches().atlases.find(atlasName); found != caches().atlases.end())
            return regionOf(found->second);
        RsrcManager::getInstance().loadTextureAtlas(
            atlasPath(atlasName, true),
            [atlasName, regionOf](const Xml& description, Ref<const Bitmap> image, bool failed) {
                regionOf(TextureCollector::atlasOf(atlasName, description, image, failed));
            });
        return;
    }
    auto& cache = isZubrixPrize ? caches().prizes : caches().textures;
    // The name is remembered at the request, before it is known whether the load succeeds.
    if (isZubrixPrize) rememberPrizeName(name);
    if (const auto found = cache.find(name); found != cache.end())
        return answer(found->second, wantsBitmap ? readBack(found->second) : nullptr);
    // "coin" becomes "rsrc/png/coin.png", while a name with a point is taken as a complete path.
    const auto path =
        name.find('.') == std::string::npos ? std::string(RSRC_FOLDER) + "png/" + name + ".png" : name;
    RsrcManager::getInstance().loadBitmapData(
        path, isZubrixPrize, [name, isZubrixPrize, answer](Ref<const Bitmap> bitmap, bool failed) {
            if (!bitmap) return answer(nullptr, nullptr);
            auto& cache = isZubrixPrize ? caches().prizes : caches().textures;
            // Another request of the name may have been answered first: its texture is the one.
            if (const auto found = cache.find(name); found != cache.end())
                return answer(found->second, bitmap);
            auto texture = Texture::fromBitmap(*bitmap, 1, true, true);
            // A failed load may still bring a bitmap. Its texture is answered but not cached, so
            // the next request of the name loads again.
            if (!failed) {
                cache.emplace(name, texture);
                // Over the limit, the textures whose names have dropped off the remembered list
                // go; the list itself stays.
                if (isZubrixPrize && cache.size() > TextureCollector::MAX_PRIZE_TEXTURES)
                    TextureCollector::clearZubrixPrizeTextureCache(caches().prizeNames, false);
            }
            answer(texture, bitmap);
        });
}

// One getTextures() call: its table, its queue and the keys that it has begun.
class Gathering : public Object {
public:
    Gathering(bool isRsrc, TextureCollector::TableCallback callback)
        : isRsrc(isRsrc), callback(std::move(callback)) {}

    void add(const TextureCollector::Entry& entry);
    void finish();

private:
    void addParticle(const std::string& name);
    void addAtlasTexture(const std::string& name, const std::string& atlasName);
    void addPlainTexture(const std::string& name);
    // A task under `key`, once a call: `load` starts the load, and calls its argument when the entry is in.
    void addTask(const std::string& key, std::function<void(const Ref<Gathering>& self, Callback done)> load);
    std::string folder() const { return isRsrc ? RSRC_FOLDER : ASSETS_FOLDER; }

    bool isRsrc;
    TextureCollector::TableCallback callback;
    // Shared with the callback, which gets it as const. An entry that could not be loaded is
    // simply absent.
    std::shared_ptr<TextureTable> table = std::make_shared<TextureTable>();
    Ref<TaskQueue> queue = make<TaskQueue>();
    // Textures are entered by name and particles by name with ".pex", so a texture and a particle
    // both called "fire" do not block each other.
    std::set<std::string, std::less<>> begun;
};

// The particle test comes first, so a particle's name is never read as an atlas name. JSON entries
// add nothing to the table.
void Gathering::add(const TextureCollector::Entry& entry) {
    if (entry.cls == TextureCollector::PEX) return addParticle(entry.name);
    if (entry.cls == TextureCollector::JSON) return;
    const auto atlasName = TextureCollector::getAtlasName(entry.name);
    if (!atlasName.empty()) return addAtlasTexture(entry.name, atlasName);
    addPlainTexture(entry.name);
}

void Gathering::addParticle(const std::string& name) {
    const auto key = name + PEX_SUFFIX;
    if (table->xmls.contains(key) || begun.contains(key)) return;
    // What the asset manager already holds goes straight into the table and adds no task; the
    // texture methods below do the same.
    if (auto held = Engine::assetManager().xml(name)) {
        table->xmls.emplace(key, std::move(*held));
        return;
    }
    addTask(key, [key, path = folder() + "particle/" + key](const Ref<Gathering>& self, Callback done) {
        RsrcManager::getInstance().loadByteArray(
            path, [self, key, done](Ref<const Bytes> bytes, bool failed) {
                // Every outcome has to reach done(), a parse error included. A task that is never
                // reported would keep the ratio below 1, and the callback would not be called.
                if (bytes && !failed) {
                    try {
                        self->table->xmls.emplace(key, Xml::parse(asText(*bytes)));
                    } catch (const std::exception& error) {
                        trace("[TextureCollector] particle " + key + ": " + error.what());
                    }
                }
                done();
            });
    });
}

void Gathering::addAtlasTexture(const std::string& name, const std::string& atlasName) {
    if (table->textures.contains(name) || begun.contains(name)) return;
    if (auto held = Engine::assetManager().texture(name)) {
        table->textures.emplace(name, std::move(held));
        return;
    }
    // If the cached atlas lacks the region, the entry is left out and nothing is loaded.
    if (const auto found = caches().atlases.find(atlasName); found != caches().atlases.end()) {
        if (auto region = found->second->texture(name)) table->textures.emplace(name, std::move(region));
        return;
    }
    // The task belongs to the region, not to the atlas: two regions of one atlas make two tasks
    // and two load requests. atlasOf() lets both end up with the same atlas.
    addTask(name, [name, atlasName, path = atlasPath(atlasName, isRsrc)](const Ref<Gathering>& self,
                                                                         Callback done) {
        RsrcManager::getInstance().loadTextureAtlas(
            path,
            [self, name, atlasName, done](const Xml& description, Ref<const Bitmap> image, bool failed) {
                if (const auto atlas = TextureCollector::atlasOf(atlasName, description, image, failed)) {
                    if (auto region = atlas->texture(name))
                        self->table->textures.emplace(name, std::move(region));
                }
                done();
            });
    });
}

void Gathering::addPlainTexture(const std::string& name) {
    if (table->textures.contains(name) || begun.contains(name)) return;
    if (auto held = Engine::assetManager().texture(name)) {
        table->textures.emplace(name, std::move(held));
        return;
    }
    if (auto cached = TextureCollector::cachedTexture(name)) {
        table->textures.emplace(name, std::move(cached));
        return;
    }
    // A path with a point names a file of the folder's tree, as layouts write it.
    const auto path =
        name.find('.') == std::string::npos ? folder() + "png/" + name + ".png" : folder() + name;
    addTask(name, [name, path](const Ref<Gathering>& self, Callback done) {
        RsrcManager::getInstance().loadBitmapData(
            path, false, [self, name, done](Ref<const Bitmap> bitmap, bool failed) {
                if (!bitmap) return done();
                // The name may have been cached since the task was added, for instance by
                // request(). Using that texture avoids making a second one.
                if (auto cached = TextureCollector::cachedTexture(name)) {
                    self->table->textures.emplace(name, std::move(cached));
                    return done();
                }
                // New textures are made one a frame, so that a burst of answers does not stall one.
                service<SequentialCallbacks>().add([self, name, bitmap, failed, done] {
                    // Looked up once more, because this step runs later and another one may have
                    // made the texture in between.
                    auto texture = TextureCollector::cachedTexture(name);
                    if (!texture) {
                        texture = Texture::fromBitmap(*bitmap, 1, true, true);
                        if (!failed) caches().textures.emplace(name, texture);
                    }
                    self->table->textures.emplace(name, std::move(texture));
                    done();
                });
            });
    });
}

// The queue belongs to the gathering, so a task that held the gathering strongly would close a
// ring. The task locks it when it runs and passes the strong reference to `load`, whose callbacks
// keep it alive until they answer. shared_from_this() needs the gathering to be owned by a shared
// pointer already.
void Gathering::addTask(const std::string& key,
                        std::function<void(const Ref<Gathering>& self, Callback done)> load) {
    begun.insert(key);
    queue->addTask([weak = Weak<Gathering>(std::static_pointer_cast<Gathering>(shared_from_this())),
                    load = std::move(load)] {
        const auto self = weak.lock();
        if (!self) return;
        load(self, self->queue->doneCallback<>());
    });
}

// To be called once, after the last add(). An empty queue never calls its start function, hence
// the direct answer when everything was at hand. With three tasks the function hears 1/3, 2/3 and
// 1, and the last one hands over the table.
void Gathering::finish() {
    if (queue->numRequested() == 0) return call(callback, std::shared_ptr<const TextureTable>(table));
    // The loads under way hold the gathering until they answer; the queue's own function must not, or a
    // load that never answers (the run ends) would keep it, and its caller, for good.
    queue->startTask(
        [weak = Weak<Gathering>(std::static_pointer_cast<Gathering>(shared_from_this()))](double ratio) {
            const auto self = weak.lock();
            if (self && ratio >= 1) call(self->callback, std::shared_ptr<const TextureTable>(self->table));
        });
}

// A key in "params" wins over the same key on the element itself, even if its value has the wrong
// type: textOf() then finds no text and does not fall back. The pointer leads into `element` and
// is valid while that lives unchanged.
const Json* fieldOf(const Json& element, const char* key) {
    if (const auto params = element.find("params"); params != element.end() && params->is_object()) {
        if (const auto found = params->find(key); found != params->end()) return &*found;
    }
    const auto found = element.find(key);
    return found == element.end() ? nullptr : &*found;
}

std::optional<std::string> textOf(const Json& element, const char* key) {
    const Json* field = fieldOf(element, key);
    if (!field || !field->is_string()) return std::nullopt;
    return field->get<std::string>();
}

const Json* customParam(const Json& element, const char* key) {
    const auto custom = element.find("customParams");
    if (custom == element.end() || !custom->is_object()) return nullptr;
    const auto found = custom->find(key);
    return found == custom->end() ? nullptr : &*found;
}

// Needs a real boolean true; the text "true" does not count.
bool isForEditor(const Json& element) {
    const Json* marked = customParam(element, "forEditor");
    return marked && marked->is_boolean() && marked->get<bool>();
}

}  // namespace

// "ui@coin" gives "ui". "coin" and "@coin" give an empty string and are treated as plain textures.
// The region is later looked up in the atlas by the full name, prefix included.
std::string TextureCollector::getAtlasName(std::string_view name) {
    const auto at = name.find('@');
    if (at == std::string_view::npos || at == 0) return {};
    return std::string(name.substr(0, at));
}

bool TextureCollector::isTranslatedAtlas(std::string_view atlasName) {
    return std::find(std::begin(TRANSLATED_ATLASES), std::end(TRANSLATED_ATLASES), atlasName) !=
           std::end(TRANSLATED_ATLASES);
}

std::string TextureCollector::atlasPath(const std::string& atlasName) {
    // The qualifier is needed: inside the class the plain name finds this one-argument method and
    // hides the function above.
    return zubrix::atlasPath(atlasName, true);
}

// The texture is null when nothing could be loaded, and the callback may run before this returns.
void TextureCollector::loadTexture(const std::string& name, bool isZubrixPrize, TextureCallback callback) {
    request(name, isZubrixPrize, false,
            [callback = std::move(callback)](const Ref<Texture>& texture, const Ref<const Bitmap>&) {
                call(callback, texture);
            });
}

void TextureCollector::loadTexture(const std::string& name, bool isZubrixPrize, std::string tag,
                                   TaggedCallback callback) {
    request(name, isZubrixPrize, false,
            [tag = std::move(tag), callback = std::move(callback)](
                const Ref<Texture>& texture, const Ref<const Bitmap>&) { call(callback, tag, texture); });
}

// Asking for the bitmap makes a difference for cached textures and atlas regions, where it is read
// back from the texture. A freshly loaded plain texture comes with its bitmap anyway.
void TextureCollector::loadTextureWithBitmap(const std::string& name, bool isZubrixPrize,
                                             std::optional<std::string> tag, BitmapCallback callback) {
    request(name, isZubrixPrize, true,
            [tag = std::move(tag), callback = std::move(callback)](const Ref<Texture>& texture,
                                                                   const Ref<const Bitmap>& bitmap) {
                call(callback, tag, texture, bitmap);
            });
}

// The task is reported done after the callback has run, so whoever waits for the queue's ratio of
// 1 finds this texture already dealt with. Add it before the queue is started, since a later task
// is counted but not run.
void TextureCollector::loadTextureForTask(TaskQueue& queue, const std::string& name, bool isZubrixPrize,
                                          TextureCallback callback) {
    queue.addTask([name, isZubrixPrize, callback = std::move(callback), done = queue.doneCallback<>()] {
        loadTexture(name, isZubrixPrize, [callback, done](Ref<Texture> texture) {
            call(callback, std::move(texture));
            done();
        });
    });
}

void TextureCollector::loadTextureForTask(TaskQueue& queue, const std::string& name, bool isZubrixPrize,
                                          std::optional<std::string> tag, OptionalTagCallback callback) {
    queue.addTask([name, isZubrixPrize, tag = std::move(tag), callback = std::move(callback),
                   done = queue.doneCallback<>()] {
        // Goes to request() directly, because the tag is optional here and the tagged
        // loadTexture() takes a plain string.
        request(name, isZubrixPrize, false,
                [tag, callback, done](const Ref<Texture>& texture, const Ref<const Bitmap>&) {
                    call(callback, tag, texture);
                    done();
                });
    });
}

void TextureCollector::getTextures(const std::vector<Entry>& entries, TableCallback callback, bool isRsrc) {
    // This local reference keeps the gathering alive while its tasks start; afterwards the loads
    // under way hold it.
    const auto gathering = make<Gathering>(isRsrc, std::move(callback));
    for (const auto& entry : entries) gathering->add(entry);
    gathering->finish();
}

void TextureCollector::getTextures(const std::vector<std::string>& names, TableCallback callback,
                                   bool isRsrc) {
    std::vector<Entry> entries;
    for (const auto& name : names) entries.push_back({name, {}, {}});
    getTextures(entries, std::move(callback), isRsrc);
}

Ref<TextureAtlas> TextureCollector::atlasOf(const std::string& atlasName, const Xml& description,
                                            const Ref<const Bitmap>& image, bool failed) {
    auto& cache = caches().atlases;
    // An atlas that is already cached wins over the arguments, even if this load failed. Regions
    // asked for at the same time therefore share one texture.
    if (const auto found = cache.find(atlasName); found != cache.end()) return found->second;
    // A failure is not cached, so a later request tries again.
    if (failed || !description || !image) return nullptr;
    try {
        auto atlas = TextureAtlas::read(Texture::fromBitmap(*image, 1, true, true), description);
        cache.emplace(atlasName, atlas);
        return atlas;
    } catch (const std::exception& error) {
        // A description that cannot be read counts as a failed load. Were the exception to leave
        // here, the callers' done() would be skipped.
        trace("[TextureCollector] atlas " + atlasName + ": " + error.what());
        return nullptr;
    }
}

// Prizes and their names stay. Textures that are still referenced elsewhere live on and are merely
// no longer found by name.
void TextureCollector::clearCache() {
    caches().textures.clear();
    caches().atlases.clear();
}

// Without a `keep` list every prize texture goes. With "a", "b" to keep and "a", "c" cached, "a"
// remains.
void TextureCollector::clearZubrixPrizeTextureCache(const std::optional<std::vector<std::string>>& keep,
                                                    bool clearNames) {
    // The list may be the one that is emptied below.
    const auto kept = keep;
    std::erase_if(caches().prizes, [&kept](const auto& entry) {
        return !kept || std::find(kept->begin(), kept->end(), entry.first) == kept->end();
    });
    if (clearNames) caches().prizeNames.clear();
}

void TextureCollector::putCache(const std::string& name, Ref<Texture> texture) {
    // Replaces an earlier texture of the name, unlike the loads, which keep the first. A null
    // texture is ignored and cannot wipe an entry.
    if (!name.empty() && texture) caches().textures[name] = std::move(texture);
}

// Looks in the cache of plain textures and starts no load; prizes and atlas regions are not found
// here.
Ref<Texture> TextureCollector::cachedTexture(std::string_view name) {
    const auto found = caches().textures.find(name);
    return found == caches().textures.end() ? nullptr : found->second;
}

Ref<Texture> TextureCollector::cachedPrizeTexture(std::string_view name) {
    const auto found = caches().prizes.find(name);
    return found == caches().prizes.end() ? nullptr : found->second;
}

std::size_t TextureCollector::prizeTextureCount() {
    return caches().prizes.size();
}

const std::vector<std::string>& TextureCollector::prizeTextureNames() {
    return caches().prizeNames;
}

// The build goes ahead even if the scan throws, for example on a referenced layout that does not
// parse; it then runs without a preloaded table.
void TextureCollector::preloadForBuild(std::shared_ptr<const Json> layout,
                                       const Ref<AppAssetMediator>& assets, Callback build) {
    Ref<TextureCollector> collector;
    try {
        collector = make<TextureCollector>(std::move(layout), assets);
    } catch (const std::exception& error) {
        trace(std::string("[TextureCollector] ") + error.what());
        return call(build);
    }
    collector->preloadTextures([assets, build = std::move(build)](std::shared_ptr<const TextureTable> table) {
        assets->setTextureCache(std::move(table));
        // The build reports its own failures; the table goes whatever happens.
        struct Clear {
            AppAssetMediator& assets;
            ~Clear() { assets.clearTextureCache(); }
        } clear{*assets};
        // The table is cleared as soon as this call returns, so the build has to fetch its
        // textures within it.
        call(build);
    });
}

TextureCollector::TextureCollector(std::shared_ptr<const Json> layout, std::shared_ptr<AssetMediator> assets)
    : layout(std::move(layout)), assets(std::move(assets)) {}

void TextureCollector::init() {
    Object::init();
    // A layout that is no object, or has no "layout" key, leaves the lists empty, and
    // preloadTextures() then answers with an empty table.
    if (!layout || !layout->is_object()) return;
    if (const auto root = layout->find("layout"); root != layout->end()) scanTree(*root);
}

// Lists the element itself, then its children, then the layout that its "source" names. A child
// marked for the editor is skipped with everything below it.
void TextureCollector::scanTree(const Json& element) {
    if (!element.is_object()) return;
    collect(element);
    if (const auto children = element.find("children"); children != element.end() && children->is_array()) {
        for (const auto& child : *children) {
            if (child.is_object() && !isForEditor(child)) scanTree(child);
        }
    }
    if (const Json* source = customParam(element, "source"); source && source->is_string())
        scanExternal(source->get<std::string>());
}

void TextureCollector::scanExternal(const std::string& source) {
    // The name is noted before the layout is read, so two layouts that refer to each other do not
    // recurse forever.
    if (!seen.insert(source).second) return;
    if (!assets) throw std::runtime_error("Current Directory not found!");
    const auto text = assets->getExternalData(source);
    if (!text) {
        // Not available right away: preloadTextures() fetches it and scans it then.
        externals.push_back(source);
        return;
    }
    const Json external = Json::parse(*text);
    if (const auto root = external.find("layout"); root != external.end()) scanTree(*root);
}

// Picks the textures an element needs according to its "cls". Repeated names may be listed, since
// the gathering skips those it already has or has begun. All values are copied, because a
// referenced layout is freed once it has been scanned.
void TextureCollector::collect(const Json& element) {
    const auto found = element.find("cls");
    const std::string cls = found != element.end() && found->is_string() ? found->get<std::string>() : "";
    if (cls == TEXTURE_CLASS) {
        if (auto name = textOf(element, "textureName")) entries_.push_back({std::move(*name), cls, {}});
    } else if (cls == THREE_SLICE_CLASS || cls == NINE_SLICE_CLASS) {
        if (auto name = textOf(element, "textureName")) {
            const Json* ratio = fieldOf(element, "scaleRatio");
            entries_.push_back(
                {std::move(*name), cls, ratio ? std::make_shared<const Json>(*ratio) : nullptr});
        }
    } else if (cls == PARTICLE_CLASS) {
        const auto params = element.find("params");
        if (params != element.end() && params->is_object()) {
            const auto particle = params->find("particleName");
            if (particle != params->end() && particle->is_string()) {
                // A particle's own texture is listed next to its description, provided that
                // "particleName" is text.
                if (const auto texture = params->find("textureName");
                    texture != params->end() && texture->is_string())
                    entries_.push_back({texture->get<std::string>(), TEXTURE_CLASS, {}});
                entries_.push_back({particle->get<std::string>(), PEX, {}});
            }
        }
    } else if (cls == MOVIE_CLIP_CLASS) {
        const auto params = element.find("params");
        if (params != element.end() && params->is_object()) {
            const auto names = params->find("textureNames");
            if (names != params->end() && names->is_array()) {
                for (const auto& name : *names)
                    if (name.is_string()) entries_.push_back({name.get<std::string>(), TEXTURE_CLASS, {}});
            }
        }
    }
    // Elements may also sit among constructor arguments and, below, in any params value; whatever
    // object has a "cls" is collected in the same way.
    if (const auto arguments = element.find("constructorParams");
        arguments != element.end() && arguments->is_array()) {
        for (const auto& argument : *arguments)
            if (argument.is_object() && argument.contains("cls")) collect(argument);
    }
    if (const auto params = element.find("params"); params != element.end() && params->is_object()) {
        for (const auto& [key, value] : params->items())
            if (value.is_object() && value.contains("cls")) collect(value);
    }
}

// Works in rounds. If the layout refers to "b" and "c", both are fetched and then scanned; if "b"
// refers to a new "d", the next round fetches that. `seen` lets each name in once, so the rounds
// come to an end, and the textures are gathered when a round finds nothing new.
void TextureCollector::preloadTextures(TableCallback callback) {
    if (externals.empty()) return getTextures(entries_, std::move(callback));
    // The list is emptied first, because scanning the arrivals fills it again for the next round.
    const auto waiting = std::exchange(externals, {});
    struct Fetch {
        std::size_t remaining;
        std::vector<std::shared_ptr<const Json>> layouts;
    };
    // The count starts at the full number, so answers that come at once inside the loop below
    // cannot finish the round early. With two names, the first answer leaves 1 and the second
    // starts the scan.
    auto fetch = std::make_shared<Fetch>(Fetch{waiting.size(), {}});
    // The pending loads hold the collector through this reference; the caller's own may be gone by
    // the time they answer.
    const auto self = std::static_pointer_cast<TextureCollector>(shared_from_this());
    const auto arrived = [self, fetch, callback](std::shared_ptr<const Json> layout) {
        // A failed layout arrives as null. It is not scanned but still counts, or the round would
        // never end.
        if (layout) fetch->layouts.push_back(std::move(layout));
        if (--fetch->remaining > 0) return;
        for (const auto& fetched : fetch->layouts) {
            if (const auto root = fetched->find("layout"); root != fetched->end()) self->scanTree(*root);
        }
        self->preloadTextures(callback);
    };
    for (const auto& name : waiting) {
        trace("jsonName:" + name);
        // An object that the asset manager holds arrives immediately. For the last name this may
        // run the following rounds and the final callback before the loop ends, which is why the
        // loop walks its own `waiting` list.
        if (auto held = Engine::assetManager().object(name)) {
            arrived(std::move(held));
            continue;
        }
        RsrcManager::getInstance().loadLayoutData(std::string(LAYOUT_FOLDER) + name + ".json",
                                                  [arrived](Ref<const Json> layout, bool failed) {
                                                      arrived(failed ? nullptr : std::move(layout));
                                                  });
    }
}

}  // namespace zubrix
