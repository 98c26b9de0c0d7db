/*
 * Loads resources by path and kind, and shares one load among the callers that go through `share`.
 * A request puts a LoadContext in contextMap, and startLoad then tries its sources in turn:
 * package, cache folder, network. The bytes found go through completeLater, which may hand copying
 * and decoding to another thread, and a deferred loadCompleted checks them, builds the content and
 * answers the callbacks. Missing or bad data leads to the next source, a retry, a dummy resource
 * or an empty answer. Each try raises the context's `attempt`, and later steps compare it so that
 * an outdated answer is dropped. finishLoading ends a generation: running loads are cancelled, and
 * finished ones are kept until the next call.
 */
#include "engine/RsrcManager.h"

#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "data/compati/def/FileInfoDef.h"
#include "engine/ApplicationSettings.h"
#include "engine/SequentialCallbacks.h"
#include "engine/TextureCollector.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Texture.h"
#include "platform/runtime/BackgroundWork.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Http.h"
#include "util/ObjectUtil.h"

namespace zubrix {
namespace {

constexpr std::string_view XML_POSTFIX = ".xml";
constexpr std::string_view ATLAS_POSTFIX = ".atlas";
constexpr std::string_view PNG_POSTFIX = ".png";

// A failed try or a failed cache write, as reported.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isDownload(int source) {
    return source == LoadContext::LOADFROM_HTTP_RESOURCE || source == LoadContext::LOADFROM_HTTP_SERVLET ||
           source == LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE;
}

// Also true for a download once loadCompleted has relabelled it, so code that must know where the
// bytes really came from has to ask before that point.
bool isCacheRead(int source) {
    return source == LoadContext::LOADFROM_CACHEFILE ||
           source == LoadContext::LOADFROM_CACHEFILE_ZUBRIX_PRIZE;
}

bool isPrize(int source) {
    return source == LoadContext::LOADFROM_CACHEFILE_ZUBRIX_PRIZE ||
           source == LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE;
}

// A path that Files::resolve() takes, with each segment percent-encoded for an address.
std::optional<std::string> urlPathOf(std::string_view path) {
    // The resolved path is thrown away; resolve() serves here only as the test of whether the name
    // is acceptable, so that network names obey the same rule as file names.
    if (!Files::resolve(".", path)) return std::nullopt;
    std::string url;
    // For "a/b" the first round escapes "a", adds the slash and moves `begin` to 2. The second
    // finds no slash, and substr clamps the oversized count to the end, so "b" is escaped and the
    // result returned. The slashes themselves stay unescaped.
    for (std::size_t begin = 0;;) {
        const auto slash = path.find('/', begin);
        url += Http::escape(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos) return url;
        url += '/';
        begin = slash + 1;
    }
}

// The description's image: its first ".xml", or else its first ".atlas", becomes ".png".
std::optional<std::string> atlasImageOf(const std::string& path) {
    // The order of the list decides, not the position in the name: ".xml" wins even where ".atlas"
    // comes earlier. The postfix is replaced wherever it first stands, so "ui/hud.xml" gives
    // "ui/hud.png" and "a.xml.b" gives "a.png.b".
    for (const auto postfix : {XML_POSTFIX, ATLAS_POSTFIX}) {
        if (const auto at = path.find(postfix); at != std::string::npos)
            return std::string(path).replace(at, postfix.size(), PNG_POSTFIX);
    }
    return std::nullopt;
}

// Gives null when the content holds another alternative, such as the monostate of a load that
// ended empty, so typed callbacks must expect a null pointer.
template <class T> Ref<const T> contentAs(const LoadContent& content) {
    const auto* held = std::get_if<Ref<const T>>(&content);
    return held ? *held : nullptr;
}

LoadContext::Callback forBitmap(RsrcManager::BitmapCallback callback) {
    return [callback = std::move(callback)](const LoadContent& content, bool failed) {
        if (callback) callback(contentAs<Bitmap>(content), failed);
    };
}

LoadContext::Callback forBytes(RsrcManager::BytesCallback callback) {
    return [callback = std::move(callback)](const LoadContent& content, bool failed) {
        if (callback) callback(contentAs<Bytes>(content), failed);
    };
}

// Queue for work that must run after the current call has returned; completeLater and
// endWithoutContent both answer through it.
SequentialCallbacks& deferred() {
    return service<SequentialCallbacks>();
}

// Maps a resource to its name in the cache folder. It has to agree with what addressOf resolves
// for the two cache sources, or a written copy would not be found again.
std::string cachePathOf(const LoadContext& context, bool prize) {
    return prize ? RsrcManager::getZubrixPrizeImageCachePath(context.path) : context.path;
}

// Writes a cache copy; what went wrong, if anything. Touches nothing but the file, so the worker may run it.
std::optional<std::string> writeCopy(const std::optional<std::string>& file, ByteView bytes) {
    // Failures become a return value because this may run on the worker, while reporting is left
    // to reportCopy in the frame that answers. An empty result means the copy was written.
    try {
        if (!file) throw IoError("the name leaves the cache folder");
        Files::write(*file, bytes);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Tells of a written cache copy, or reports the failure to write it; whether it was written.
bool reportCopy(const std::optional<std::string>& file, std::string_view cachePath, std::size_t size,
                const std::optional<std::string>& failure) {
    if (failure) {
        reportError(ResourceError(fmt::format("createCacheFile failed: {} - {}", *failure, cachePath)));
        return false;
    }
    trace(fmt::format("cache file saved : {} - {}", file.value_or(""), size));
    return true;
}

}  // namespace

// Owns the one manager behind getInstance and disposes it on destruction. Copying is deleted
// because two holders of the same Ref would each dispose it.
struct RsrcManagerInstance {
    Ref<RsrcManager> manager = make<RsrcManager>();
    RsrcManagerInstance() = default;
    RsrcManagerInstance(const RsrcManagerInstance&) = delete;
    RsrcManagerInstance& operator=(const RsrcManagerInstance&) = delete;
    ~RsrcManagerInstance() { manager->dispose(); }
};

RsrcManager& RsrcManager::getInstance() {
    return *service<RsrcManagerInstance>().manager;
}

void RsrcManager::onDispose() {
    contextMap.clear();
    lastContextMap.reset();
    Object::onDispose();
}

// Requests

void RsrcManager::loadBitmapData(const std::string& path, bool isZubrixPrize, BitmapCallback callback) {
    // The prize flag picks the first source of a new load, and prize pictures skip the package. A
    // path already in contextMap is answered from its existing load, whatever the flag.
    share(path, LoadContext::TYPE_BITMAP, counted(forBitmap(std::move(callback))),
          isZubrixPrize ? LoadContext::LOADFROM_CACHEFILE_ZUBRIX_PRIZE : LoadContext::LOADFROM_APPFILE);
}

void RsrcManager::loadByteArray(const std::string& path, BytesCallback callback) {
    share(path, LoadContext::TYPE_BYTEARRAY, counted(forBytes(std::move(callback))),
          LoadContext::LOADFROM_APPFILE);
}

void RsrcManager::loadLayoutData(const std::string& path, LayoutCallback callback) {
    auto answer = [callback = std::move(callback)](const LoadContent& content, bool failed) {
        if (callback) callback(contentAs<Json>(content), failed);
    };
    share(path, LoadContext::TYPE_LAYOUTDATA, counted(std::move(answer)), LoadContext::LOADFROM_APPFILE);
}

// Chains two loads: the description first, then the picture whose name is derived from it. Both go
// through the shared requests, so an atlas asked for twice reuses what is already loaded. The
// callback gets the description and picture together, or an empty description with a null picture
// when the first step fails.
void RsrcManager::loadTextureAtlas(const std::string& path, AtlasCallback callback) {
    auto onDescription = [this, path, callback = std::move(callback)](Ref<const Bytes> bytes, bool) {
        Xml description;
        const auto imagePath = atlasImageOf(path);
        if (bytes && imagePath) {
            // Missing bytes, a name without a known postfix and a text that does not parse all
            // leave `description` empty, so the one test below covers the three cases.
            guarded([&] { description = Xml::parse(asText(*bytes)); });
        }
        if (!description) {
            // Forgotten, so that the next request for the atlas reads it anew.
            contextMap.erase({path, LoadContext::TYPE_BYTEARRAY});
            if (callback) callback(Xml(), nullptr, true);
            return;
        }
        auto onImage = [this, imagePath = *imagePath, description, callback](Ref<const Bitmap> image,
                                                                             bool failed) {
            // A finished load stays in contextMap with its failure, so without this erase later
            // requests for the atlas would get the same failed picture back.
            if (failed) contextMap.erase({imagePath, LoadContext::TYPE_BITMAP});
            if (callback) callback(description, std::move(image), failed);
        };
        loadBitmapData(*imagePath, false, whileAlive(std::move(onImage)));
    };
    loadByteArray(path, whileAlive(std::move(onDescription)));
}

// The callback has three outcomes: no text and no texture when the configuration failed, text
// alone when it names no picture, and text with whatever texture loadTexture delivers.
void RsrcManager::loadParticle(const std::string& name, ParticleCallback callback) {
    loadByteArray(PARTICLE_FOLDER + name,
                  [callback = std::move(callback)](Ref<const Bytes> config, bool failed) {
                      if (!config || failed) return call(callback, std::nullopt, nullptr);
                      // An own copy of the text, since it is carried into the texture callback,
                      // which may run after the loaded bytes are gone.
                      std::string text(asText(*config));
                      std::string picture;
                      try {
                          picture = Xml::parse(text).child("texture").attribute("name");
                      } catch (const std::exception&) {
                          // The particle reports what is wrong with the emitter.
                      }
                      // The texture is asked for by its name without the extension: "spark.png"
                      // becomes "spark".
                      if (const auto png = picture.find(PNG_POSTFIX); png != std::string::npos)
                          picture.erase(png, PNG_POSTFIX.size());
                      if (picture.empty()) return call(callback, std::move(text), nullptr);
                      TextureCollector::loadTexture(picture, false, [callback, text](Ref<Texture> texture) {
                          call(callback, text, std::move(texture));
                      });
                  });
}

// The description is read from BITMAP_FONT_FOLDER, but the texture is requested under the bare
// path without ".xml": for "title.xml" that is "title".
void RsrcManager::loadBitmapFont(const std::string& path, FontCallback callback) {
    loadByteArray(BITMAP_FONT_FOLDER + path, [path, callback = std::move(callback)](Ref<const Bytes> bytes,
                                                                                    bool failed) {
        if (!bytes || failed) return call(callback, nullptr);
        std::string picture = path;
        if (const auto xml = picture.find(XML_POSTFIX); xml != std::string::npos)
            picture.erase(xml, XML_POSTFIX.size());
        TextureCollector::loadTexture(
            picture, false,
            [path, description = std::string(asText(*bytes)), callback](Ref<Texture> texture) {
                // Stays null when the texture is missing or the description does not parse, and
                // the callback is then told null; a parse error is traced rather than passed on.
                Ref<BitmapFont> font;
                if (texture) {
                    try {
                        font = BitmapFont::parse(std::move(texture), description);
                    } catch (const std::exception& error) {
                        trace(fmt::format("the bitmap font {} could not be read: {}", path, error.what()));
                    }
                }
                call(callback, std::move(font));
            });
    });
}

// Delivers the address of the file instead of its bytes, or an empty string when there is none. It
// does not go through `share`: each request registers a load of its own, which takes over the map
// entry for that path.
void RsrcManager::loadMP3(const std::string& path, LocationCallback callback) {
    auto answer = [callback = std::move(callback)](const LoadContent& content, bool failed) {
        const auto* location = std::get_if<std::string>(&content);
        if (callback) callback(location ? *location : std::string(), failed);
    };
    const auto context = registerLoadContext(path, LoadContext::TYPE_MP3);
    context->addCallback(counted(std::move(answer)));
    startLoad(context);
}

// Works on the same TYPE_BITMAP entry as loadBitmapData, so filtered and plain requests for a path
// share one load. The unfiltered picture stays as it was, because the filtered one is a separate
// Bitmap. These requests do not pass through `counted` and so leave loadingCount alone.
void RsrcManager::loadFilteredBitmapData(const std::string& path, BitmapCallback callback, Filter filter) {
    auto answer = [callback = std::move(callback), filter = std::move(filter)](LoadContext& context) {
        auto bitmap = contentAs<Bitmap>(context.currentContent());
        if (bitmap && filter) {
            // The filter runs once per load: its first result is kept in contentExt and handed to
            // later filtered requests for this path.
            if (context.contentExt.empty())
                context.contentExt.push_back(std::make_shared<const Bitmap>(filter(*bitmap)));
            bitmap = context.contentExt.front();
        }
        if (callback) callback(std::move(bitmap), context.isLoadFailed());
        return false;
    };
    const auto found = contextMap.find(std::pair(path, LoadContext::TYPE_BITMAP));
    if (found != contextMap.end() && found->second->isFinished()) {
        // Holds a reference of its own, because the callback may start requests or erase entries
        // and so invalidate `found`.
        const auto context = found->second;
        guarded([&] { answer(*context); });
        return;
    }
    if (found != contextMap.end()) {
        found->second->addCallbackExt(std::move(answer));
        return;
    }
    const auto context = registerLoadContext(path, LoadContext::TYPE_BITMAP);
    context->addCallbackExt(std::move(answer));
    startLoad(context);
}

// Ends without content but still goes through the usual steps, so the caller gets its answer in a
// later frame and loadingCount comes down again.
void RsrcManager::loadClip(const std::string& path, LoadContext::Callback callback) {
    const auto context = registerLoadContext(path, LoadContext::TYPE_CLIP);
    context->addCallback(counted(std::move(callback)));
    trace("clips are not loaded: " + path);
    endWithoutContent(context);
}

void RsrcManager::loadSoundClip(const std::string& path, LoadContext::Callback callback) {
    const auto context = registerLoadContext(path, LoadContext::TYPE_SOUND_CLIP);
    context->addCallback(counted(std::move(callback)));
    trace("clips are not loaded: " + path);
    endWithoutContent(context);
}

// Raises loadingCount now and lowers it at the first answer; `answered` turns any repeated call
// into nothing. The count is of requests, not of loads: two requests for one unfinished path raise
// it by 2.
LoadContext::Callback RsrcManager::counted(LoadContext::Callback callback) {
    ++loadingCount;
    return whileAlive([this, callback = std::move(callback), answered = false](const LoadContent& content,
                                                                               bool failed) mutable {
        if (std::exchange(answered, true)) return;
        // Lowered before the callback runs, so a callback that looks at the count no longer finds
        // its own request in it.
        --loadingCount;
        if (callback) callback(content, failed);
    });
}

// Three cases: a finished load answers at once, inside the request; a running one takes the
// callback along; an unknown path starts a new load at `firstSource`. Callers must therefore be
// ready for the callback before this returns.
void RsrcManager::share(const std::string& path, int type, LoadContext::Callback callback, int firstSource) {
    if (const auto found = contextMap.find(std::pair(path, type)); found != contextMap.end()) {
        const auto context = found->second;
        if (context->isFinished()) {
            guarded([&] { callback(context->currentContent(), context->isLoadFailed()); });
        } else {
            context->addCallback(std::move(callback));
        }
        return;
    }
    const auto context = registerLoadContext(path, type);
    context->addCallback(std::move(callback));
    // Has to be set before startLoad, which reads it to choose where to begin.
    context->loadFrom = firstSource;
    startLoad(context);
}

// Replaces an entry with the same key. The earlier context is not cancelled by this; it lives on
// as long as a pending step or another owner holds it.
Ref<LoadContext> RsrcManager::registerLoadContext(const std::string& path, int type) {
    auto context = make<LoadContext>(type, path);
    contextMap[std::pair(path, type)] = context;
    return context;
}

// Loading

void RsrcManager::startLoad(const Ref<LoadContext>& context) {
    if (context->canceled || context->isFinished()) return;
    // Makes answers still pending from an earlier try outdated, as they carry the old number.
    ++context->attempt;
    // A missing file is no error here: `loadFrom` moves on and the same call goes on to the next
    // block. A plain path found neither in the package nor in the cache thus passes APPFILE,
    // CACHEFILE and HTTP_RESOURCE in one call and ends in download.
    if (context->loadFrom == LoadContext::LOADFROM_APPFILE) {
        const auto file = addressOf(*context);
        if (file && Files::isFile(*file)) return readFile(context, *file);
        // A dummy is read from the package or not at all.
        if (context->isDummy() || context->singleSource) return endWithoutContent(context);
        context->loadFrom = LoadContext::LOADFROM_CACHEFILE;
    }
    if (isCacheRead(context->loadFrom)) {
        const auto file = addressOf(*context);
        if (file && Files::isFile(*file)) return readFile(context, *file);
        // A context tied to one source ends here instead of going to the network.
        if (context->singleSource) return endWithoutContent(context);
        context->loadFrom = isPrize(context->loadFrom) ? LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE
                                                       : LoadContext::LOADFROM_HTTP_RESOURCE;
    }
    const auto url = addressOf(*context);
    // A name that no source may hold is missing everywhere.
    if (!url) return loadDummyResource(context);
    download(context, *url);
}

// Gives a file path for the package and cache sources and an encoded address for the network ones,
// always for the current `loadFrom`, so the result changes as the load moves on. Empty means the
// path is not acceptable for that source.
std::optional<std::string> RsrcManager::addressOf(const LoadContext& context) const {
    switch (context.loadFrom) {
        case LoadContext::LOADFROM_APPFILE: return Files::resolve(Folders::package(), context.path);
        case LoadContext::LOADFROM_CACHEFILE: return getCacheFile(context.path);
        case LoadContext::LOADFROM_CACHEFILE_ZUBRIX_PRIZE:
            return getCacheFile(getZubrixPrizeImageCachePath(context.path));
        default: break;
    }
    const auto path = urlPathOf(context.path);
    if (!path) return std::nullopt;
    switch (context.loadFrom) {
        case LoadContext::LOADFROM_HTTP_RESOURCE: return ApplicationSettings::getResourceUrl(*path);
        case LoadContext::LOADFROM_HTTP_SERVLET: return ApplicationSettings::getServletResourceUrl(*path);
        case LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE: return ApplicationSettings::getZubrixPrizeUrl(*path);
        default: return std::nullopt;
    }
}

// Reads on the calling thread, up to the size limit of the context. An IoError sends the load to
// its next source through loadErrorOccurred; bad content shows up later, in loadCompleted.
void RsrcManager::readFile(const Ref<LoadContext>& context, const std::string& file) {
    Ref<const Bytes> bytes;
    try {
        bytes = std::make_shared<const Bytes>(Files::read(file, context->maxBytes()));
    } catch (const IoError& error) {
        return loadErrorOccurred(context, file, error.what());
    }
    completeLater(context, context->attempt, bytes);
}

void RsrcManager::download(const Ref<LoadContext>& context, const std::string& url) {
    const auto attempt = context->attempt;
    auto completion = [this, context, attempt, url](const HttpResponse& response) {
        // The transfer may end after the load was cancelled or a newer try began; its bytes must
        // then not reach the context.
        if (context->canceled || context->attempt != attempt) return;
        // Cleared before anything else, so that finishLoading does not cancel a transfer that has
        // already ended.
        context->transfer = 0;
        if (!response.ok()) return loadErrorOccurred(context, url, response.error);
        completeLater(context, attempt, std::make_shared<const Bytes>(response.body));
    };
    HttpRequest request{url};
    request.maxAnswerBytes = context->maxBytes();
    context->transfer =
        static_cast<std::uint64_t>(Http::send(std::move(request), whileAlive(std::move(completion))));
}

// What the other thread hands to loadCompleted. Failures travel as values, so that they are
// reported and turned into a retry in the frame that answers.
struct RsrcManager::Prepared {
    // The cache copy of a download: its file, and what went wrong when it could not be written.
    std::optional<std::string> copyFile;
    std::optional<std::string> copyFailure;
    // A picture's load: the picture, or what its decoding threw.
    Ref<const Bitmap> picture;
    // Kept as a pointer so that makeContent can rethrow the exception there, inside the handler
    // that starts failedTry.
    std::exception_ptr pictureFailure;
};

// Meanwhile the worker writes a download's cache copy and decodes a picture, so that the frame that answers
// the load only takes them.
void RsrcManager::completeLater(const Ref<LoadContext>& context, std::uint64_t attempt,
                                Ref<const Bytes> bytes) {
    // `loadFrom` is read now, while it still names the true source. Bytes that need neither a copy
    // nor decoding, such as a packaged text, leave `preparing` empty.
    const bool copies = isDownload(context->loadFrom) && !context->noCache;
    const bool decodes = context->type == LoadContext::TYPE_BITMAP;
    Preparing preparing;
    if (copies || decodes) {
        std::optional<std::string> file;
        if (copies)
            file = getCacheFile(
                cachePathOf(*context, context->loadFrom == LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE));
        // Captures values only, not the context, because the context may be cancelled or moved to
        // another try while the worker runs.
        auto prepare = [bytes, copies, decodes, file] {
            Prepared prepared;
            if (copies) {
                prepared.copyFile = file;
                prepared.copyFailure = writeCopy(file, *bytes);
            }
            if (decodes) {
                try {
                    prepared.picture = std::make_shared<const Bitmap>(Bitmap::decode(*bytes));
                } catch (...) {
                    prepared.pictureFailure = std::current_exception();
                }
            }
            return prepared;
        };
        if (copies) {
            preparing = BackgroundWork::run(std::move(prepare));
        } else {
            // A picture that is only decoded, such as a packaged one, decodes on a thread of its own rather
            // than in line behind the others: a scene that starts with several waits for the slowest alone.
            Bitmap::prepareDecoding();
            preparing =
                std::make_shared<std::future<Prepared>>(std::async(std::launch::async, std::move(prepare)));
        }
    }
    // Queued even when nothing has to be prepared, so that a load completes outside the call that
    // started it.
    deferred().add(whileAlive([this, context, attempt, bytes = std::move(bytes), preparing] {
        loadCompleted(context, attempt, bytes, preparing);
    }));
}

void RsrcManager::loadCompleted(const Ref<LoadContext>& context, std::uint64_t attempt,
                                const Ref<const Bytes>& bytes, const Preparing& preparing) {
    if (context->canceled || context->attempt != attempt || context->isFinished()) return;
    // Waits for the worker only when it has not finished yet.
    const Prepared prepared = preparing && preparing->valid() ? preparing->get() : Prepared{};
    // Taken before `loadFrom` is relabelled below; it lets failedTry tell a damaged cache file
    // from a bad download.
    const bool fromCache = isCacheRead(context->loadFrom);
    if (isDownload(context->loadFrom) && !context->noCache) {
        const bool prize = context->loadFrom == LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE;
        const bool written =
            reportCopy(prepared.copyFile, cachePathOf(*context, prize), bytes->size(), prepared.copyFailure);
        // From here on the bytes count as a cache copy: validated, and deleted when they fail.
        context->loadFrom =
            prize ? LoadContext::LOADFROM_CACHEFILE_ZUBRIX_PRIZE : LoadContext::LOADFROM_CACHEFILE;
        // A sound is played from its file, so without a copy there is nothing to deliver.
        if (!written && context->type == LoadContext::TYPE_MP3) return loadDummyResource(context);
    }
    LoadContent content;
    try {
        // Covers cache files and downloads that were just relabelled. Packaged files and downloads
        // with `noCache` keep their source and skip the check.
        if (isCacheRead(context->loadFrom)) validateFile(context->requestPath, bytes->size(), *bytes);
        content = makeContent(*context, bytes, prepared);
    } catch (const std::exception& error) {
        return failedTry(context, fromCache, error.what());
    }
    context->completeLoad(std::move(content));
}

// Builds the content for the kind of the context. Whatever it throws, be it a decoding failure, a
// Json error or an unknown kind, counts as a failed try.
LoadContent RsrcManager::makeContent(const LoadContext& context, const Ref<const Bytes>& bytes,
                                     const Prepared& prepared) const {
    switch (context.type) {
        case LoadContext::TYPE_BITMAP:
            if (prepared.pictureFailure) std::rethrow_exception(prepared.pictureFailure);
            if (!prepared.picture) throw ResourceError("no picture was decoded for " + context.path);
            return prepared.picture;
        case LoadContext::TYPE_ARMATURE:
        case LoadContext::TYPE_BYTEARRAY: return bytes;
        case LoadContext::TYPE_LAYOUTDATA: return std::make_shared<const Json>(Json::parse(asText(*bytes)));
        case LoadContext::TYPE_MP3: {
            // By now a download has been relabelled as a cache read, so this gives the file of its
            // copy, and for a packaged sound the file in the package.
            const auto file = addressOf(context);
            if (!file) throw ResourceError("no file for " + context.path);
            return *file;
        }
        default: throw ResourceError(fmt::format("no content of kind {}", context.type));
    }
}

// Handles bytes that arrived but were unusable. A damaged cache copy is deleted first, so that the
// retry finds no file and moves on: to the network for a normal load, or to an empty answer for
// one tied to a single source.
void RsrcManager::failedTry(const Ref<LoadContext>& context, bool fromCache, const std::string& error) {
    const std::string message = fromCache
                                    ? "cache file corruption " + context->path
                                    : fmt::format("load error: {}, {}, {}", context->path, context->loadFrom,
                                                  addressOf(*context).value_or(context->path));
    reportError(ResourceError(message + ": " + error));
    if (isCacheRead(context->loadFrom)) {
        deleteCacheFile(isPrize(context->loadFrom) ? getZubrixPrizeImageCachePath(context->path)
                                                   : context->path);
    }
    if (context->isDummy()) return endWithoutContent(context);
    // The limit stops a resource that stays bad at its source from being tried without end; after
    // MAX_RETRIES further tries the dummy takes over.
    if (context->retryCount >= LoadContext::MAX_RETRIES) return loadDummyResource(context);
    ++context->retryCount;
    startLoad(context);
}

// Handles a source that could not be read or reached. It moves one source ahead without touching
// retryCount, and since the network has no successor, a failure there leads to the dummy.
void RsrcManager::loadErrorOccurred(const Ref<LoadContext>& context, const std::string& address,
                                    const std::string& error) {
    trace(fmt::format("loadErrorOccurred: {} - {} - {}", Clock::millis(), address, error));
    if (context->canceled || context->isFinished()) return;
    context->transfer = 0;
    if (context->isDummy() || context->singleSource) return endWithoutContent(context);
    switch (context->loadFrom) {
        case LoadContext::LOADFROM_APPFILE: context->loadFrom = LoadContext::LOADFROM_CACHEFILE; break;
        case LoadContext::LOADFROM_CACHEFILE: context->loadFrom = LoadContext::LOADFROM_HTTP_RESOURCE; break;
        case LoadContext::LOADFROM_CACHEFILE_ZUBRIX_PRIZE:
            context->loadFrom = LoadContext::LOADFROM_HTTP_ZUBRIX_PRIZE;
            break;
        default: return loadDummyResource(context);
    }
    startLoad(context);
}

void RsrcManager::loadDummyResource(const Ref<LoadContext>& context) {
    const char* dummy = context->type == LoadContext::TYPE_BITMAP ? DUMMY_BITMAP
                        : context->type == LoadContext::TYPE_MP3  ? DUMMY_MP3
                                                                  : nullptr;
    // A dummy that cannot be loaded ends here too, otherwise it would ask for itself again and
    // again.
    if (!dummy || context->isDummy()) return endWithoutContent(context);
    context->dummy = true;
    context->path = dummy;
    context->loadFrom = LoadContext::LOADFROM_APPFILE;
    startLoad(context);
}

void RsrcManager::endWithoutContent(const Ref<LoadContext>& context) {
    // Answered in a later frame like any load, never inside the request.
    const auto attempt = ++context->attempt;
    deferred().add(whileAlive([context, attempt] {
        if (!context->canceled && context->attempt == attempt && !context->isFinished())
            context->completeLoad(std::monostate{});
    }));
}

// Generations

void RsrcManager::finishLoading() {
    // Unfinished loads are collected here and answered at the very end. Loads marked `neverCancel`
    // are passed over and keep running, though they move to lastContextMap with the rest.
    std::vector<Ref<LoadContext>> cancelled;
    for (const auto& [key, context] : contextMap) {
        if (context->isFinished() || context->neverCancel) continue;
        context->canceled = true;
        if (context->transfer) Http::cancel(TransferId{std::exchange(context->transfer, 0)});
        cancelled.push_back(context);
    }
    // Must come before the exchange, because it lets go of the generation before this one. What
    // scene A loaded survives the first finishLoading after it and is disposed by the second.
    cleanup();
    lastContextMap = std::exchange(contextMap, {});
    trace("RsrcManager#finishLoading");
    // Answered once contextMap is already empty, so a request made from one of these callbacks
    // starts a new load in the new generation instead of finding a cancelled one.
    for (const auto& context : cancelled) context->completeLoad(std::monostate{});
}

void RsrcManager::cleanup() {
    // Taken out of the member first, so that anything set off by dispose() finds no old generation
    // left.
    const auto previous = std::exchange(lastContextMap, std::nullopt);
    if (!previous) return;
    // A load that still runs (one that is never cancelled) answers first and is then let go.
    for (const auto& [key, context] : *previous) {
        if (context->isFinished()) context->dispose();
    }
}

// Forgets the current generation in memory; the files in the cache folder and lastContextMap stay.
void RsrcManager::clearCache() {
    getInstance().contextMap.clear();
}

// Cache files

std::string RsrcManager::getCacheDirectory() {
    return Folders::cache() + "/" + CACHE_FOLDER;
}

std::optional<std::string> RsrcManager::getCacheFile(std::string_view path) {
    return Files::resolve(getCacheDirectory(), path);
}

std::string RsrcManager::getZubrixPrizeImageCachePath(std::string_view path) {
    return PRIZE_CACHE_FOLDER + std::string(path);
}

// Removes the whole folder, including the stored setting file, so the next loadLocalGameSetting
// starts from the packaged one.
void RsrcManager::clearFileCache() {
    Files::remove(getCacheDirectory());
}

void RsrcManager::fileInfoList(Ref<const FileInfoTable> table) {
    fileCheckList = std::move(table);
}

// Throws on a mismatch. Without a check list, or for a path the list has no definition for,
// everything passes. The size is compared first and spares the hash when it already differs;
// without `data` the size is the whole check.
void RsrcManager::validateFile(std::string_view path, std::size_t dataSize,
                               std::optional<ByteView> data) const {
    if (!fileCheckList) return;
    const auto found = fileCheckList->find(path);
    if (found == fileCheckList->end() || !found->second) return;
    const FileInfoDef& expected = *found->second;
    if (static_cast<std::int64_t>(expected.size) != static_cast<std::int64_t>(dataSize))
        throw ResourceError("file size of " + std::string(path) + " was invalid");
    if (data && expected.hash != ObjectUtil::hashValueExt(*data))
        throw ResourceError("hash value of " + std::string(path) + " was invalid");
}

// Writes on the calling thread, unlike the copies made for downloads in completeLater. A failure
// is reported and returned as false, not thrown.
bool RsrcManager::createCacheFile(ByteView bytes, std::string_view cachePath) {
    const auto file = getCacheFile(cachePath);
    return reportCopy(file, cachePath, bytes.size(), writeCopy(file, bytes));
}

void RsrcManager::deleteCacheFile(std::string_view cachePath) {
    const auto file = getCacheFile(cachePath);
    if (!file) return;
    // Guarded so that a file that cannot be removed does not keep failedTry from going on to its
    // retry.
    guarded([&] { Files::remove(*file); });
}

// The setting file

void RsrcManager::loadLocalGameSetting(BytesCallback callback) {
    // Registers a new context on each call instead of sharing, so a setting stored since the last
    // call is picked up.
    const auto cachePath = getLocalSettingDatPath();
    const auto cached = getCacheFile(cachePath);
    Ref<LoadContext> context;
    if (cached && Files::isFile(*cached)) {
        context = registerLoadContext(cachePath, LoadContext::TYPE_BYTEARRAY);
        context->loadFrom = LoadContext::LOADFROM_CACHEFILE;
    } else {
        trace("loadLocalGameSetting");
        context = registerLoadContext(getPackagedSettingDatPath(), LoadContext::TYPE_BYTEARRAY);
        context->loadFrom = LoadContext::LOADFROM_APPFILE;
    }
    // A copy that cannot be read is not looked for elsewhere: the caller falls back to the packaged one.
    context->singleSource = true;
    context->addCallback(forBytes(std::move(callback)));
    startLoad(context);
}

void RsrcManager::downloadGameSetting(int version, BytesCallback callback) {
    const auto path = getSettingDownloadPath(version);
    trace("downloadGameSetting " + path);
    const auto context = registerLoadContext(path, LoadContext::TYPE_BYTEARRAY);
    context->loadFrom = LoadContext::LOADFROM_HTTP_SERVLET;
    // The general cache copy would be filed under the versioned download path; the callback below
    // stores the bytes under the local setting path instead, where loadLocalGameSetting looks.
    context->noCache = true;
    // finishLoading passes over this load, so the download outlives a change of generation.
    context->neverCancel = true;
    context->singleSource = true;
    auto store = whileAlive(
        [this](const Ref<const Bytes>& bytes) { createCacheFile(*bytes, getLocalSettingDatPath()); });
    context->addCallbackExt([store, callback = std::move(callback)](LoadContext& loaded) mutable {
        const auto bytes = contentAs<Bytes>(loaded.content);
        const bool failed = loaded.isLoadFailed();
        // The answer comes whether or not the copy could be stored.
        if (bytes && !failed) store(bytes);
        if (callback) callback(bytes, failed);
        return false;
    });
    startLoad(context);
}

void RsrcManager::clearGameSettingCache() {
    // Concerns the current language only. A failed removal is not caught here, in contrast to
    // deleteCacheFile.
    if (const auto file = getCacheFile(getLocalSettingDatPath()); file && Files::isFile(*file))
        Files::remove(*file);
}

// With language "ko" the name begins "setting/setting_ko.dat.", without one
// "setting/setting.dat.", and SETTING_FORMAT follows. A copy stored under another format has
// another name and is not picked up.
std::string RsrcManager::getLocalSettingDatPath() {
    const auto lang = languageClass();
    return fmt::format("setting/setting{}.dat.{}", lang.empty() ? "" : "_" + lang, SETTING_FORMAT);
}

std::string RsrcManager::getPackagedSettingDatPath() {
    const auto lang = languageClass();
    return lang.empty() ? "rsrc/setting/0.dat" : "rsrc/setting/0." + lang + ".dat";
}

// For language "ko" and version 12 this gives "setting/setting.dat.ko.12." followed by
// SETTING_FORMAT; without a language the "ko." part drops out.
std::string RsrcManager::getSettingDownloadPath(int version) {
    const auto lang = languageClass();
    return fmt::format("setting/setting.dat.{}{}.{}", lang.empty() ? "" : lang + ".", version,
                       SETTING_FORMAT);
}

void RsrcManager::setLanguageClassHook(std::function<std::string()> hook) {
    getInstance().languageClassHook = std::move(hook);
}

// Asks the hook each time a path is built, so a changed language takes effect with the next path.
// Without a hook the language is empty and the plain names are used.
std::string RsrcManager::languageClass() {
    const auto& hook = getInstance().languageClassHook;
    return hook ? hook() : std::string();
}

}  // namespace zubrix
