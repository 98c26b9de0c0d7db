#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/LoadContext.h"
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/runtime/BackgroundWork.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

class Bitmap;
class BitmapFont;
class Texture;
struct FileInfoDef;

// The one loader of files for the whole app, reached through getInstance().
//
// A request names a path relative to the package. The file is looked for along a chain of sources: the
// package, then the cache folder, then the resource server (for prize images the prize cache, then the prize
// hosts). Downloads are written to the cache folder, and cache copies are checked against the setting file's
// table of sizes and hashes before they are delivered. A decode or validation failure deletes the copy and
// tries again, up to MAX_RETRIES times; then images and sounds fall back to the packaged dummy files. A
// worker thread writes the cache copies and decodes the pictures between the file's arrival and its answer.
//
// What a caller can count on:
// - Every request is answered exactly once: with the content, or with a dummy or nothing and `failed` true.
//   `failed` is true exactly when the content is not the file asked for.
// - A request for a path and kind that a load of the current generation has finished is answered inside the
//   call. Any other answer comes in a later frame, through the SequentialCallbacks queue.
// - Requests of one path and kind share one load; two kinds of one path never share.
// - Counted requests hold isLoaded() false until they are answered.
// - Names from outside pass Files::resolve(): a path that is absolute or has a ".." segment or a NUL fails as
//   a missing file does, and nothing outside the package and the cache folder is read, written or deleted.
class RsrcManager : public Object {
public:
    using BitmapCallback = std::function<void(Ref<const Bitmap> bitmap, bool failed)>;
    using BytesCallback = std::function<void(Ref<const Bytes> bytes, bool failed)>;
    using LayoutCallback = std::function<void(Ref<const Json> layout, bool failed)>;
    // The path of a playable file, empty when there is none.
    using LocationCallback = std::function<void(const std::string& location, bool failed)>;
    // The description is no element, and the image null, when the description could not be read. The image
    // is a dummy when it could not be read, and null when no dummy could be read either.
    using AtlasCallback = std::function<void(const Xml& description, Ref<const Bitmap> image, bool failed)>;
    using Filter = std::function<Bitmap(const Bitmap&)>;
    // The emitter's XML text and its picture, each missing when it could not be had.
    using ParticleCallback = std::function<void(std::optional<std::string> config, Ref<Texture> texture)>;
    // Null when the description or its picture could not be had or read.
    using FontCallback = std::function<void(Ref<BitmapFont> font)>;
    // Resource path to its expected size and hash; a path without an entry, or with an empty one, passes.
    using FileInfoTable = std::map<std::string, Ref<FileInfoDef>, std::less<>>;
    using Generation = std::map<std::pair<std::string, int>, Ref<LoadContext>, std::less<>>;

    static constexpr const char* CACHE_FOLDER = "zubrix_s";
    static constexpr const char* PRIZE_CACHE_FOLDER = "prize/";
    static constexpr const char* DUMMY_BITMAP = "rsrc/test/dummy.png";
    static constexpr const char* DUMMY_MP3 = "rsrc/test/dummy.mp3";
    static constexpr const char* PARTICLE_FOLDER = "rsrc/particle/";
    static constexpr const char* BITMAP_FONT_FOLDER = "rsrc/png/";
    static constexpr int SETTING_FORMAT = 13;

    static RsrcManager& getInstance();

    // Counted and shared. A prize image is looked for in the prize cache, then on the prize hosts.
    void loadBitmapData(const std::string& path, bool isZubrixPrize, BitmapCallback callback);
    void loadByteArray(const std::string& path, BytesCallback callback);
    void loadLayoutData(const std::string& path, LayoutCallback callback);
    // The description (".xml" or ".atlas") and then its ".png" image, each counted and shared. An image that
    // failed is forgotten, so that the next request for the atlas loads it anew.
    void loadTextureAtlas(const std::string& path, AtlasCallback callback);
    // The emitter file of that name in the particle folder, then the picture that its "texture" element names
    // (less ".png"), through the texture caches as a plain texture name.
    void loadParticle(const std::string& name, ParticleCallback callback);
    // The description of that path in the bitmap-font folder, then its picture, named by the path less
    // ".xml", through the texture caches.
    void loadBitmapFont(const std::string& path, FontCallback callback);
    // Counted; always a load of its own.
    void loadMP3(const std::string& path, LocationCallback callback);
    // Uncounted; shares the bitmap's load. The first answer with a filter keeps its filtered copy, and every
    // later answer receives that copy, whatever filter it names.
    void loadFilteredBitmapData(const std::string& path, BitmapCallback callback, Filter filter = nullptr);
    // The runtime's own animation clips. Their code would run inside the app, so they are never loaded: the
    // answer is nothing, failed. Counted; always a load of its own.
    void loadClip(const std::string& path, LoadContext::Callback callback);
    void loadSoundClip(const std::string& path, LoadContext::Callback callback);

