/*
 * Runs checkSkeleton on skeleton JSON given as text, together with a fixed set of region names. A
 * full skeleton must come back as the set of its animation names. Each entry in a table of small
 * broken skeletons must instead end in an AssetError that carries the path passed in and a message
 * about the fault. The tests share only constants, so a new broken case is one more pair in the
 * table.
 */
#include <gtest/gtest.h>

#include "assetc/AssetError.h"
#include "assetc/SkeletonCheck.h"

namespace zubrix::assetc {
namespace {

// The region names that slots may draw. In VALID the body and head slots give no image and so use
// their own names, glow reaches star through its image, and eyes gets its two through attachments.
const std::set<std::string> REGIONS = {"body", "head", "eyes_open", "eyes_shut", "star"};

// The shape of FORMATS.md, with every kind of timeline.
const char* const VALID = R"({
  "bones": {"body": {"y": -60}, "head": {"parent": "body", "y": -70}, "tail": {"parent": "body", "rotation": 20}},
  "slots": {
    "body": {},
    "head": {},
    "eyes": {"bone": "head", "attachments": {"eyes_open": {}, "eyes_shut": {}}},
    "glow": {"image": "star", "blend": "add", "alpha": 0},
    "hole": {"image": null}
  },
  "skins": {"winter": {"head": {"head": {"scale": 1.1}}}},
  "animations": {
    "idle_loop": {
      "bones": {
        "tail": {"rotate": [[0, 0], [1, 15], [2, 0]]},
        "body head": {"stagger": 0.2, "move": [[0, 0, 0], [1, 0, -8, "out"], [2, 0, 0, [0.2, 0, 0.8, 1]]]},
        "head": {"scale": [[0, 1], [1, 1.2, 0.9, "inBack"]]}
      },
      "slots": {
        "eyes": {"show": [[1.6, "eyes_shut"], [1.7, "eyes_open", "step"]]},
        "glow": {"alpha": [[0, 0], [0.5, 1]], "color": [[0, "FFFFFF"], [1, "FFC83D", "linear"]]}
      },
      "events": [[1, "effect", "effect:spark,bone:head"], [1.5, "step"]]
    },
    "win": {}
  }
})";

// "win" holds no timelines and is still named, so an empty animation counts.
TEST(SkeletonCheck, AcceptsAValidSkeletonAndNamesItsAnimations) {
    EXPECT_EQ(checkSkeleton("spine/cat/skeleton.json", VALID, REGIONS),
              (std::set<std::string>{"idle_loop", "win"}));
}

TEST(SkeletonCheck, NamesTheFileAndTheFault) {
    // Each pair is a source and a piece of the message it must cause. In the first, body does
    // exist but stands after head, which names it as parent: order in the file matters, not only
    // presence.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"bones": {"head": {"parent": "body"}, "body": {}}})", "parent \"body\", not written before it"},
        {R"({"slots": {"arm": {}}})", "names the missing region \"arm\""},
        {R"({"slots": {"a": {"bone": "leg", "image": "star"}}})", "names the missing bone \"leg\""},
        {R"({"slots": {"a": {"image": "star", "show": "b"}}})", "shows an attachment that it does not have"},
        {R"({"slots": {"star": {"blend": "screen"}}})", "neither normal nor add"},
        {R"({"slots": {"star": {"color": "red"}}})", "a colour that is not"},
        {R"({"slots": {"star": {}}, "skins": {"s": {"moon": {"x": {}}}}})",
         "names the missing slot \"moon\""},
        {R"({"animations": {"a": {"bones": {"leg": {"rotate": [[0, 1]]}}}}})",
         "names the missing bone \"leg\""},
        {R"({"slots": {"star": {}}, "animations": {"a": {"slots": {"star": {"show": [[0, "moon"]]}}}}})",
         "bad show key"},
        {R"({"bones": {"b": {}}, "animations": {"a": {"bones": {"b": {"spin": [[0, 1]]}}}}})",
         "unknown timeline \"spin\""},
        {R"({"bones": {"b": {}}, "animations": {"a": {"bones": {"b": {"move": [[0, 1]]}}}}})",
         "bad move key"},
        {R"({"bones": {"b": {}}, "animations": {"a": {"bones": {"b": {"rotate": [[1, 0], [0, 5]]}}}}})",
         "not in order of time"},
        {R"({"bones": {"b": {}}, "animations": {"a": {"bones": {"b": {"rotate": [[0, 5, "wobble"]]}}}}})",
         "unknown easing \"wobble\""},
        {R"({"animations": {"a": {"events": [["x", "e"]]}}})", "an event is not"},
        {R"({"animations": {"a": {"ease": [1, 2]}}})", "unknown easing"},
        {"[", "is not a JSON object"},
        {R"({"bones": {"b": {"parent": 3}}})", "a value is of the wrong kind"},
    };
    for (const auto& [source, message] : broken) {
        try {
            checkSkeleton("spine/cat/skeleton.json", source, REGIONS);
            // Reached only when the check accepts a broken source. It records the failure without
            // leaving the test, so the remaining sources are still tried.
            ADD_FAILURE() << source;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "spine/cat/skeleton.json");
            // The expected text may stand anywhere in the message; npos means that it was not
            // found, and the whole message is then printed.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace zubrix::assetc
