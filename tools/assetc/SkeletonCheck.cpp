/*
 * Walks a skeleton's JSON once and stops at the first fault by throwing. The order of the walk
 * matters: bones, slots, skins and then animations, because each stage looks names up in the sets
 * that the earlier ones filled. Slots and skins both add attachments, which the animations' keys
 * may then show. Shape errors that the code does not test for itself surface as JSON library
 * exceptions, and the entry point turns them into AssetError.
 */
#include "assetc/SkeletonCheck.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"

namespace zubrix::assetc {
namespace {

// Ordered, because bones come before their children and slots are drawn in the order written.
using Json = nlohmann::ordered_json;

const std::set<std::string> EASINGS = {"linear", "step",    "in",        "out",       "inOut",
                                       "inBack", "outBack", "outBounce", "outElastic"};
const std::set<std::string> BONE_TIMELINES = {"move", "rotate", "scale"};
const std::set<std::string> SLOT_TIMELINES = {"alpha", "color", "show"};
constexpr std::size_t BEZIER_POINTS = 4;

// Six hex digits without a leading "#", unlike the colours of the palette.
bool isColour(const Json& value) {
    constexpr std::size_t DIGITS = 6;
    return value.is_string() && value.get_ref<const std::string&>().size() == DIGITS &&
           value.get_ref<const std::string&>().find_first_not_of("0123456789abcdefABCDEF") ==
               std::string::npos;
}

// Splits on whitespace, so one entry keyed "armL armR" gives the same timelines to two targets.
std::vector<std::string> names(const std::string& list) {
    std::istringstream words(list);
    std::vector<std::string> out;
    for (std::string word; words >> word;) out.push_back(word);
    return out;
}

// Serves one skeleton: the sets fill up during run and are not cleared. It keeps references to the
// file name and the regions, so both must outlive it.
class Check {
public:
    Check(const std::string& file, const std::set<std::string>& regions) : file(file), regions(regions) {}

    std::set<std::string> run(const std::string& source) {
        // Comments are not enabled in this parse, so a skeleton containing one is refused as not
        // being a JSON object.
        const auto json = Json::parse(source, nullptr, false);
        if (json.is_discarded() || !json.is_object()) fail("is not a JSON object");
        // "root" exists without being written, which lets the first bone have a parent.
        bones.insert("root");
        for (const auto& [name, bone] : object(json, "bones").items()) {
            if (!bone.is_object()) fail("bone \"" + name + "\" is not an object");
            const auto parent = bone.value("parent", std::string("root"));
            // The bone joins the set only after its parent is found there. A bone therefore cannot
            // be its own parent, and a cycle cannot form, since one of its bones would name a
            // parent written later.
            if (!bones.count(parent))
                fail("bone \"" + name + "\" has the parent \"" + parent + "\", not written before it");
            bones.insert(name);
        }
        for (const auto& [name, slot] : object(json, "slots").items()) readSlot(name, slot);
        // Skins come before animations because a "show" key may name an attachment that only a
        // skin adds.
        for (const auto& [skin, slots] : object(json, "skins").items()) {
            for (const auto& [slot, attachments] : slots.items()) {
                if (!slotDefaults.count(slot))
                    fail("skin \"" + skin + "\" names the missing slot \"" + slot + "\"");
                for (const auto& [name, attachment] : attachments.items())
                    readAttachment(slot, name, attachment);
            }
        }
        std::set<std::string> animations;
        for (const auto& [name, animation] : object(json, "animations").items()) {
            readAnimation(name, animation);
            animations.insert(name);
        }
        return animations;
    }

private:
    [[noreturn]] void fail(const std::string& why) const { throw AssetError(file, why); }

    // A missing section counts as an empty one, so the callers' loops simply do nothing. The
    // result refers into the parent, which must stay alive while it is used.
    const Json& object(const Json& parent, const char* key) {
        // Static because a reference to it is returned.
        static const Json EMPTY = Json::object();
        const auto found = parent.find(key);
        if (found == parent.end()) return EMPTY;
        if (!found->is_object()) fail("\"" + std::string(key) + "\" is not an object");
        return *found;
    }

