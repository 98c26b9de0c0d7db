/*
 * Gives the skeleton tests an atlas of two pages, a skeleton that uses it, and helpers that parse
 * both. read takes any skeleton JSON and names it test.json, the name that tests look for in
 * errors and traces.
 */
#pragma once

#include <string_view>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"

// The skeleton of the format's description, and an atlas with its pictures.
namespace zubrix::skeleton::fixture {

// goal.png has scale 2, so its pictures show at half their pixels; goal2.png has none and counts
// as 1. tail is the only trimmed region.
inline constexpr std::string_view GOAL_ATLAS =
    "goal.png\n"
    "size 512 256\n"
    "scale 2\n"
    "region body 2 2 240 200\n"
    "region tail 246 2 60 110 10 4 80 120\n"
    "region head 310 2 100 100\n"
    "\n"
    "goal2.png\n"
    "size 128 64\n"
    "region eyes_open 0 0 40 20\n"
    "region eyes_shut 40 0 40 20\n"
    "region star 80 0 32 32\n"
    "region prize 0 32 64 32\n";

inline constexpr std::string_view GOAL_SKELETON = R"({
  "bones": {
    "body": {"y": -60},
    "head": {"parent": "body", "y": -70},
    "tail": {"parent": "body", "x": 40, "rotation": 20}
  },
  "slots": {
    "tail": {"anchor": [0, 1]},
    "body": {},
    "head": {},
    "eyes": {"bone": "head", "y": -6, "attachments": {"eyes_open": {}, "eyes_shut": {}}},
    "glow": {"image": "star", "scale": 2, "blend": "add", "alpha": 0}
  },
  "animations": {
    "idle_loop": {
      "bones": {
        "tail": {"rotate": [[0, 0], [1, 15], [2, 0]]},
        "body": {"move": [[0, 0, 0], [1, 0, -8, "out"], [2, 0, 0, "in"]]}
      },
      "slots": {"eyes": {"show": [[1.6, "eyes_shut"], [1.7, "eyes_open"]]}},
      "events": [[1, "effect", "effect:spark,bone:head"]]
    }
  }
})";

inline Ref<const Atlas> goalAtlas() {
    return readAtlas(GOAL_ATLAS, "goal.atlas");
}

// Each call parses an atlas of its own and lets go of the handle on return, so the skeleton data
// must keep alive whatever pages it uses.
inline Ref<const SkeletonData> read(std::string_view json) {
    return readSkeleton(json, "test.json", *goalAtlas());
}

}  // namespace zubrix::skeleton::fixture
