/*
 * Reads skeleton JSON through fixture::read and checks the data that comes out, then the refusal
 * of faulty documents. The first two tests take the setup pose and the animation from the
 * fixture's skeleton. The third has a document of its own for skins, attachments without a
 * picture, and entries that name several slots at once. The last runs a table in which each
 * document must throw a FormatError that opens with the file's name.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/skeleton/FormatError.h"
#include "platform/skeleton/SkeletonData.h"

namespace zubrix::skeleton {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::StartsWith;

TEST(SkeletonReader, ReadsBonesSlotsAndAttachmentsInOrderWithTheirDefaults) {
    const auto data = fixture::read(fixture::GOAL_SKELETON);

    // Three bones are written, and the reader puts the root before them at index 0. That makes
    // body 1, head 2 and tail 3, so the parent 1 of tail is body.
    ASSERT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[0].name, "root");
    EXPECT_EQ(data->bones[2].name, "head");
    EXPECT_EQ(data->bones[2].parent, data->findBone("body")->index);
    EXPECT_EQ(data->bones[2].y, -70);
    EXPECT_EQ(data->bones[3].parent, 1);
    EXPECT_EQ(data->bones[3].rotation, 20);
    EXPECT_EQ(data->bones[3].scaleX, 1);

    std::vector<std::string> slots;
    // A slot that names no bone goes to the bone of its own name, as tail does, and to the root
    // where there is no such bone, as glow does.
    for (const auto& slot : data->slots) slots.push_back(slot.name + "@" + data->bones[slot.bone].name);
    EXPECT_THAT(slots, ElementsAre("tail@tail", "body@body", "head@head", "eyes@head", "glow@root"));

    const auto& skin = *data->defaultSkin;
    // A skin is searched by slot index and attachment name. tail is the first slot written, hence
    // 0, and a slot without a list of attachments gets one under its own name.
    const auto* tail = skin.find(0, "tail");
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->anchor, (Point{0, 1}));
    EXPECT_EQ(tail->region->name, "tail");
    // 80 untrimmed pixels at the page's scale of 2.
    EXPECT_EQ(tail->shownWidth(), 40);

    const auto& eyes = *data->findSlot("eyes");
    // No show key is written, so the first attachment is the one shown.
    EXPECT_EQ(eyes.show, "eyes_open");
    EXPECT_EQ(skin.slots[eyes.index].size(), 2u);
    // The y is written on the slot and serves as the default of each attachment in it.
    EXPECT_EQ(skin.find(eyes.index, "eyes_shut")->y, -6);

    const auto& glow = *data->findSlot("glow");
    EXPECT_EQ(glow.blend, BlendMode::Add);
    EXPECT_EQ(glow.alpha, 0);
    // The image key changes only the picture: the attachment is still found under the slot's name,
    // glow. The single scale of 2 sets both axes.
    const auto* star = skin.find(glow.index, "glow");
    EXPECT_EQ(star->region->name, "star");
    EXPECT_EQ(star->scaleY, 2);
    EXPECT_EQ(data->findSlot("body")->color, 0xFFFFFFu);
}

TEST(SkeletonReader, ReadsAnimationsWithTheirEasingsAndEvents) {
    const auto data = fixture::read(fixture::GOAL_SKELETON);
    const auto idle = data->findAnimation("idle_loop");
    ASSERT_TRUE(idle);
    // No duration is written, so the time of the last key counts.
    EXPECT_EQ(idle->duration, 2);
    ASSERT_EQ(idle->timelines.size(), 3u);

    const auto& rotate = idle->timelines[0];
    EXPECT_EQ(rotate.property, Timeline::Property::Rotate);
    EXPECT_EQ(rotate.target, data->findBone("tail")->index);
    // Neither the key nor the animation names an easing, so inOut applies. An easing belongs to
    // the way that leads to its key: the "out" on the second move key shapes the stretch from 0 to
    // 1.
    EXPECT_EQ(rotate.keys[1].curve.kind(), Curve::Kind::InOut);
    const auto& move = idle->timelines[1];
    EXPECT_EQ(move.keys[1].value[1], -8);
    EXPECT_EQ(move.keys[1].curve.kind(), Curve::Kind::Out);
    EXPECT_EQ(move.keys[2].curve.kind(), Curve::Kind::In);
    EXPECT_EQ(idle->timelines[2].keys[0].attachment, "eyes_shut");

    ASSERT_EQ(idle->events.size(), 1u);
    EXPECT_EQ(idle->events[0].name, "effect");
    // The text is split at its commas and each part at its colon. The pairs come out ordered by
    // name, so bone precedes effect although it was written after it.
    EXPECT_THAT(idle->events[0].parameters, ElementsAre(Pair("bone", "head"), Pair("effect", "spark")));
}

TEST(SkeletonReader, ReadsSkinsEmptyPlacesAndStaggeredEntries) {
    const auto data = fixture::read(R"({
      "slots": {
        "lamp1": {"image": "star"}, "lamp2": {"image": "star"}, "lamp3": {"image": "star"},
        "prize": {"image": null, "width": 50, "show": null, "opacity": 0.5},
        "eyes": {"attachments": {"eyes_open": {}}}
      },
      "skins": {"winter": {"eyes": {"eyes_open": {"image": "eyes_shut"}}, "prize": {"prize": {"image": "prize"}}}},
      "animations": {
        "chase": {
          "ease": [0.25, 0.1, 0.25, 1],
          "slots": {"lamp1 lamp2 lamp3": {"shift": 0.1, "stagger": 0.3, "alpha": [[0, 1], [0.3, 0.2], [0.6, 1]]}}
        },
        "blink": {"duration": 3, "slots": {"eyes": {"show": [[0, null]]}}}
      }
    })");

    const auto* prize = data->defaultSkin->find(data->findSlot("prize")->index, "prize");
    // A null image still makes an attachment, with a place and a size but no picture, which can be
    // given one later. A null show is another matter: the slot then starts with no attachment.
    EXPECT_FALSE(prize->region);
    EXPECT_EQ(prize->width, 50);
    EXPECT_EQ(prize->opacity, 0.5);
    EXPECT_EQ(data->findSlot("prize")->show, std::nullopt);
    const auto* winter = data->findSkin("winter");
    ASSERT_TRUE(winter);
    // The skin gives another picture under the same attachment name, so whatever shows eyes_open
    // need not know which skin is set.
    EXPECT_EQ(winter->find(data->findSlot("eyes")->index, "eyes_open")->region->name, "eyes_shut");
    // Slot defaults hold in every skin.
    EXPECT_EQ(winter->find(data->findSlot("prize")->index, "prize")->width, 50);
    EXPECT_EQ(data->findSkin("default"), data->defaultSkin.get());

    const auto chase = data->findAnimation("chase");
    ASSERT_EQ(chase->timelines.size(), 3u);
    // An entry that names three slots becomes three timelines, each delayed by the shift plus its
    // position times the stagger: 0.1, 0.4 and 0.7. The last key sets the duration at 0.6, so 0.7
    // comes round to 0.1.
    EXPECT_DOUBLE_EQ(chase->timelines[0].delay, 0.1);
    EXPECT_DOUBLE_EQ(chase->timelines[1].delay, 0.4);
    EXPECT_NEAR(chase->timelines[2].delay, 0.1, 1e-12);  // 0.7 wraps round the duration
    EXPECT_EQ(chase->timelines[2].keys[1].curve.kind(), Curve::Kind::Bezier);
    // The only key stands at 0, so the length can come only from the written duration.
    EXPECT_EQ(data->findAnimation("blink")->duration, 3);
}

// Covers faults in the JSON itself, unknown keys, names that lead nowhere, and values of the wrong
// kind, range or order. The reader has to refuse each of them rather than skip it or fall back on
// a default, so a misspelt key such as "spin" is noticed.
TEST(SkeletonReader, RefusesWhatItDoesNotKnowNamingTheFileAndKey) {
    // Some cases are finer than they look. Many JSON parsers let the second of two equal keys win,
    // so the repeated "a" has to be caught while reading. 1e400 is valid JSON but too large for a
    // double. "-FFFFF" has the six characters of a colour, though one is a sign that number
    // parsers may accept. "root" and "root " are different keys that name the same bone, so the
    // clash shows only after the names are split. The deep nesting is well formed and is refused
    // for its depth alone.
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"([])", "the file: must be an object"},
        {R"({"bones": {}, "extra": 1})", "the unknown key \"extra\""},
        {R"({"bones": {"a": {}, "a": {}}})", "a: is written twice"},
        {R"({"bones": )", "syntax error"},
        {R"({"bones": {"a": {"x": 1e400}}})", "number overflow"},
        {R"({"bones": {"root": {}}})", "bones.root: the root is always there"},
        {R"({"bones": {"a": {"parent": "b"}, "b": {}}})",
         "bones.a.parent: the bone \"b\" is not written before"},
        {R"({"bones": {"a b": {}}})", "holds a space"},
        {R"({"bones": {"a": {"x": "1"}}})", "bones.a.x: must be a number"},
        {R"({"bones": {"a": {"scale": 1, "scaleX": 2}}})", "has both \"scale\""},
        {R"({"slots": {"body": {"bone": "nope"}}})", "slots.body.bone: there is no bone"},
        {R"({"slots": {"body": {"color": "FFF"}}})", "must be a colour"},
        {R"({"slots": {"body": {"color": "-FFFFF"}}})", "must be a colour"},
        {R"({"slots": {"body": {"alpha": 2}}})", "slots.body.alpha: must lie from 0 to 1"},
        {R"({"slots": {"body": {"blend": "multiply"}}})", "must be \"normal\" or \"add\""},
        {R"({"slots": {"ghost": {}}})", "slots.ghost: the image \"ghost\" is not in the atlas"},
        {R"({"slots": {"body": {"show": "nope"}}})", "slots.body.show: no skin has \"nope\""},
        {R"({"slots": {"body": {"anchor": [0]}}})", "must be [x, y]"},
        {R"({"slots": {"body": {"attachments": {"body": {"bone": "root"}}}}})", "the unknown key \"bone\""},
        {R"({"skins": {"default": {}}})", "the default skin is the attachments of the slots"},
        {R"({"skins": {"w": {"nope": {}}}})", "skins.w.nope: there is no slot"},
        {R"({"animations": {"a": {"bones": {"nope": {"rotate": [[0, 1]]}}}}})", "there is no bone \"nope\""},
        {R"({"animations": {"a": {"bones": {"root": {"spin": [[0, 1]]}}}}})", "the unknown key \"spin\""},
        {R"({"animations": {"a": {"bones": {"root root": {"rotate": [[0, 1]]}}}}})", "names \"root\" twice"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": []}}}}})", "has no keys"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[1, 0], [0, 1]]}}}}})",
         "before the key above"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[0]]}}}}})",
         "rotate[0]: has the wrong count"},
        {R"({"animations": {"a": {"bones": {"root": {"move": [[0, 1]]}}}}})", "has the wrong count"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[-1, 1]]}}}}})", "must lie from 0"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[0, 1, "wobble"]]}}}}})",
         "easing \"wobble\""},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[0, 1, [2, 0, 1, 1]]]}}}}})", "x1 and x2"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[0, 1, "in", "out"]]}}}}})",
         "more than its values"},
        {R"({"animations": {"a": {"ease": 3}}})", "an easing is a name or a Bézier curve"},
        {R"({"animations": {"a": {"bones": {"root": {"rotate": [[0, 1]]}, "root ": {"rotate": [[0, 2]]}}}}})",
         "keys what another entry"},
        {R"({"slots": {"body": {}}, "animations": {"a": {"slots": {"body": {"show": [[0, "nope"]]}}}}})",
         "no skin has \"nope\" for the slot \"body\""},
        {R"({"slots": {"body": {}}, "animations": {"a": {"slots": {"body": {"show": [[0, "body", "in"]]}}}}})",
         "must be [time, ATTACHMENT or null]"},
        {R"({"slots": {"body": {}}, "animations": {"a": {"slots": {"body": {"alpha": [[0, 1.5]]}}}}})",
         "an alpha must lie from 0 to 1"},
        {R"({"animations": {"a": {"events": [[0]]}}})", "must be [time, name] or [time, name, text]"},
        {R"({"animations": {"a": {"events": [[1, "a"], [0, "b"]]}}})", "before the event above"},
        {R"({"animations": {"a": {"duration": 0.5, "events": [[1, "a"]]}}})", "shorter than the last key"},
        {R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
         "nested too deeply"},
    };
    // The problem is only a part of the message. Where it holds a path, such as bones.a.x, the
    // path from the top of the document to the faulty key is checked with it.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.json);
        try {
            fixture::read(each.json);
            // A document that is read without complaint fails its case here, and the loop goes on
            // to the next one.
            ADD_FAILURE() << "read";
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), StartsWith("test.json: "));
            EXPECT_THAT(error.what(), HasSubstr(each.problem));
        }
    }
}

}  // namespace
}  // namespace zubrix::skeleton