    void readSlot(const std::string& name, const Json& slot) {
        if (!slot.is_object()) fail("slot \"" + name + "\" is not an object");
        // Without a "bone" key, a slot "arm" hangs on the bone "arm" if there is one, and
        // otherwise on "root".
        const auto bone = slot.value("bone", bones.count(name) ? name : std::string("root"));
        if (!bones.count(bone)) fail("slot \"" + name + "\" names the missing bone \"" + bone + "\"");
        if (const auto blend = slot.value("blend", std::string("normal"));
            blend != "normal" && blend != "add")
            fail("slot \"" + name + "\" has the blend \"" + blend + "\", neither normal nor add");
        if (const auto colour = slot.find("color"); colour != slot.end() && !isColour(*colour))
            fail("slot \"" + name + "\" has a colour that is not \"RRGGBB\"");
        // Stored before the attachments are read, since readAttachment takes the slot's default
        // image from here. The keys also serve as the list of known slots.
        slotDefaults[name] = slot;
        const auto attachments = slot.find("attachments");
        // A slot that lists no attachments gets a single one bearing its own name.
        if (attachments == slot.end()) {
            readAttachment(name, name, Json::object());
        } else {
            for (const auto& [attachment, keys] : attachments->items())
                readAttachment(name, attachment, keys);
        }
        // Runs after the slot's own attachments are known but before any skin is read, so the slot
        // cannot start with an attachment that only a skin provides. Null is accepted.
        if (const auto show = slot.find("show"); show != slot.end() && !show->is_null()) {
            if (!show->is_string() || !slotAttachments[name].count(show->get<std::string>()))
                fail("slot \"" + name + "\" shows an attachment that it does not have");
        }
    }

    void readAttachment(const std::string& slot, const std::string& name, const Json& keys) {
        if (!keys.is_object()) fail("attachment \"" + name + "\" is not an object");
        const auto& defaults = slotDefaults[slot];
        // The attachment's own image wins, then the slot's, then the attachment's name. With
        // "image": "fist" on the slot, an attachment "open" without keys needs the region "fist";
        // without that default it needs "open". An explicit null needs no region and also
        // overrides the slot's image.
        const Json image = keys.contains("image")       ? keys["image"]
                           : defaults.contains("image") ? defaults["image"]
                                                        : Json(name);
        if (!image.is_null() && (!image.is_string() || !regions.count(image.get<std::string>())))
            fail("attachment \"" + name + "\" of slot \"" + slot + "\" names the missing region " +
                 image.dump());
        // Attachments of all skins share one set per slot, so a "show" key passes if at least one
        // skin, or the slot itself, has the name.
        slotAttachments[slot].insert(name);
    }

    void readAnimation(const std::string& name, const Json& animation) {
        if (!animation.is_object()) fail("animation \"" + name + "\" is not an object");
        where = "animation \"" + name + "\"";
        // This easing belongs to the animation as a whole; keys may carry their own.
        if (const auto ease = animation.find("ease"); ease != animation.end()) easing(*ease);
        for (const auto& [targets, timelines] : object(animation, "bones").items())
            for (const auto& bone : names(targets)) {
                if (!bones.count(bone)) fail(where + " names the missing bone \"" + bone + "\"");
                readTimelines(timelines, BONE_TIMELINES, "");
            }
        for (const auto& [targets, timelines] : object(animation, "slots").items())
            for (const auto& slot : names(targets)) {
                // The timelines are checked again for each slot named, because whether a "show"
                // key is valid depends on that slot's attachments.
                if (!slotDefaults.count(slot)) fail(where + " names the missing slot \"" + slot + "\"");
                readTimelines(timelines, SLOT_TIMELINES, slot);
            }
        if (const auto events = animation.find("events"); events != animation.end()) {
            if (!events->is_array()) fail(where + ": \"events\" is not an array");
            for (const auto& event : *events) {
                const bool fits = event.is_array() && (event.size() == 2 || event.size() == 3) &&
                                  event[0].is_number() && event[1].is_string() &&
                                  (event.size() == 2 || event[2].is_string());
                if (!fits) fail(where + ": an event is not [time, name] or [time, name, text]");
            }
            // Must follow the shape check above, since it reads the first entry of each event as a
            // number.
            keysInOrder(*events, "events");
        }
    }

