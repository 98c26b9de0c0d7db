/*
 * Turns the JSON text into a SkeletonData, stopping at the first problem with a FormatError. The
 * sections are read in a fixed order, whatever their order in the text: bones, slots, skins, then
 * animations, because each looks up names that the earlier ones stored in `data`. What a slot
 * writes about placement is kept in `slotDefaults`, so that skins can start their attachments from
 * it too. Timelines are built before their animation's length is known, so their delays are
 * collected on the side and wrapped at the end. Bones and slots refer to each other by index,
 * which equals their position in the lists.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/skeleton/FormatError.h"
#include "platform/skeleton/SkeletonData.h"

namespace zubrix::skeleton {
namespace {

// The order of keys is the order of bones, slots and drawing.
using Value = nlohmann::ordered_json;
using Property = Timeline::Property;

// Far deeper than the format goes, and shallow enough for any stack.
constexpr int MAX_DEPTH = 24;
// read() adds this bone itself, at index 0, and readBones() refuses it in the text.
constexpr std::string_view ROOT = "root";
constexpr std::string_view DEFAULT_SKIN = "default";
// Allowed both on a slot, where they are defaults, and on an attachment, where they replace those
// defaults one by one.
constexpr std::array<std::string_view, 11> PLACEMENT_KEYS = {
    "image", "x", "y", "rotation", "scale", "scaleX", "scaleY", "anchor", "width", "height", "opacity"};

// How an attachment names its picture: by its own name, by the key `image`, or not at all.
struct Picture {
    // OwnName is the state when no `image` was written, Named holds its text, and Nothing stands
    // for a written null.
    enum class Source { OwnName, Named, Nothing };
    Source source = Source::OwnName;
    std::string name;
};

// What a slot writes for all its attachments.
struct AttachmentDefaults {
    // Its name and region stay unset here; attachment() fills them in its own copy.
    Attachment placement;
    Picture picture;
};

// Serves one read: read() fills `data` and hands it out, so a second call would append to the same
// object.
class SkeletonReader {
public:
    // The name is copied but the atlas is only referred to, so it must outlive the reader.
    SkeletonReader(std::string_view fileName, const Atlas& atlas) : fileName(fileName), atlas(atlas) {}

    Ref<const SkeletonData> read(std::string_view text) {
        const Value root = parse(text);
        const auto& top = object(root, "the file");
        checkKeys(top, "the file", {"bones", "slots", "skins", "animations"});
        data->name = fileName;
        // The root goes in before the written bones, so it has index 0 and findBone() finds it
        // when a bone names it as parent.
        data->bones.push_back({std::string(ROOT)});
        // Both pointers share one Skin. `data` sees it as const, while readSlots() goes on filling
        // it through the reader's own pointer, so this may come before the slots are read.
        data->defaultSkin = defaultSkin;
        if (top.contains("bones")) readBones(top["bones"]);
        if (top.contains("slots")) readSlots(top["slots"]);
        if (top.contains("skins")) readSkins(top["skins"]);
        // Has to wait for the skins, because a slot may show an attachment that only one of them
        // defines.
        checkShows();
        if (top.contains("animations")) readAnimations(top["animations"]);
        return data;
    }

private:
    // nlohmann keeps the last of repeated keys without a word, so they are caught while parsing.
    Value parse(std::string_view text) {
        // A stack with one set of keys for each object still open, the innermost last.
        std::vector<std::set<std::string>> openObjects;
        const auto check = [&](int depth, Value::parse_event_t event, Value& parsed) {
            if (depth > MAX_DEPTH) fail("the file", "is nested too deeply");
            if (event == Value::parse_event_t::object_start) {
                openObjects.emplace_back();
            } else if (event == Value::parse_event_t::object_end) {
                openObjects.pop_back();
            } else if (event == Value::parse_event_t::key) {
                const auto& key = parsed.get_ref<const std::string&>();
                // Only keys of the same object clash: {"a": {"x": 1}, "b": {"x": 2}} passes, since
                // each inner object starts an empty set, but {"x": 1, "x": 2} fails at the second
                // "x".
                if (!openObjects.back().insert(key).second) fail(key, "is written twice");
            }
            // Keeps the value; returning false would make the parser drop it from the result.
            return true;
        };
        try {
            return Value::parse(text.begin(), text.end(), check);
        } catch (const Value::exception& error) {
            // The library's text begins with its own tag in brackets.
            const std::string what = error.what();
            // Turns "[json.exception.parse_error.101] parse error at ..." into "parse error at
            // ..."; the 2 steps over the bracket and the space.
            const auto tag = what.find("] ");
            throw FormatError(fileName, tag == std::string::npos ? what : what.substr(tag + 2));
        }
    }

    // Being noreturn lets value-returning methods such as curve() end in a call to this with no
    // return after it.
    [[noreturn]] void fail(std::string_view where, std::string_view problem) const {
        throw FormatError(fileName, fmt::format("{}: {}", where, problem));
    }

    // Checked accessors: each names where it looked when it fails.

    const Value& object(const Value& value, std::string_view where) const {
        if (!value.is_object()) fail(where, "must be an object");
        return value;
    }

    const Value& array(const Value& value, std::string_view where) const {
        if (!value.is_array()) fail(where, "must be a list");
        return value;
    }

    // Expects an object, so callers run object() on the value first. A key passes when it is in
    // either list; `alsoKnown` exists so that PLACEMENT_KEYS can be added to a caller's own keys.
    void checkKeys(const Value& value, std::string_view where, std::initializer_list<std::string_view> known,
                   std::span<const std::string_view> alsoKnown = {}) const {
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            const auto isKey = [&key](std::string_view name) { return name == key; };
            if (std::none_of(known.begin(), known.end(), isKey) &&
                std::none_of(alsoKnown.begin(), alsoKnown.end(), isKey))
                fail(where, fmt::format("has the unknown key \"{}\"", key));
        }
    }

    double number(const Value& value, std::string_view where) const {
        // Integers are accepted as well, so 1 and 1.0 read the same.
        if (!value.is_number() || !std::isfinite(value.get<double>())) fail(where, "must be a number");
        return value.get<double>();
    }

    double number(const Value& value, std::string_view where, double least, double most) const {
        const double result = number(value, where);
        // Both ends are allowed: an alpha of exactly 0 or 1 passes.
        if (result < least || result > most) fail(where, fmt::format("must lie from {} to {}", least, most));
        return result;
    }

    const std::string& text(const Value& value, std::string_view where) const {
        if (!value.is_string()) fail(where, "must be a text");
        return value.get_ref<const std::string&>();
    }

    // Names of bones and slots hold no spaces, because one entry of an animation may name several.
    void checkName(const std::string& name, std::string_view where) const {
        if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos)
            fail(where, fmt::format("the name \"{}\" is empty or holds a space", name));
    }

    // Gives 0xRRGGBB: "FF8000" becomes 0xFF8000.
    std::uint32_t color(const Value& value, std::string_view where) const {
        const auto& written = text(value, where);
        std::uint32_t result = 0;
        const auto [end, error] =
            std::from_chars(written.data(), written.data() + written.size(), result, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "12G456" would
        // read as 0x12; comparing `end` with the end of the text catches that. The length test
        // refuses short forms such as "F80" and keeps the result within 24 bits.
        if (written.size() != 6 || error != std::errc() || end != written.data() + written.size())
            fail(where, "must be a colour \"RRGGBB\"");
        return result;
    }

    Curve curve(const Value& value, std::string_view where) const {
        if (value.is_string()) {
            // An unknown name falls through to the failure below, where dump() prints it with its
            // quotes.
            if (auto named = Curve::named(value.get_ref<const std::string&>())) return *named;
            fail(where, fmt::format("the easing {} is unknown", value.dump()));
        }
        if (value.is_array() && value.size() == 4) {
            const auto at = [&](std::size_t i) { return number(value[i], where); };
            // With both x values in this range the curve never runs backwards in time, so each
            // moment has one result. The y values are left free, which lets an easing overshoot.
            if (at(0) < 0 || at(0) > 1 || at(2) < 0 || at(2) > 1)
                fail(where, "a Bézier curve's x1 and x2 must lie from 0 to 1");
            return Curve::bezier(at(0), at(1), at(2), at(3));
        }
        fail(where, "an easing is a name or a Bézier curve [x1, y1, x2, y2]");
    }

    // `scale`, or `scaleX` and `scaleY`.
    void readScale(const Value& value, std::string_view where, double& scaleX, double& scaleY) const {
        // A missing key leaves the caller's value alone, which is how an attachment inherits: with
        // "scale": 2 on the slot and "scaleX": 3 on the attachment, the result is 3 by 2. Within
        // one object the two forms are refused together, as either could be meant to win.
        if (value.contains("scale")) {
            if (value.contains("scaleX") || value.contains("scaleY"))
                fail(where, "has both \"scale\" and \"scaleX\" or \"scaleY\"");
            scaleX = scaleY = number(value["scale"], fmt::format("{}.scale", where));
        }
        if (value.contains("scaleX")) scaleX = number(value["scaleX"], fmt::format("{}.scaleX", where));
        if (value.contains("scaleY")) scaleY = number(value["scaleY"], fmt::format("{}.scaleY", where));
    }

    void readBones(const Value& bones) {
        // The ordered JSON type yields the bones as written, and that order becomes their indices.
        for (const auto& [name, bone] : object(bones, "bones").items()) {
            const auto where = fmt::format("bones.{}", name);
            checkName(name, where);
            if (name == ROOT) fail(where, "the root is always there and is not written");
            object(bone, where);
            checkKeys(bone, where, {"parent", "x", "y", "rotation", "scale", "scaleX", "scaleY"});
            // The index is taken before the bone is added: with the root at 0, the first written
            // bone gets 1.
            BoneData read{name, static_cast<int>(data->bones.size()), 0};
            if (bone.contains("parent")) {
                const auto& parent = text(bone["parent"], where + ".parent");
                // The bone being read is not in the list yet, so it can't be its own parent, and
                // cycles are impossible: a parent's index is lower than its child's.
                const auto* found = data->findBone(parent);
                if (!found)
                    fail(where + ".parent", fmt::format("the bone \"{}\" is not written before", parent));
                // Keeps the index rather than the pointer, since the push_back() below may move
                // the bones in memory.
                read.parent = found->index;
            }
            if (bone.contains("x")) read.x = number(bone["x"], where + ".x");
            if (bone.contains("y")) read.y = number(bone["y"], where + ".y");
            if (bone.contains("rotation")) read.rotation = number(bone["rotation"], where + ".rotation");
            readScale(bone, where, read.scaleX, read.scaleY);
            data->bones.push_back(std::move(read));
        }
    }

    // Changes only what `value` writes and leaves the rest of `into` as it was. It runs first over
    // the slot, starting from the built-in defaults, and then over each attachment, starting from
    // a copy of the slot's result.
    void readPlacement(const Value& value, std::string_view where, AttachmentDefaults& into) const {
        auto& placement = into.placement;
        const auto at = [&](std::string_view key) { return fmt::format("{}.{}", where, key); };
        if (value.contains("image")) {
            const auto& image = value["image"];
            // A null is not the same as a missing key: it removes a picture that the slot gave,
            // while a missing key keeps it.
            if (image.is_null()) {
                into.picture = {Picture::Source::Nothing};
            } else {
                into.picture = {Picture::Source::Named, text(image, at("image"))};
            }
        }
        if (value.contains("x")) placement.x = number(value["x"], at("x"));
        if (value.contains("y")) placement.y = number(value["y"], at("y"));
        if (value.contains("rotation")) placement.rotation = number(value["rotation"], at("rotation"));
        readScale(value, where, placement.scaleX, placement.scaleY);
        if (value.contains("anchor")) {
            const auto& anchor = array(value["anchor"], at("anchor"));
            if (anchor.size() != 2) fail(at("anchor"), "must be [x, y]");
            placement.anchor = {number(anchor[0], at("anchor")), number(anchor[1], at("anchor"))};
        }
        constexpr double LARGEST = 1e6;
        if (value.contains("width")) placement.width = number(value["width"], at("width"), 0, LARGEST);
        if (value.contains("height")) placement.height = number(value["height"], at("height"), 0, LARGEST);
        if (value.contains("opacity")) placement.opacity = number(value["opacity"], at("opacity"), 0, 1);
    }

    // `read` is taken by value, so what one attachment overrides does not leak into its neighbours
    // or into the slot's stored defaults.
    Ref<const Attachment> attachment(const std::string& name, const Value& value, std::string_view where,
                                     AttachmentDefaults read) const {
        checkName(name, where);
        // The first list is empty because an attachment has no keys beyond the placement ones.
        checkKeys(object(value, where), where, {}, PLACEMENT_KEYS);
        readPlacement(value, where, read);
        read.placement.name = name;
        // With Nothing the atlas isn't asked and the region stays as Attachment starts it; the
        // attachment still exists and can be shown by name.
        if (read.picture.source != Picture::Source::Nothing) {
            // Example: attachments "open" and "shut" take the pictures of those names, but if
            // their slot writes "image": "hand", both take "hand" unless they write an `image`
            // themselves.
            const auto& image = read.picture.source == Picture::Source::Named ? read.picture.name : name;
            const auto* region = atlas.findRegion(image);
            if (!region) fail(where, fmt::format("the image \"{}\" is not in the atlas", image));
            read.placement.region = *region;
        }
        return std::make_shared<const Attachment>(std::move(read.placement));
    }

    // Adds one entry per slot to three lists: `data->slots`, the default skin's `slots` and
    // `slotDefaults`. They must grow together, because one slot index is used in all three.
    void readSlots(const Value& slots) {
        auto& skin = defaultSkin;
        for (const auto& [name, slot] : object(slots, "slots").items()) {
            const auto where = fmt::format("slots.{}", name);
            checkName(name, where);
            checkKeys(object(slot, where), where, {"bone", "color", "alpha", "blend", "attachments", "show"},
                      PLACEMENT_KEYS);
            SlotData read{name, static_cast<int>(data->slots.size())};
            if (slot.contains("bone")) {
                const auto& bone = text(slot["bone"], where + ".bone");
                const auto* found = data->findBone(bone);
                if (!found) fail(where + ".bone", fmt::format("there is no bone \"{}\"", bone));
                // Here a written bone must exist; the guess by the slot's own name below is
                // allowed to fail, and then SlotData's 0 stands, which is the root.
                read.bone = found->index;
            } else if (const auto* found = data->findBone(name)) {
                read.bone = found->index;
            }
            if (slot.contains("color")) read.color = color(slot["color"], where + ".color");
            if (slot.contains("alpha")) read.alpha = number(slot["alpha"], where + ".alpha", 0, 1);
            if (slot.contains("blend")) {
                const auto& blend = text(slot["blend"], where + ".blend");
                if (blend != "normal" && blend != "add")
                    fail(where + ".blend", "must be \"normal\" or \"add\"");
                read.blend = blend == "add" ? BlendMode::Add : BlendMode::Normal;
            }

            AttachmentDefaults defaults;
            readPlacement(slot, where, defaults);
            // Done even for a slot that ends up without attachments, so that the next slot's list
            // lands at the right index.
            auto& attachments = skin->slots.emplace_back();
            if (slot.contains("attachments")) {
                for (const auto& [attachmentName, value] :
                     object(slot["attachments"], where + ".attachments").items())
                    attachments.push_back(attachment(attachmentName, value,
                                                     fmt::format("{}.attachments.{}", where, attachmentName),
                                                     defaults));
            } else {
                // Without the key the slot gets a single attachment under its own name, with an
                // empty object for its values, so everything comes from the slot. An empty
                // "attachments": {} is different: it gives none, and the slot then shows nothing
                // unless `show` names one from another skin.
                attachments.push_back(attachment(name, Value::object(), where, defaults));
            }

            // Three cases: null shows nothing, a text names the attachment and is checked later by
            // checkShows(), and a missing key picks the first attachment written.
            if (slot.contains("show")) {
                const auto& show = slot["show"];
                if (!show.is_null()) read.show = text(show, where + ".show");
            } else if (!attachments.empty()) {
                read.show = attachments.front()->name;
            }
            // Moved only now, after the attachments above have taken their copies.
            slotDefaults.push_back(std::move(defaults));
            data->slots.push_back(std::move(read));
        }
    }

    void readSkins(const Value& skins) {
        for (const auto& [name, slots] : object(skins, "skins").items()) {
            const auto where = fmt::format("skins.{}", name);
            // findSkin() answers "default" with the default skin before it searches the others, so
            // a second skin of that name could not be found.
            if (name.empty() || name == DEFAULT_SKIN)
                fail(where, "the default skin is the attachments of the slots");
            auto skin = std::make_shared<Skin>(Skin{name});
            // Gives each slot a list, mostly for those this skin doesn't mention, so that the
            // slot's index can be used directly below.
            skin->slots.resize(data->slots.size());
            for (const auto& [slotName, attachments] : object(slots, where).items()) {
                const auto slotWhere = fmt::format("{}.{}", where, slotName);
                const auto* slot = data->findSlot(slotName);
                if (!slot) fail(slotWhere, fmt::format("there is no slot \"{}\"", slotName));
                // These start from the slot's defaults, not from the default skin's attachment of
                // the same name: values written on that attachment must be repeated here.
                for (const auto& [attachmentName, value] : object(attachments, slotWhere).items())
                    skin->slots[slot->index].push_back(
                        attachment(attachmentName, value, fmt::format("{}.{}", slotWhere, attachmentName),
                                   slotDefaults[slot->index]));
            }
            data->skins.push_back(std::move(skin));
        }
    }

    // One skin having it is enough, as skins may differ in what they offer. Call it only once the
    // skins have been read, or names that just they define would be refused.
    bool anySkinHas(int slot, std::string_view attachment) const {
        if (data->defaultSkin->find(slot, attachment)) return true;
        return std::any_of(data->skins.begin(), data->skins.end(),
                           [&](const auto& skin) { return skin->find(slot, attachment) != nullptr; });
    }

    void checkShows() const {
        for (const auto& slot : data->slots)
            if (slot.show && !anySkinHas(slot.index, *slot.show))
                fail(fmt::format("slots.{}.show", slot.name), fmt::format("no skin has \"{}\"", *slot.show));
    }

    // One entry may name several bones or slots, with spaces between.
    std::vector<int> targets(const std::string& names, std::string_view where, bool bones) const {
        std::vector<int> found;
        std::size_t at = 0;
        // For "arm  leg" the first round takes 0 to 3, the next skips both spaces and takes 5 to
        // 8, and the search from 8 then ends the loop.
        while ((at = names.find_first_not_of(' ', at)) != std::string::npos) {
            // find() gives npos after the last name; as the largest size it loses to names.size()
            // in min().
            const auto end = std::min(names.find(' ', at), names.size());
            const auto name = std::string_view(names).substr(at, end - at);
            at = end;
            const auto* bone = bones ? data->findBone(name) : nullptr;
            const auto* slot = bones ? nullptr : data->findSlot(name);
            const int index = bone ? bone->index : slot ? slot->index : -1;
            if (index < 0) fail(where, fmt::format("there is no {} \"{}\"", bones ? "bone" : "slot", name));
            // Caught here, since a repeated target would otherwise fail in readEntries() with a
            // message blaming another entry.
            if (std::find(found.begin(), found.end(), index) != found.end())
                fail(where, fmt::format("names \"{}\" twice", name));
            found.push_back(index);
        }
        // Reached for an empty key or one of spaces only.
        if (found.empty()) fail(where, "names nothing");
        return found;
    }

    // Each key starts with `ease` as its curve, which an easing written at its end replaces.
    std::vector<Timeline::Key> keys(const Value& value, std::string_view where, Property property,
                                    const Curve& ease) const {
        std::vector<Timeline::Key> read;
        // Timeline::valueAt() and the search for the last key in readAnimations() take the front
        // or back key without a test, so an empty list must not get through.
        if (array(value, where).empty()) fail(where, "has no keys");
        for (std::size_t index = 0; index < value.size(); ++index) {
            const auto keyWhere = fmt::format("{}[{}]", where, index);
            const auto& written = array(value[index], keyWhere);
            if (written.empty()) fail(keyWhere, "must begin with its time");
            Timeline::Key key{number(written[0], keyWhere, 0, 1e9), {}, std::nullopt, ease};
            // Equal times are allowed and make a jump: with values 0 and 5 both at time 1,
            // valueAt() heads for 0 before time 1 and gives 5 from time 1 on.
            if (!read.empty() && key.time < read.back().time) fail(keyWhere, "is before the key above it");
            std::size_t next = 1;
            if (property == Property::Show) {
                // There is nothing between two attachments to ease, so an easing is refused here.
                // A null leaves `attachment` empty, which hides the slot's attachment.
                if (written.size() != 2 || !(written[1].is_null() || written[1].is_string()))
                    fail(keyWhere, "must be [time, ATTACHMENT or null]");
                if (written[1].is_string()) key.attachment = written[1].get<std::string>();
                read.push_back(std::move(key));
                continue;
            }
            if (property == Property::Color) {
                if (written.size() < 2) fail(keyWhere, "must be [time, \"RRGGBB\"]");
                const auto rgb = color(written[1], keyWhere);
                // Split into channels so that valueAt() can blend each by itself: "FF8000" becomes
                // 255, 128, 0.
                key.value = {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)};
                next = 2;
            } else {
                // Takes numbers until something else, such as an easing, turns up. For a move
                // [0.5, 10, 20, "inOut"] it stops with `next` at 3, so the count is 2. The limit
                // of 3 keeps the index inside the array of values.
                for (; next < written.size() && next <= 3 && written[next].is_number(); ++next)
                    key.value[next - 1] = number(written[next], keyWhere);
                const std::size_t count = next - 1;
                const bool fits = property == Property::Move    ? count == 2
                                  : property == Property::Scale ? count == 1 || count == 2
                                                                : count == 1;
                if (!fits) fail(keyWhere, "has the wrong count of values");
                // A single scale applies to both axes: [1, 2] means 2 by 2 at time 1.
                if (property == Property::Scale && count == 1) key.value[1] = key.value[0];
                if (property == Property::Alpha && (key.value[0] < 0 || key.value[0] > 1))
                    fail(keyWhere, "an alpha must lie from 0 to 1");
            }
            // At most one element may be left for the easing; anything after it is refused below.
            if (next < written.size()) key.curve = curve(written[next++], keyWhere);
            if (next < written.size()) fail(keyWhere, "has more than its values and an easing");
            read.push_back(std::move(key));
        }
        return read;
    }

    // Serves bones and slots alike; `bones` picks the allowed keys, the name lookup and the table
    // of timelines. `keyed` spans the entries of one animation, and `delays` pairs a timeline's
    // index with its unwrapped delay.
    void readEntries(const Value& entries, std::string_view where, bool bones, const Curve& ease,
                     Animation& animation, std::set<std::pair<int, Property>>& keyed,
                     std::vector<std::pair<std::size_t, double>>& delays) const {
        static constexpr std::pair<std::string_view, Property> BONE_TIMELINES[] = {
            {"move", Property::Move}, {"rotate", Property::Rotate}, {"scale", Property::Scale}};
        static constexpr std::pair<std::string_view, Property> SLOT_TIMELINES[] = {
            {"alpha", Property::Alpha}, {"color", Property::Color}, {"show", Property::Show}};
        for (const auto& [names, entry] : object(entries, where).items()) {
            const auto entryWhere = fmt::format("{}.{}", where, names);
            object(entry, entryWhere);
            if (bones)
                checkKeys(entry, entryWhere, {"move", "rotate", "scale", "shift", "stagger"});
            else
                checkKeys(entry, entryWhere, {"alpha", "color", "show", "shift", "stagger"});
            const auto found = targets(names, entryWhere, bones);
            const double shift = entry.contains("shift") ? number(entry["shift"], entryWhere + ".shift") : 0;
            const double stagger =
                entry.contains("stagger") ? number(entry["stagger"], entryWhere + ".stagger") : 0;
            // Timelines follow the order of the table, not the order of the keys in the entry.
            for (const auto& [key, property] :
                 bones ? std::span(BONE_TIMELINES) : std::span(SLOT_TIMELINES)) {
                if (!entry.contains(key)) continue;
                const auto keysWhere = fmt::format("{}.{}", entryWhere, key);
                const auto read = keys(entry[std::string(key)], keysWhere, property, ease);
                // An attachment's name must be known for each slot the entry names, since the keys
                // are shared between them.
                if (property == Property::Show) {
                    for (const int slot : found)
                        for (const auto& each : read)
                            if (each.attachment && !anySkinHas(slot, *each.attachment))
                                fail(keysWhere, fmt::format("no skin has \"{}\" for the slot \"{}\"",
                                                            *each.attachment, data->slots[slot].name));
                }
                // With names "a b c", a shift of 0.5 and a stagger of 0.1, the delays are 0.5, 0.6
                // and 0.7.
                for (std::size_t i = 0; i < found.size(); ++i) {
                    // Two timelines for the same property of the same target would compete, so the
                    // second is refused. Different properties of one bone may be spread over
                    // several entries.
                    if (!keyed.emplace(found[i], property).second)
                        fail(keysWhere, "keys what another entry of the animation keys");
                    // The size before the push_back() below is the new timeline's index, so these
                    // two lines must keep their order.
                    delays.emplace_back(animation.timelines.size(), shift + stagger * static_cast<double>(i));
                    // Each target gets its own copy of the keys; the 0 is a delay that
                    // readAnimations() replaces.
                    animation.timelines.push_back({property, found[i], 0, read});
                }
            }
        }
    }

    void readEvents(const Value& events, std::string_view where, Animation& animation) const {
        for (std::size_t index = 0; index < array(events, where).size(); ++index) {
            const auto eventWhere = fmt::format("{}[{}]", where, index);
            const auto& written = array(events[index], eventWhere);
            if (written.size() < 2 || written.size() > 3)
                fail(eventWhere, "must be [time, name] or [time, name, text]");
            Event event{number(written[0], eventWhere, 0, 1e9), text(written[1], eventWhere)};
            if (event.name.empty()) fail(eventWhere, "has no name");
            if (written.size() == 3) event.text = text(written[2], eventWhere);
            event.parameters = Event::parametersOf(event.text);
            // Events at the same time are allowed and keep the order written.
            if (!animation.events.empty() && event.time < animation.events.back().time)
                fail(eventWhere, "is before the event above it");
            animation.events.push_back(std::move(event));
        }
    }

    void readAnimations(const Value& animations) {
        for (const auto& [name, value] : object(animations, "animations").items()) {
            const auto where = fmt::format("animations.{}", name);
            if (name.empty()) fail(where, "has no name");
            checkKeys(object(value, where), where, {"bones", "slots", "events", "duration", "ease"});
            auto animation = std::make_shared<Animation>(Animation{name});
            // The animation's easing for keys without their own. The fallback is dereferenced
            // unchecked, so Curve::named() must know "inOut".
            const Curve ease =
                value.contains("ease") ? curve(value["ease"], where + ".ease") : *Curve::named("inOut");
            std::set<std::pair<int, Property>> boneKeys;
            std::set<std::pair<int, Property>> slotKeys;
            std::vector<std::pair<std::size_t, double>> delays;
            if (value.contains("bones"))
                readEntries(value["bones"], where + ".bones", true, ease, *animation, boneKeys, delays);
            if (value.contains("slots"))
                readEntries(value["slots"], where + ".slots", false, ease, *animation, slotKeys, delays);
            if (value.contains("events")) readEvents(value["events"], where + ".events", *animation);

            // The last key of a timeline is its latest, because keys() enforces the order. Delays
            // don't lengthen the animation, as a delayed timeline wraps round instead.
            double last = 0;
            for (const auto& timeline : animation->timelines)
                last = std::max(last, timeline.keys.back().time);
            for (const auto& event : animation->events) last = std::max(last, event.time);
            animation->duration = last;
            // A written duration may only extend the animation, which holds the last values for
            // the rest of the time.
            if (value.contains("duration")) {
                animation->duration = number(value["duration"], where + ".duration", 0, 1e9);
                if (animation->duration < last) fail(where + ".duration", "is shorter than the last key");
            }
            for (const auto& [index, delay] : delays) {
                const double duration = animation->duration;
                // With a duration of 2, a delay of 5 becomes 1. fmod() keeps the sign, so -0.5
                // stays -0.5 and the next line makes it 1.5. An animation of length 0 has nothing
                // to wrap round, and fmod() by 0 would give NaN.
                double wrapped = duration > 0 ? std::fmod(delay, duration) : 0;
                if (wrapped < 0) wrapped += duration;
                // Adding the duration to a tiny negative delay can round to the duration itself; 0
                // is the same place and keeps the delay below the duration.
                animation->timelines[index].delay = wrapped < duration ? wrapped : 0;
            }
            data->animations.push_back(std::move(animation));
        }
    }

    std::string fileName;
    const Atlas& atlas;
    // Mutable only while reading; callers receive it as const.
    Ref<SkeletonData> data = std::make_shared<SkeletonData>();
    Ref<Skin> defaultSkin = std::make_shared<Skin>(Skin{std::string(DEFAULT_SKIN)});
    // By slot index.
    std::vector<AttachmentDefaults> slotDefaults;
};

}  // namespace

// The reader is a temporary, but the returned Ref shares ownership of the data, which therefore
// outlives it.
Ref<const SkeletonData> readSkeleton(std::string_view text, std::string_view fileName, const Atlas& atlas) {
    return SkeletonReader(fileName, atlas).read(text);
}

}  // namespace zubrix::skeleton
