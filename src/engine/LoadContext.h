#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class Bitmap;

// What a load delivers, by its kind: a bitmap, bytes, the path of a playable file, or parsed JSON; nothing
// when the load failed or was cancelled.
using LoadContent =
    std::variant<std::monostate, Ref<const Bitmap>, Ref<const Bytes>, std::string, Ref<const Json>>;

// One load of one path and kind, shared by all who ask for it while it runs, and afterwards the memory copy
// that answers them at once. RsrcManager drives it.
//
// A finished picture is the exception to the copy: its pixels are the largest part of the app's memory, and
// whoever asked for them usually makes a texture and lets them go. So the context keeps the picture's file
// and the picture only while someone else holds it, and decodes the file again for a later request.
class LoadContext : public Object {
public:
    // The kinds of load.
    static constexpr int TYPE_BITMAP = 0;
    static constexpr int TYPE_ARMATURE = 1;
    static constexpr int TYPE_BYTEARRAY = 2;
    static constexpr int TYPE_CLIP = 3;
    static constexpr int TYPE_SOUND_CLIP = 4;
    static constexpr int TYPE_MP3 = 5;
    static constexpr int TYPE_LAYOUTDATA = 6;

    // Where the file is read from.
    static constexpr int LOADFROM_APPFILE = 0;
    static constexpr int LOADFROM_CACHEFILE = 1;
    static constexpr int LOADFROM_HTTP_RESOURCE = 2;
    static constexpr int LOADFROM_HTTP_SERVLET = 3;
    static constexpr int LOADFROM_CACHEFILE_ZUBRIX_PRIZE = 4;
    static constexpr int LOADFROM_HTTP_ZUBRIX_PRIZE = 5;

    // Failed tries after the first before the load gives up.
    static constexpr int MAX_RETRIES = 4;

    // The most that a file of each kind may hold, read or downloaded: far above what the game ships, and low
    // enough that a hostile server or a stray file in the cache cannot exhaust the memory.
    static constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{32} << 20;
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

    // Receives the content and whether it is not what was asked for (a dummy, or nothing).
    using Callback = std::function<void(const LoadContent& content, bool failed)>;
    // Receives the context; returning true keeps the callbacks after it for a later run.
    using CallbackExt = std::function<bool(LoadContext& context)>;

    LoadContext(int type, std::string path);

    int type = -1;
    // The path read; a dummy's once the load has fallen back to one.
    std::string path;
    // The path asked for, under which the context is registered.
    std::string requestPath;
    // A download is neither written to the cache nor validated.
    bool noCache = false;
    // RsrcManager::finishLoading() leaves this load running.
    bool neverCancel = false;
    std::vector<Callback> callbackList;
    std::vector<CallbackExt> callbackListExt;
    // Copies made from the content, such as filtered bitmaps.
    std::vector<Ref<const Bitmap>> contentExt;
    // What was delivered, while the context holds it; see currentContent().
    LoadContent content;
    bool canceled = false;
    int retryCount = 0;
    int loadFrom = LOADFROM_APPFILE;

    void addCallback(Callback callback);
    // Empties contentExt.
    void addCallbackExt(CallbackExt callback);
    // Runs the context callbacks in order, each once.
    void callbackExt();
    // Stores the content and answers every callback, each once, in the order in which they were added.
    void completeLoad(LoadContent delivered);

    // True exactly when the content is a dummy, or nothing because the load failed or was cancelled.
    bool isLoadFailed() const;
    bool isFinished() const { return finished; }
    std::size_t maxBytes() const { return type == TYPE_BITMAP ? MAX_PICTURE_BYTES : MAX_FILE_BYTES; }
    bool isDummy() const { return dummy; }
    bool hasContent() const { return !std::holds_alternative<std::monostate>(content) || pictureFile; }
    // What was delivered, as a later request receives it: the same picture while anyone holds it, else the
    // picture decoded again from its file.
    LoadContent currentContent();

protected:
    // Lets go of the content and its copies; whoever holds them keeps them.
    void onDispose() override;

private:
    friend class RsrcManager;

    bool finished = false;
    bool dummy = false;
    // Counts the starts of reads, so that a late answer of an earlier read is recognised.
    std::uint64_t attempt = 0;
    std::uint64_t transfer = 0;
    // Read from the first source alone: an I/O error ends the load.
    bool singleSource = false;
    // A delivered picture that the context no longer holds, and the file that decodes to it.
    Weak<const Bitmap> sharedPicture;
    std::shared_ptr<const Bytes> pictureFile;
};

}  // namespace zubrix