    void readTimelines(const Json& timelines, const std::set<std::string>& kinds, const std::string& slot) {
        if (!timelines.is_object()) fail(where + ": a timeline entry is not an object");
        for (const auto& [kind, keys] : timelines.items()) {
            // These two sit among the timelines but hold one number instead of a list of keys.
            if (kind == "shift" || kind == "stagger") {
                if (!keys.is_number()) fail(where + ": \"" + kind + "\" is not a number");
                continue;
            }
            if (!kinds.count(kind)) fail(where + ": unknown timeline \"" + kind + "\"");
            if (!keys.is_array() || keys.empty()) fail(where + ": timeline \"" + kind + "\" has no keys");
            for (const auto& key : keys) readKey(kind, key, slot);
            keysInOrder(keys, kind);
        }
    }

    // [time, values..., easing?]
    void readKey(const std::string& kind, const Json& key, const std::string& slot) {
        if (!key.is_array() || key.empty() || !key[0].is_number())
            fail(where + ": a " + kind + " key has no time");
        std::size_t values = key.size() - 1;
        // A last entry beyond the values is the easing of the way to this key.
        const bool textValued = kind == "color" || kind == "show";
        // Colour and show values are strings themselves, so the type of the last entry cannot
        // reveal an easing there; only the length of three can. For the other kinds a trailing
        // string or array is the easing: the move key [0.5, 10, 20, "out"] has three entries after
        // the time, and two remain as values.
        const bool eased =
            textValued ? key.size() == 3 : values > 0 && (key.back().is_array() || key.back().is_string());
        if (eased) {
            easing(key.back());
            --values;
        }
        // Each test compares the count first, which keeps the indexing after it inside the key.
        bool fits = false;
        if (kind == "move")
            fits = values == 2 && key[1].is_number() && key[2].is_number();
        else if (kind == "rotate" || kind == "alpha")
            fits = values == 1 && key[1].is_number();
        else if (kind == "scale")
            fits = (values == 1 || values == 2) && key[1].is_number() && key[values].is_number();
        else if (kind == "color")
            fits = values == 1 && isColour(key[1]);
        else if (kind == "show")
            fits = values == 1 &&
                   (key[1].is_null() ||
                    (key[1].is_string() && slotAttachments[slot].count(key[1].get<std::string>())));
        if (!fits) fail(where + ": bad " + kind + " key " + key.dump());
    }

    // Accepts a known name or four numbers; the numbers are not limited in range.
    void easing(const Json& ease) {
        if (ease.is_string() && EASINGS.count(ease.get<std::string>())) return;
        if (ease.is_array() && ease.size() == BEZIER_POINTS &&
            std::all_of(ease.begin(), ease.end(), [](const Json& n) { return n.is_number(); }))
            return;
        fail(where + ": unknown easing " + ease.dump());
    }

    // Equal times pass, so 0, 0.5, 0.5 is in order while 0.5, 0.4 is not. Lists of fewer than two
    // keys pass untested.
    void keysInOrder(const Json& keys, const std::string& kind) {
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i][0].get<double>() < keys[i - 1][0].get<double>())
                fail(where + ": the " + kind + " keys are not in order of time");
    }

    const std::string& file;
    const std::set<std::string>& regions;
    std::set<std::string> bones;
    std::map<std::string, Json> slotDefaults;
    std::map<std::string, std::set<std::string>> slotAttachments;
    // Prefix for messages from the timeline, key and easing checks; readAnimation sets it before
    // calling them.
    std::string where;
};

}  // namespace

std::set<std::string> checkSkeleton(const std::string& file, const std::string& source,
                                    const std::set<std::string>& regions) {
    try {
        // value() and get() throw the library's own exception on a wrong type, such as a number
        // for "parent"; the handler adds the file name to it.
        return Check(file, regions).run(source);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(file, std::string("a value is of the wrong kind: ") + error.what());
    }
}

}  // namespace zubrix::assetc
