#pragma once

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

class Bitmap;

class Texture;
class TextureAtlas;

// Assets by name: textures, atlases, XML, JSON objects and bytes. A file's name is its file name without
// the extension. What a file becomes follows the extension: ".png" and ".jpg" a texture; ".xml" an atlas
// (<TextureAtlas>, whose picture is the texture named by its imagePath), a bitmap font (<font>, registered
// in the font registry under its face) or else an XML asset; ".json" an object; ".pex" an XML asset;
// anything else bytes.
//
// loadQueue() loads files until a quarter of a megabyte is read each frame, at least one, and reports
// progress from 0 to 1; 1 comes exactly once, also when files failed, each of which is reported through
// guarded()'s error reporters and skipped, and when the manager is disposed before the end, which drops the
// rest of the queue.
class AssetManager : public Object {
public:
    using Progress = std::function<void(double ratio)>;

    // `scale` is the texture scale of every picture: pixels per point.
    explicit AssetManager(double scale = 1) : scale(scale) {}

    // A file, or every file below a folder, in name order.
    void enqueue(const std::string& path);
    // A file's contents under its file name, as if read from a file of that name.
    void enqueueData(const std::string& fileName, Bytes bytes);
    std::size_t numQueued() const { return queue.size(); }
    // Throws std::logic_error while a queue is loading.
    void loadQueue(Progress progress);
    bool isLoading() const { return loading; }

    // A texture of that name, else a region of that name in one of the atlases.
    Ref<Texture> texture(std::string_view name) const;
    // Those whose names begin with `prefix`, from the textures and atlases, sorted by name.
    std::vector<Ref<Texture>> textures(std::string_view prefix = {}) const;
    Ref<TextureAtlas> atlas(std::string_view name) const;
    std::optional<Xml> xml(std::string_view name) const;
    std::shared_ptr<const Json> object(std::string_view name) const;
    std::shared_ptr<const Bytes> byteArray(std::string_view name) const;

    void addTexture(const std::string& name, Ref<Texture> texture);
    void addAtlas(const std::string& name, Ref<TextureAtlas> atlas);
    void addXml(const std::string& name, Xml xml);
    void addObject(const std::string& name, Json object);
    void addByteArray(const std::string& name, Bytes bytes);
    // With `dispose`, the texture or atlas is disposed too.
    // The manager lets go of it; whoever still draws it keeps it until they let go too.
    void removeTexture(std::string_view name);
    void removeAtlas(std::string_view name);
    void removeXml(std::string_view name);
    void removeObject(std::string_view name);
    void removeByteArray(std::string_view name);

    // The name that a file or address gets: its last segment without the extension.
    static std::string nameOf(std::string_view path);

protected:
    void onDispose() override;

private:
    struct Item {
        std::string fileName;
        std::string path;
        std::optional<Bytes> bytes;
        // A picture's pixels, decoded on a thread of its own while the files before it load.
        std::shared_ptr<std::future<Bitmap>> decoded;
    };

    // Starts decoding the next few pictures of the queue, each on a thread of its own: the frame in which a
    // picture loads only waits for what is left of its decoding, and pictures decode side by side.
    void decodeAhead();
    void loadNext(std::size_t total);
    void finish();
    // Returns the number of bytes read.
    std::size_t load(const Item& item);
    void finishXml();

    double scale;
    std::deque<Item> queue;
    std::vector<std::pair<std::string, Xml>> pendingXml;
    bool loading = false;
    Progress progress;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
    std::map<std::string, Ref<TextureAtlas>, std::less<>> atlases;
    std::map<std::string, Xml, std::less<>> xmls;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> objects;
    std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> bytes;
};

}  // namespace zubrix