    // No counted request waits for its answer.
    bool isLoaded() const { return loadingCount <= 0; }
    int pendingCount() const { return loadingCount; }

    // Ends the current generation: its loads that are still under way, but for those marked neverCancel,
    // are cancelled and answer with nothing, failed, right here. The previous generation is disposed, the
    // current one becomes the previous, and an empty one begins. Nothing in the previous generation is found
    // by requests any more.
    void finishLoading();
    // Disposes the previous generation's finished contexts.
    void cleanup();
    // Forgets the current generation without cancelling anything; loads under way still answer.
    static void clearCache();
    const Generation& currentGeneration() const { return contextMap; }

    // The cache folder, and the file of a path inside it; none for a path that Files::resolve() refuses.
    static std::string getCacheDirectory();
    static std::optional<std::string> getCacheFile(std::string_view path);
    static std::string getZubrixPrizeImageCachePath(std::string_view path);
    // Deletes the cache folder with everything in it.
    static void clearFileCache();

    // Sets the validation table; null clears it.
    void fileInfoList(Ref<const FileInfoTable> table);
    // Throws when the table lists the path with another size, or, when the bytes are given, another hash.
    void validateFile(std::string_view path, std::size_t dataSize, std::optional<ByteView> data) const;
    // Replaces the cache file of a path with the bytes, all or nothing. Returns whether it was written; a
    // failure is reported and leaves no file behind.
    bool createCacheFile(ByteView bytes, std::string_view cachePath);
    void deleteCacheFile(std::string_view cachePath);

    // The setting file. These loads are uncounted and always start afresh.
    // The cached copy of the current language when there is one, else the packaged copy.
    void loadLocalGameSetting(BytesCallback callback);
    // From the game server's static folder; the bytes are stored as the cached copy before the answer. A
    // finishLoading() meanwhile does not stop it. A download that fails answers nothing, failed, and leaves
    // the cached copy alone.
    void downloadGameSetting(int version, BytesCallback callback);
    // Deletes the cached copy of the current language. Throws IoError when it cannot.
    void clearGameSettingCache();
    static std::string getLocalSettingDatPath();
    static std::string getPackagedSettingDatPath();
    static std::string getSettingDownloadPath(int version);

    // The language class that names the setting files: "" for Japanese, else such as "en" or "tw". Start-up
    // installs the toolkit's; without it the class is "".
    static void setLanguageClassHook(std::function<std::string()> hook);
    static std::string languageClass();

protected:
    void onDispose() override;

private:
    friend struct RsrcManagerInstance;

    LoadContext::Callback counted(LoadContext::Callback callback);
    // The registered context of the path and kind, answered at once when finished; else a new one.
    void share(const std::string& path, int type, LoadContext::Callback callback, int firstSource);
    Ref<LoadContext> registerLoadContext(const std::string& path, int type);
    void startLoad(const Ref<LoadContext>& context);
    void readFile(const Ref<LoadContext>& context, const std::string& file);
    void download(const Ref<LoadContext>& context, const std::string& url);
    // What the worker makes of a file's bytes before the loader answers with them.
    struct Prepared;
    using Preparing = BackgroundWork::Pending<Prepared>;

    // Answers the bytes in a later frame, through the SequentialCallbacks queue.
    void completeLater(const Ref<LoadContext>& context, std::uint64_t attempt, Ref<const Bytes> bytes);
    void loadCompleted(const Ref<LoadContext>& context, std::uint64_t attempt, const Ref<const Bytes>& bytes,
                       const Preparing& preparing);
    LoadContent makeContent(const LoadContext& context, const Ref<const Bytes>& bytes,
                            const Prepared& prepared) const;
    void failedTry(const Ref<LoadContext>& context, bool fromCache, const std::string& error);
    void loadErrorOccurred(const Ref<LoadContext>& context, const std::string& address,
                           const std::string& error);
    void loadDummyResource(const Ref<LoadContext>& context);
    void endWithoutContent(const Ref<LoadContext>& context);
    // Where the current source reads the path: a file or an address. None for a name that none may hold.
    std::optional<std::string> addressOf(const LoadContext& context) const;

    Generation contextMap;
    std::optional<Generation> lastContextMap;
    int loadingCount = 0;
    Ref<const FileInfoTable> fileCheckList;
    std::function<std::string()> languageClassHook;
};

}  // namespace zubrix
