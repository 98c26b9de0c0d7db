/*
 * Loads queued files into maps by name, a few in each frame, and answers lookups from those maps.
 * A load runs as a chain of posted steps: each takes files off the front of the queue, turns them
 * into assets by extension and posts the next step. Pictures near the front are already decoding
 * on other threads by then. Atlas and font descriptions are held back until the queue is empty,
 * because they look up their pictures among the loaded textures. Errors are caught file by file,
 * so the chain still reaches its final progress report.
 */
#include "platform/display/AssetManager.h"

#include <algorithm>
#include <future>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Guard.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameLoop.h"

namespace zubrix {
namespace {

// Only ASCII letters are lowered, whatever the locale, so "A.PNG" gives "png". A name without a
// dot gives an empty extension, which load() stores as bytes.
std::string extensionOf(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    std::string extension(dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return extension;
}

bool isPicture(std::string_view fileName) {
    const auto extension = extensionOf(fileName);
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

constexpr double MAX_PARTIAL = 0.99;
// Pictures decoding at once: enough for the cores of a phone, few enough that their pixels weigh little.
constexpr std::size_t DECODES_AHEAD = 4;
// A frame goes on loading files until it has read this many bytes: a handful of small files load together,
// and a large picture takes a frame of its own. Counting bytes, not time, keeps the frames that a load
// takes the same on every machine, so that seeded runs repeat.
constexpr std::size_t FRAME_BYTES = std::size_t{256} * 1024;

// A missing name gives an empty value, which for the pointers kept in these maps is null.
template <class Map> auto found(const Map& map, std::string_view name) -> typename Map::mapped_type {
    const auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

// The query goes first, since it may hold slashes and dots of its own: "img/hero.png?v=1.2" gives
// "hero". Only the last dot counts, so "a.b.png" gives "a.b", and a leading dot is kept as part of
// the name.
std::string AssetManager::nameOf(std::string_view path) {
    const auto query = path.find_first_of("?#");
    if (query != std::string_view::npos) path = path.substr(0, query);
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    const auto dot = path.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? path : path.substr(0, dot));
}

// Folders are walked recursively and leave no trace in the names: files of the same name in two
// folders end up under one key, where the later one replaces the earlier if both become the same
// kind of asset.
void AssetManager::enqueue(const std::string& path) {
    if (Files::isFolder(path)) {
        for (const auto& entry : Files::list(path)) enqueue(entry.path);
        return;
    }
    const auto slash = path.find_last_of('/');
    queue.push_back({slash == std::string::npos ? path : path.substr(slash + 1), path, std::nullopt});
}

void AssetManager::enqueueData(const std::string& fileName, Bytes data) {
    queue.push_back({fileName, {}, std::move(data)});
}

void AssetManager::loadQueue(Progress progress) {
    if (loading) throw std::logic_error("the asset manager is loading already");
    loading = true;
    this->progress = std::move(progress);
    const std::size_t total = queue.size();
    // The first pictures decode while the frame before the load is drawn.
    guarded([&] { decodeAhead(); });
    // Even an empty queue goes through a posted step, so the callback is never called from within
    // loadQueue() itself. The total is fixed here; files enqueued later are loaded too but do not
    // count towards it.
    FrameLoop::post(whileAlive([this, total] { loadNext(total); }));
}

void AssetManager::decodeAhead() {
    Bitmap::prepareDecoding();
    // The window counts files, not pictures: with three XML files at the front, at most one
    // picture is started. It moves along because loadNext() calls this again before each file.
    const auto ahead = std::min(queue.size(), DECODES_AHEAD);
    for (std::size_t index = 0; index < ahead; ++index) {
        auto& item = queue[index];
        if (item.decoded || !isPicture(item.fileName)) continue;
        // Read here, so that a file that cannot be read fails in its own load as before.
        if (!item.bytes && !Files::isFile(item.path)) continue;
        // The bytes stay in the item, so load() does not read the file a second time.
        if (!item.bytes) item.bytes = Files::read(item.path);
        // The thread works on its own copy of the bytes, because the item may be moved out of the
        // queue and destroyed meanwhile. An exception from decoding waits in the future until
        // load() asks for the result. A future made by std::async also waits for its thread when
        // it is destroyed, so dropping a queued picture may block until its decoding ends.
        item.decoded = std::make_shared<std::future<Bitmap>>(std::async(
            std::launch::async,
            [data = std::make_shared<const Bytes>(*item.bytes)] { return Bitmap::decode(*data); }));
    }
}

void AssetManager::loadNext(std::size_t total) {
    std::size_t read = 0;
    // The limit is checked before a file, not after it: 200 KiB followed by 300 KiB both load in
    // this frame, and the next file waits. A file that fails adds nothing to the count.
    while (!queue.empty() && !isDisposed() && read < FRAME_BYTES) {
        guarded([&] { decodeAhead(); });
        // The item leaves the queue before it is loaded, so a file that throws is not tried again
        // and cannot stall the chain.
        const Item item = std::move(queue.front());
        queue.pop_front();
        guarded([&] { read += load(item); });
    }
    if (queue.empty()) {
        guarded([&] { finishXml(); });
        finish();
        return;
    }
    // With 10 files at the start and 4 left, the ratio is 0.6. Files enqueued meanwhile can make
    // the queue longer than the total; the inner minimum then keeps the ratio at 0 rather than
    // below it.
    const double done = static_cast<double>(total - std::min(total, queue.size()));
    // Never 1 before the end, even when more was enqueued meanwhile.
    const double ratio = total > 0 ? std::min(done / static_cast<double>(total), MAX_PARTIAL) : 0;
    guarded([&] { call(progress, ratio); });
    // The progress callback may have disposed the manager, which ends the chain here.
    if (!isDisposed()) FrameLoop::post(whileAlive([this, total] { loadNext(total); }));
}

void AssetManager::finish() {
    loading = false;
    // The callback is taken out before it is called, so that a second finish() finds none and 1 is
    // not reported twice. As the loading flag is already down, the callback may start the next
    // load at once.
    const Progress answer = std::exchange(progress, nullptr);
    guarded([&] { call(answer, 1.0); });
}

std::size_t AssetManager::load(const Item& item) {
    const std::string name = nameOf(item.fileName);
    const std::string extension = extensionOf(item.fileName);
    const Bytes data = item.bytes ? *item.bytes : Files::read(item.path);
    // A picture outside the decoded window, or one whose early start failed, is decoded here on
    // the spot. Otherwise get() waits for the thread and rethrows its error, which then counts as
    // this file's failure. It may be called just once for each future.
    if (isPicture(item.fileName)) {
        addTexture(name,
                   Texture::fromBitmap(item.decoded ? item.decoded->get() : Bitmap::decode(data), scale));
    } else if (extension == "xml" || extension == "fnt") {
        // Atlases and fonts wait for the end of the queue, so that their pictures are there.
        pendingXml.emplace_back(name, Xml::parse(asText(data)));
    } else if (extension == "pex") {
        // Parsed and stored at once, since it is not resolved against any picture.
        addXml(name, Xml::parse(asText(data)));
    } else if (extension == "json") {
        std::string_view text = asText(data);
        // A UTF-8 byte order mark, three bytes long, is no part of the JSON.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        addObject(name, Json::parse(text));
    } else {
        addByteArray(name, data);
    }
    // This is the size of the file as stored, not of the decoded pixels, and it is what the frame
    // limit adds up.
    return data.size();
}

void AssetManager::finishXml() {
    // The list is emptied before the work starts. Each entry is guarded by itself, so a
    // description without its picture does not keep the later ones from finishing.
    for (auto& pending : std::exchange(pendingXml, {})) {
        const std::string& name = pending.first;
        const Xml& xml = pending.second;
        guarded([&] {
            if (xml.name() == "TextureAtlas") {
                // The lookup also reaches regions of atlases finished earlier in this loop, so the
                // order in the queue matters when one description's picture lies in another's
                // atlas.
                const auto picture = texture(nameOf(xml.attribute("imagePath")));
                if (!picture) throw std::runtime_error("the texture atlas " + name + " has no picture");
                // The atlas takes over its picture.
                removeTexture(nameOf(xml.attribute("imagePath")));
                const auto atlas = TextureAtlas::read(picture, xml);
                addAtlas(name, atlas);
            } else if (xml.name() == "font") {
                const auto page = xml.child("pages").child("page");
                const auto picture = texture(nameOf(page.attribute("file")));
                if (!picture) throw std::runtime_error("the bitmap font " + name + " has no picture");
                removeTexture(nameOf(page.attribute("file")));
                const auto font = BitmapFont::read(picture, xml);
                // The face is the key in the registry; the file's name stands in only when the
                // face is empty.
                FontRegistry::add(font->name().empty() ? name : font->name(), font);
            } else {
                addXml(name, xml);
            }
        });
    }
}

Ref<Texture> AssetManager::texture(std::string_view name) const {
    // A plain texture hides an atlas region of the same name. Among atlases, the first in order of
    // their names wins.
    if (auto plain = found(textures_, name)) return plain;
    for (const auto& [atlasName, atlas] : atlases) {
        if (auto region = atlas->texture(name)) return region;
    }
    return nullptr;
}

std::vector<Ref<Texture>> AssetManager::textures(std::string_view prefix) const {
    std::vector<std::pair<std::string, Ref<Texture>>> all;
    // The map is sorted, so the names with this prefix stand side by side, and the walk ends at
    // the first that lacks it.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix);
         ++it)
        all.emplace_back(it->first, it->second);
    for (const auto& [atlasName, atlas] : atlases) {
        for (const auto& name : atlas->names(prefix)) all.emplace_back(name, atlas->texture(name));
    }
    // Names are compared as text, so "run_10" comes before "run_2"; numbered frames need leading
    // zeros. Equal names are all kept, the plain texture first and then the atlases' regions,
    // which is why the sort must be stable.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ref<Texture>> result;
    for (auto& [name, texture] : all) result.push_back(std::move(texture));
    return result;
}

Ref<TextureAtlas> AssetManager::atlas(std::string_view name) const {
    return found(atlases, name);
}

std::optional<Xml> AssetManager::xml(std::string_view name) const {
    const auto it = xmls.find(name);
    if (it == xmls.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<const Json> AssetManager::object(std::string_view name) const {
    return found(objects, name);
}

std::shared_ptr<const Bytes> AssetManager::byteArray(std::string_view name) const {
    return found(bytes, name);
}

void AssetManager::addTexture(const std::string& name, Ref<Texture> texture) {
    // A texture already stored under the name is replaced, and those who hold the old one keep it.
    // The other add methods replace in the same way.
    textures_.insert_or_assign(name, std::move(texture));
}

void AssetManager::addAtlas(const std::string& name, Ref<TextureAtlas> atlas) {
    atlases.insert_or_assign(name, std::move(atlas));
}

void AssetManager::addXml(const std::string& name, Xml xml) {
    xmls.insert_or_assign(name, std::move(xml));
}

void AssetManager::addObject(const std::string& name, Json object) {
    objects.insert_or_assign(name, std::make_shared<const Json>(std::move(object)));
}

void AssetManager::addByteArray(const std::string& name, Bytes data) {
    bytes.insert_or_assign(name, std::make_shared<const Bytes>(std::move(data)));
}

void AssetManager::removeTexture(std::string_view name) {
    // Found first and erased by iterator, as the map can search by string_view without building a
    // string. An unknown name does nothing, here and in the other remove methods.
    if (const auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
}

void AssetManager::removeAtlas(std::string_view name) {
    if (const auto it = atlases.find(name); it != atlases.end()) atlases.erase(it);
}

void AssetManager::removeXml(std::string_view name) {
    if (const auto it = xmls.find(name); it != xmls.end()) xmls.erase(it);
}

void AssetManager::removeObject(std::string_view name) {
    if (const auto it = objects.find(name); it != objects.end()) objects.erase(it);
}

void AssetManager::removeByteArray(std::string_view name) {
    if (const auto it = bytes.find(name); it != bytes.end()) bytes.erase(it);
}

void AssetManager::onDispose() {
    // Emptied before finish(), so that the last progress callback sees no files left. Assets
    // already in the maps are not touched here.
    queue.clear();
    pendingXml.clear();
    if (loading) finish();
    Object::onDispose();
}

}  // namespace zubrix
