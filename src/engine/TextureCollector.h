#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextureTable.h"
#include "platform/core/Callback.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class AppAssetMediator;
class AssetMediator;
class Bitmap;
class TaskQueue;
class Texture;
class TextureAtlas;
class Xml;

// Textures by name, kept for the run, and the texture scan that precedes a layout build.
//
// Names: "atlas@texture" is the region of that whole name in the atlas "atlas"; a name without a point is
// the picture "png/" + name + ".png" of the resource folder; a name with a point is a file path as it is.
// Atlases listed in TRANSLATED_ATLASES are read from the language's folder (VeskGlobal::getRsrcDir()), the
// others from "rsrc/", by every operation alike.
//
// What a caller can count on:
// - A cached texture or atlas answers inside the call; anything else answers once, in a later frame.
// - An answer that finds its name cached meanwhile takes the cached texture, so a name has one texture.
// - Releases only let go of the caches' references: a texture on screen stays drawable, and its GL texture
//   goes with its last holder.
// - A picture that could not be had is answered with the loader's stand-in, which is not cached, so that a
//   later request tries again; a name that nothing provides is answered with null.
//
// An instance serves one layout build: it scans the layout when made, preloadTextures() loads all that it
// names, and the instance may then be dropped.
class TextureCollector : public Object {
public:
    // One thing that a layout names: a texture (the class of its kind, or empty for a plain name), a
    // particle configuration (PEX) or an external layout (JSON).
    struct Entry {
        std::string name;
        std::string cls;
        // Of 3-slice and 9-slice textures.
        std::shared_ptr<const Json> scaleRatio;
    };

    using TextureCallback = std::function<void(Ref<Texture> texture)>;
    using TaggedCallback = std::function<void(const std::string& tag, Ref<Texture> texture)>;
    // The bitmap is the one loaded when the texture is new, else the texture's pixels read back.
    using BitmapCallback = std::function<void(const std::optional<std::string>& tag, Ref<Texture> texture,
                                              Ref<const Bitmap> bitmap)>;
    using OptionalTagCallback =
        std::function<void(const std::optional<std::string>& tag, Ref<Texture> texture)>;
    using TableCallback = std::function<void(std::shared_ptr<const TextureTable> table)>;

    static constexpr const char* PEX = "PEX";
    static constexpr const char* JSON = "JSON";
    static constexpr const char* TEXTURE_CLASS = "display.Texture";
    static constexpr const char* THREE_SLICE_CLASS = "display.ThreeSliceTexture";
    static constexpr const char* NINE_SLICE_CLASS = "display.NineSliceTexture";
    static constexpr const char* PARTICLE_CLASS = "vesk.display.Particle";
    static constexpr const char* MOVIE_CLIP_CLASS = "display.MovieClip";
    static constexpr std::size_t MAX_PRIZE_NAMES = 100;
    static constexpr std::size_t MAX_PRIZE_TEXTURES = 200;
    static constexpr const char* TRANSLATED_ATLASES[] = {"opening0",
                                                         "tutorial1",
                                                         "uiAtlas0",
                                                         "prizeList0",
                                                         "crane_game-crane_spine",
                                                         "crane_game-prize_get_spine"};

    // The text before the first "@"; "" when there is none or the name begins with it.
    static std::string getAtlasName(std::string_view name);
    static bool isTranslatedAtlas(std::string_view atlasName);
    // Where the atlas's description lies: the language's folder for a translated atlas, else "rsrc/".
    static std::string atlasPath(const std::string& atlasName);

    // From the caches, else loaded. A prize image is read from the prize cache or the prize hosts, held in
    // the prize cache and put at the front of the list of recent prize names when it is new to it.
    static void loadTexture(const std::string& name, bool isZubrixPrize, TextureCallback callback);
    // The tag comes back first, so that a caller that has moved on can tell a late answer.
    static void loadTexture(const std::string& name, bool isZubrixPrize, std::string tag,
                            TaggedCallback callback);
    static void loadTextureWithBitmap(const std::string& name, bool isZubrixPrize,
                                      std::optional<std::string> tag, BitmapCallback callback);
    // One task of the queue: loadTexture(), the callback, then the task is done.
    static void loadTextureForTask(TaskQueue& queue, const std::string& name, bool isZubrixPrize,
                                   TextureCallback callback);
    static void loadTextureForTask(TaskQueue& queue, const std::string& name, bool isZubrixPrize,
                                   std::optional<std::string> tag, OptionalTagCallback callback);

    // Plain names and entries into one table, from the shared asset manager and the caches where they hold
    // them, else loaded from "rsrc/" (or "assets/" when not `isRsrc`), each key at most once a call. New
    // plain textures are made one a frame. Answers inside the call when nothing needs loading.
    static void getTextures(const std::vector<Entry>& entries, TableCallback callback, bool isRsrc = true);
    static void getTextures(const std::vector<std::string>& names, TableCallback callback,
                            bool isRsrc = true);

    // The cached atlas of that name, else one made of a loaded description and picture, and cached. Null when
    // the answer makes none: a failed load or a stand-in picture, so that the next request loads it anew.
    static Ref<TextureAtlas> atlasOf(const std::string& atlasName, const Xml& description,
                                     const Ref<const Bitmap>& image, bool failed);

    // Lets go of every plain texture and atlas; the prize textures stay.
    static void clearCache();
    // Lets go of the prize textures whose names are not kept (all of them without a list), and with
    // `clearNames` empties the list of recent prize names.
    static void clearZubrixPrizeTextureCache(const std::optional<std::vector<std::string>>& keep,
                                             bool clearNames = true);
    static void putCache(const std::string& name, Ref<Texture> texture);

    static Ref<Texture> cachedTexture(std::string_view name);
    static Ref<Texture> cachedPrizeTexture(std::string_view name);
    static std::size_t prizeTextureCount();
    static const std::vector<std::string>& prizeTextureNames();

    // The preload of a layout before it is built, as the engine's set-up wants it: the table is the
    // mediator's while `build` runs. A layout that cannot be scanned is built at once, so that the build
    // reports what is wrong with it.
    static void preloadForBuild(std::shared_ptr<const Json> layout, const Ref<AppAssetMediator>& assets,
                                Callback build);

    // Scans the layout's "layout" tree when made. Throws when an external layout is asked of a mediator
    // that has no layout folder.
    TextureCollector(std::shared_ptr<const Json> layout, std::shared_ptr<AssetMediator> assets);

    // Fetches the external layouts that the mediator lacked (scanning them in turn), then loads every
    // entry; the table comes inside the call when nothing needs loading.
    void preloadTextures(TableCallback callback);

    const std::vector<Entry>& entries() const { return entries_; }

protected:
    void init() override;

private:
    void scanTree(const Json& element);
    void collect(const Json& element);
    void scanExternal(const std::string& source);

    std::shared_ptr<const Json> layout;
    std::shared_ptr<AssetMediator> assets;
    std::vector<Entry> entries_;
    std::vector<std::string> externals;
    // External layouts scanned or fetched already, so that one that names itself ends.
    std::set<std::string, std::less<>> seen;
};

}  // namespace zubrix
