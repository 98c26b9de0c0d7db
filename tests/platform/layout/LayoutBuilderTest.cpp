/*
 * Builds display objects from JSON layouts and checks what comes out: the tree, the map from
 * objects to their elements, the calls to hooks, the traces and the errors. The fixture registers
 * two probe classes, one that logs the properties it is given and one that keeps its constructor
 * arguments, and stores a small layout for others to inline. Two tables hold most of the cases,
 * one for layouts that build and one for layouts that must fail with a LayoutError. The last tests
 * cover building one parsed layout repeatedly, localisation and looking up children by path.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "platform/core/Trace.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/layout/LayoutError.h"
#include "platform/layout/Localization.h"
#include "platform/layout/SlicedTexture.h"

namespace zubrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Logs every property that reaches it, so that the order of building shows.
class Recorder : public Sprite {
public:
    static const PropertyTable& propertyTable() {
        using R = Recorder;
        // Makes a setter that logs and stores nothing, so a property set twice would show up
        // twice. It captures just the pointer to the name, which is enough because the names
        // passed in are string literals.
        const auto number = [](const char* name) {
            return [name](R& r, double value) { r.calls.push_back(fmt::format("{}={}", name, value)); };
        };
        const auto zero = [](const R&) { return 0.0; };
        // Built once, on the first call, on top of the entries of DisplayObject. The table has to
        // be static because the function returns a reference to it.
        static const PropertyTable table =
            PropertyTable(DisplayObject::propertyTable())
                .number<R>("x", zero, number("x"))
                .number<R>("y", zero, number("y"))
                .number<R>("width", zero, number("width"))
                .number<R>("height", zero, number("height"))
                .number<R>("scaleX", zero, number("scaleX"))
                .number<R>("scaleY", zero, number("scaleY"))
                .number<R>("rotation", zero, number("rotation"))
                .number<R>("alpha", zero, number("alpha"))
                .text<R>(
                    "name", [](const R& r) { return r.name(); },
                    [](R& r, const std::string& name) { r.calls.push_back("name=" + name); })
                .texture<R>(
                    "topImage", [](const R&) { return Ref<Texture>(); },
                    [](R& r, const Ref<Texture>& texture) {
                        // Logging null separately tells a setter that was called with an empty
                        // texture from one that was not called at all.
                        r.calls.push_back(texture ? "topImage=texture" : "topImage=null");
                    });
        return table;
    }
    // The override leads code that holds just a DisplayObject reference to the logging setters.
    const PropertyTable& properties() const override { return propertyTable(); }

    std::vector<std::string> calls;
};

// Keeps its constructor's arguments.
class Holder : public Sprite {
public:
    // In the initialiser, the name inside the parentheses is the parameter, which hides the member
    // of the same name.
    explicit Holder(std::vector<LayoutValue> arguments) : arguments(std::move(arguments)) {}
    std::vector<LayoutValue> arguments;
};

struct LayoutBuilderTest : BuilderTest {
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base version has to be called here,
        // before builder and assets are used.
        BuilderTest::SetUp();
        auto& classes = builder.classes();
        classes.add<Recorder>("test.Recorder");
        // Registered through the class registry instead of the table, with a setter that takes the
        // whole LayoutValue. Logging x alone is enough to show that the nested rectangle arrived.
        classes.property<Recorder>("scale9Grid", [](Recorder& r, const LayoutValue& value) {
            r.calls.push_back(fmt::format("scale9Grid={}", value.rectangle().x));
        });
        // A factory that accepts whatever arguments it is given. They are copied into a vector, so
        // the Holder does not depend on how long the caller's range lives.
        classes.add("test.Holder", [](ClassRegistry::Arguments arguments) -> LayoutValue {
            return make<Holder>(std::vector<LayoutValue>(arguments.begin(), arguments.end()));
        });
        // Records the order in which objects are finished. It also checks that an object's element
        // can already be looked up while the hook runs.
        builder.setObjectHook([this](DisplayObject& object, const LayoutParams& params) {
            hooked.push_back(object.name());
            EXPECT_NE(params.elementOf(object), nullptr);
        });
        setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        // The layout that other cases inline by the name "slot". Its root has a name of its own,
        // so that a test can tell whether the root was dropped or kept.
        assets->layouts["slot"] =
            R"({"layout": {"cls": "display.Sprite", "params": {"name": "slotRoot"},
            "children": [{"cls": "display.Quad", "params": {"name": "light"},
                          "constructorParams": [{"value": 4}, {"value": 4}]},
                         {"cls": "display.Sprite", "params": {"name": "prize"}}]}})";
    }

    // Names in the order of the hook calls. The load loops empty the list between cases.
    std::vector<std::string> hooked;
    std::vector<std::string> traces;
};

// The index counts from 0 in the order of the children. The result is empty if the child is not a
// T, and the case about custom classes relies on that.
template <class T> Ref<T> child(const Ref<DisplayObject>& parent, int index) {
    return as<T>(containerOf(parent).childAt(index));
}

// Loads each layout in the table and hands the result to the check of its case. Checks also get
// the fixture, because hook calls and traces are collected there and not in the result.
TEST_F(LayoutBuilderTest, BuildsByTheRules) {
    struct Case {
        const char* name;
        const char* layout;
        std::function<void(const LayoutResult&, LayoutBuilderTest&)> check;
        // Off unless a case asks for it, so that most cases see the positions exactly as their
        // layouts give them.
        bool trim = false;
    };
    const Case cases[] = {
        {"properties go by priority, then by name, and null reaches a texture property",
         R"({"cls": "test.Recorder", "params": {"rotation": 1, "scaleY": 1, "width": 1, "x": 1, "alpha": 1,
             "scaleX": 1, "height": 1, "y": 1, "name": "r", "topImage": null,
             "scale9Grid": {"cls": "geom.Rectangle", "params": {"x": 3}}}})",
         [](const LayoutResult& built, auto&) {
             // The layout lists rotation first, yet it is set last. The order falls into groups
             // sorted by name: the general properties up to y, then height and width, then the two
             // scales, then rotation.
             EXPECT_THAT(as<Recorder>(built.object)->calls,
                         ElementsAre("alpha=1", "name=r", "scale9Grid=3", "topImage=null", "x=1", "y=1",
                                     "height=1", "width=1", "scaleX=1", "scaleY=1", "rotation=1"));
         }},
        {"unknown plain properties are skipped and the rest is set",
         R"({"cls": "display.Quad", "constructorParams": [{"type": "Number", "value": 50},
             {"type": "Number", "value": 50}], "params": {"buttonType": "SILENT", "fromLeft": false,
             "name": "q", "scaleX": 2, "color": 255}})",
         [](const LayoutResult& built, auto&) {
             // Quad knows neither buttonType nor fromLeft, and these must not stop the properties
             // after them. The local width stays at 50 although scaleX is 2, because scaling does
             // not change local size.
             const auto quad = as<Quad>(built.object);
             EXPECT_EQ(quad->name(), "q");
             EXPECT_EQ(quad->localWidth(), 50);
             EXPECT_EQ(quad->scaleX(), 2);
             EXPECT_EQ(quad->color(), 255u);
         }},
        {"an image is untouchable unless the layout says otherwise; nested values reach their properties",
         R"({"cls": "display.Sprite", "children": [
             {"cls": "display.Image", "constructorParams": [{"cls": "display.Texture",
              "textureName": "atlas@button"}], "params": {"name": "plain", "blendMode": "add",
              "scale9Grid": {"cls": "geom.Rectangle", "params": {"x": 4, "y": 2, "width": 30, "height": 16}},
              "width": 80}},
             {"cls": "display.Image", "constructorParams": [{"cls": "display.Texture",
              "params": {"textureName": "atlas@button"}}], "params": {"name": "touchy", "touchable": true}},
             {"cls": "display.TextField", "params": {"name": "label", "text": "hi",
              "format": {"cls": "text.TextFormat", "params": {"font": "mplus", "size": 20,
                         "horizontalAlign": "left", "color": 65280}},
              "filter": {"cls": "filters.GlowFilter", "params": {"blur": 3, "color": 0}}}}]})",
         [](const LayoutResult& built, auto&) {
             // The first image does not mention touchable and gets false, while the second one
             // asks for true and keeps it.
             const auto plain = child<Image>(built.object, 0);
             EXPECT_FALSE(plain->isTouchable());
             EXPECT_EQ(plain->blendMode(), BlendMode::Add);
             EXPECT_EQ(plain->scale9Grid(), (Rectangle{4, 2, 30, 16}));
             EXPECT_EQ(plain->width(), 80);
             EXPECT_TRUE(child<Image>(built.object, 1)->isTouchable());
             const auto label = child<TextField>(built.object, 2);
             EXPECT_EQ(label->format().font, "mplus");
             EXPECT_EQ(label->format().size, 20);
             EXPECT_EQ(label->format().horizontalAlign, HorizontalAlign::Left);
             EXPECT_EQ(label->format().color, 0x00FF00u);
             // An assertion that stops the check here, since the next line would otherwise go
             // through an empty Ref.
             ASSERT_TRUE(as<GlowFilter>(label->filter()));
             EXPECT_EQ(as<GlowFilter>(label->filter())->blur(), 3);
             // The four entries are the root and its three children. The textures, the rectangle,
             // the format and the filter are not counted.
             EXPECT_EQ(built.params.size(), 4u) << "values built for properties are not in the map";
         }},
        {"own children come first, then the inlined ones; the dropped root stays in the map",
         R"({"cls": "display.Sprite", "params": {"name": "ring"}, "customParams": {"source": "slot"},
             "children": [{"cls": "display.Sprite", "params": {"name": "own"}}]})",
         [](const LayoutResult& built, auto& test) {
             // The children of the inlined root move into the ring, behind its own child, and
             // slotRoot itself does not appear among them.
             EXPECT_THAT(childNames(built.object), ElementsAre("own", "light", "prize"));
             // The five are ring, own, light, prize and slotRoot. The hook still runs for the
             // dropped root, after its children and before the ring that takes them over.
             EXPECT_EQ(built.params.size(), 5u);
             EXPECT_THAT(test.hooked, ElementsAre("own", "light", "prize", "slotRoot", "ring"));
         }},
        {"nine sprites inlining one layout each get their own copy",
         R"({"cls": "display.Sprite", "children": [
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}},
             {"cls": "display.Sprite", "customParams": {"source": "slot"}}]})",
         [](const LayoutResult& built, auto&) {
             // The built tree keeps the quads alive, so their addresses differ exactly when the
             // objects do. A quad shared between two sprites would make the set smaller than nine.
             std::set<const DisplayObject*> lights;
             for (const auto& ring : containerOf(built.object).children()) {
                 EXPECT_THAT(childNames(ring), ElementsAre("light", "prize"));
                 lights.insert(containerOf(ring).childAt(0).get());
             }
             EXPECT_EQ(lights.size(), 9u);
         }},
        {"a child for the editor is never built; the hook sees children before their container",
         R"({"cls": "display.Sprite", "params": {"name": "root"}, "children": [
             {"cls": "no.such.Class", "customParams": {"forEditor": true}},
             {"cls": "display.Sprite", "params": {"name": "button"}, "children": [
                 {"cls": "display.TextField", "params": {"name": "label"}}]},
             {"cls": "display.Sprite", "params": {"name": "after"}}]})",
         [](const LayoutResult& built, auto& test) {
             // The class of the first child is not registered, and building it would throw, so the
             // child has to be skipped before its class is looked up.
             EXPECT_THAT(childNames(built.object), ElementsAre("button", "after"));
             // Containers report after their contents: label comes before button, and root comes
             // last.
             EXPECT_THAT(test.hooked, ElementsAre("label", "button", "after", "root"));
         }},
        {"trimming moves the children, not the root, so that they begin at (0, 0)",
         R"({"cls": "display.Sprite", "params": {"x": 5, "y": 6}, "children": [
             {"cls": "display.Quad", "constructorParams": [{"value": 10}, {"value": 10}],
              "params": {"x": 12, "y": 30}},
             {"cls": "display.Quad", "constructorParams": [{"value": 10}, {"value": 10}],
              "params": {"x": 20, "y": 8, "pivotX": 2}}]})",
         [](const LayoutResult& built, auto&) {
             // The pivot puts the left edge of the second quad at 20 - 2 = 18, so the leftmost
             // edge is 12, from the first quad, and the topmost is 8, from the second. Each child
             // moves by (-12, -8): the first from (12, 30) to (0, 22), the second from (20, 8) to
             // (8, 0). The root keeps its (5, 6).
             EXPECT_EQ(built.object->x(), 5);
             EXPECT_EQ(built.object->y(), 6);
             EXPECT_EQ(child<Quad>(built.object, 0)->x(), 0);
             EXPECT_EQ(child<Quad>(built.object, 0)->y(), 22);
             EXPECT_EQ(child<Quad>(built.object, 1)->x(), 8);
             EXPECT_EQ(child<Quad>(built.object, 1)->y(), 0);
         },
         true},
        {"without trimming the children stay where the layout put them",
         R"({"cls": "display.Sprite", "children": [
             {"cls": "display.Quad", "constructorParams": [{"value": 10}, {"value": 10}],
              "params": {"x": 12, "y": 8}}]})",
         [](const LayoutResult& built, auto&) {
             EXPECT_EQ(child<Quad>(built.object, 0)->x(), 12);
             EXPECT_EQ(child<Quad>(built.object, 0)->y(), 8);
         }},
        {"a custom class replaces the named one; one that does not exist only costs a trace",
         R"({"cls": "display.Sprite", "children": [
             {"cls": "display.Sprite", "customParams": {"customComponentClass": "test.Recorder"}},
             {"cls": "display.Sprite", "customParams": {"customComponentClass": "no.such.Class"}},
             {"cls": "display.Sprite", "customParams": {"customComponentClass": "null"}}]})",
         [](const LayoutResult& built, auto& test) {
             // The second and third children fall back to the class named in cls. Only the unknown
             // name leaves a trace; the text "null" counts as no custom class. An unknown name in
             // cls itself is an error instead, as the failure table shows.
             EXPECT_TRUE(child<Recorder>(built.object, 0));
             EXPECT_FALSE(child<Recorder>(built.object, 1));
             EXPECT_FALSE(child<Recorder>(built.object, 2));
             EXPECT_THAT(test.traces, ElementsAre("Class no.such.Class can't be instantiated."));
         }},
        {"arguments that a class refuses, or more than nine, cost a second construction without them",
         R"({"cls": "display.Sprite", "children": [
             {"cls": "display.TextField", "constructorParams": [{"value": "wide"}]},
             {"cls": "display.Sprite", "constructorParams": [{"value": 1}, {"value": 2}, {"value": 3},
              {"value": 4}, {"value": 5}, {"value": 6}, {"value": 7}, {"value": 8}, {"value": 9}, {"value": 10}]}]})",
         [](const LayoutResult& built, auto& test) {
             EXPECT_EQ(containerOf(built.object).numChildren(), 2);
             // Each child leaves one trace. The assertion guards the index below, and the wording
             // of the first trace is left open.
             ASSERT_EQ(test.traces.size(), 2u);
             EXPECT_EQ(test.traces[1], "Number of arguments not supported!");
         }},
        {"resource kinds reach a constructor as what they stand for",
         R"({"cls": "test.Holder", "constructorParams": [
             {"cls": "display.ThreeSliceTexture", "textureName": "atlas@button", "scaleRatio": [0.25, 0.5]},
             {"cls": "display.ThreeSliceTexture", "textureName": "atlas@button",
              "scaleRatio": [0.25, 0.5, "vertical"]},
             {"cls": "display.NineSliceTexture", "textureName": "atlas@button",
              "scaleRatio": [0.1, 0.2, 0.5, 0.5]},
             {"cls": "display.TextureList", "value": "atlas@frame_"},
             {"cls": "Object", "name": "settings"},
             {"cls": "XML", "name": "emitter"},
             {"cls": "controls.ListData", "data": [{"label": "a"}, {"label": "b"}]},
             {"value": null}]})",
         [](const LayoutResult& built, auto&) {
             // The reference stays valid after the temporary Ref is gone, because the built result
             // still owns the Holder.
             const auto& arguments = as<Holder>(built.object)->arguments;
             ASSERT_EQ(arguments.size(), 8u);
             // The ratios are shares of the texture, which is 40 by 20. Here 0.25 and 0.5 of the
             // width give a start of 10 and a size of 20, over the full height.
             EXPECT_EQ(arguments[0].object<SlicedTexture>()->centre(), (Rectangle{10, 0, 20, 20}));
             // With "vertical" the same ratios apply to the height of 20, giving a start of 5 and
             // a size of 10, over the full width.
             EXPECT_EQ(arguments[1].object<SlicedTexture>()->centre(), (Rectangle{0, 5, 40, 10}));
             // Four ratios stand for x, y, width and height: 0.1 of 40 and 0.2 of 20 both give 4,
             // and the halves give 20 and 10.
             EXPECT_EQ(arguments[2].object<SlicedTexture>()->centre(), (Rectangle{4, 4, 20, 10}));
             // The value of a texture list is the beginning of a name, and two textures of the
             // atlas match it.
             EXPECT_EQ(arguments[3].textures().size(), 2u);
             // Object and XML are looked up by name among the assets set before the loop, while
             // the list data above stands in the layout itself.
             EXPECT_EQ(arguments[4].data().at("volume"), 3);
             EXPECT_EQ(arguments[5].xml().name(), "emitter");
             EXPECT_EQ(arguments[6].data().size(), 2u);
             EXPECT_TRUE(arguments[7].isNull());
         }},
        {"an image of a sliced texture stretches its centre",
         R"({"cls": "display.Image", "constructorParams": [{"cls": "display.NineSliceTexture",
             "textureName": "atlas@button", "scaleRatio": [0.1, 0.2, 0.5, 0.5]}]})",
         [](const LayoutResult& built, auto&) {
             // The layout sets no scale9Grid, so this rectangle can only come from the centre of
             // the sliced texture.
             EXPECT_EQ(as<Image>(built.object)->scale9Grid(), (Rectangle{4, 4, 20, 10}));
         }},
    };
    // The double braces make an object with one key, because the inner pair starts with a text.
    // The case about resource kinds looks for both assets, so they must be in place before the
    // loop.
    assets->objects["settings"] = std::make_shared<const Json>(Json{{"volume", 3}});
    assets->xml["emitter"] = "<emitter/>";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // One fixture serves the whole table, so names and traces of the previous case have to go
        // before the next load.
        hooked.clear();
        traces.clear();
        const auto layout = std::make_shared<const Json>(Json{{"layout", Json::parse(test.layout)}});
        const auto built = builder.load(layout, test.trim, "case");
        // Compares pointers: the result holds the very document that was passed in and not a copy.
        EXPECT_EQ(built.data, layout);
        // Again a comparison of addresses. The map points into the document, so an element stays
        // valid for as long as the document is kept.
        EXPECT_EQ(built.params.elementOf(*built.object), &layout->at("layout"));
        test.check(built, *this);
    }
}

// Builds from one parsed document twice and once from text with extra header fields, and expects
// the same tree each time. Callers can therefore keep a parsed layout and build from it
// repeatedly.
TEST_F(LayoutBuilderTest, AParsedLayoutBuildsAgainAndTheFileHeaderChangesNothing) {
    const std::string root = R"({"cls": "display.Sprite", "children": [
        {"cls": "display.Sprite", "params": {"name": "a", "x": 3}}]})";
    const auto bare = std::make_shared<const Json>(Json{{"layout", Json::parse(root)}});
    const std::string full =
        R"({"version": "2.0", "setting": {"canvasColor": 0, "canvasSize": {"x": 640, "y": 1136}}, "layout": )" +
        root + "}";
    // A dump taken before building, to show afterwards that no build wrote to the shared document.
    const auto before = bare->dump();
    // The braces finish the three builds before the loop body first runs, so a build that changed
    // the document would also affect the later ones.
    for (const auto& built :
         {builder.load(bare, false), builder.load(bare, false), builder.load(full, false)}) {
        EXPECT_THAT(childNames(built.object), ElementsAre("a"));
        EXPECT_EQ(child<Sprite>(built.object, 0)->x(), 3);
    }
    EXPECT_EQ(bare->dump(), before);
    // Trimming moves the only child from 3 to 0, whereas the loads above pass false and leave it
    // at 3.
    EXPECT_EQ(child<Sprite>(builder.create(bare), 0)->x(), 0) << "create trims";
}

// Each layout has to fail with an error that gives the layout's name, the place in it and a
// reason. The place is written as a JSON pointer, such as "/layout/children/0" for the first child
// of the root.
TEST_F(LayoutBuilderTest, FailuresNameTheLayoutAndTheElement) {
    struct Case {
        const char* name;
        const char* layout;
        // Empty when the text cannot be parsed, since there is no element to point at.
        const char* path;
        // Needs to be only a part of the reported reason, so the wording around it may change.
        const char* reason;
    };
    const Case cases[] = {
        {"unknown class", R"({"layout": {"cls": "display.Sprite", "children": [{"cls": "no.Such"}]}})",
         "/layout/children/0", "no class is named \"no.Such\""},
        {"missing texture",
         R"({"layout": {"cls": "display.Image", "constructorParams": [
             {"cls": "display.Texture", "textureName": "atlas@gone"}]}})",
         "/layout/constructorParams/0", "Texture atlas@gone not found"},
        {"missing object",
         R"({"layout": {"cls": "test.Holder", "constructorParams": [{"cls": "Object", "name": "x"}]}})",
         "/layout/constructorParams/0", "Object x not found"},
        {"missing XML",
         R"({"layout": {"cls": "test.Holder", "constructorParams": [{"cls": "XML", "name": "x"}]}})",
         "/layout/constructorParams/0", "XML x not found"},
        {"no construction works",
         R"({"layout": {"cls": "display.Quad", "constructorParams": [{"value": "wide"}, {"value": 1}]}})",
         "/layout", "display.Quad can't be made"},
        {"nested value for a property the object lacks",
         R"({"layout": {"cls": "display.Quad", "constructorParams": [{"value": 1}, {"value": 1}],
             "params": {"format": {"cls": "text.TextFormat"}}}})",
         "/layout/params/format", "has no property \"format\""},
        {"value of the wrong kind", R"({"layout": {"cls": "display.Sprite", "params": {"x": "left"}}})",
         "/layout/params/x", "takes a number, not a text"},
        {"unknown alignment",
         R"({"layout": {"cls": "display.TextField", "params": {"format": {"cls": "text.TextFormat",
             "params": {"horizontalAlign": "middle"}}}}})",
         "/layout/params/format/params/horizontalAlign", "takes one of left, center, right"},
        {"child that is no element", R"({"layout": {"cls": "display.Sprite", "children": [7]}})",
         "/layout/children/0", "an element is a JSON object"},
        {"child that is no display object",
         R"({"layout": {"cls": "display.Sprite", "children": [{"cls": "geom.Rectangle"}]}})",
         "/layout/children/0", "a rectangle is no display object"},
        {"missing external layout",
         R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "nope"}}})",
         "/layout/customParams/source", "layout \"nope\" not found"},
        {"inlining into no container",
         R"({"layout": {"cls": "display.TextField", "customParams": {"source": "slot"}}})",
         "/layout/customParams/source", "holds no children"},
        {"a layout that inlines itself",
         R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "case"}}})",
         "/layout/customParams/source", "layout \"case\" inlines itself (case > case)"},
        {"two layouts that inline each other",
         R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "ping"}}})",
         "/layout/customParams/source",
         "ping /layout/customParams/source: pong /layout/customParams/source: layout \"ping\" inlines "
         "itself"},
        {"a broken inlined layout",
         R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "broken"}}})",
         "/layout/customParams/source", "broken: not JSON"},
        {"no root element", R"({"version": "2.0"})", "/layout", "no root element"},
        {"not JSON", R"({"layout": )", "", "not JSON"},
    };
    // Has the same name that the loop passes to load, so the cycle is noticed as soon as the
    // source is followed, and the reason reads "case > case".
    assets->layouts["case"] = R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "case"}}})";
    // These two inline each other, so the cycle is found two layouts below the one being loaded.
    // The path then still points into the outer layout, and the reason lists the way down through
    // ping and pong.
    assets->layouts["ping"] = R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "pong"}}})";
    assets->layouts["pong"] = R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "ping"}}})";
    // Cut off in the middle, to show that a parse error in an inlined layout is reported at the
    // element that asked for it.
    assets->layouts["broken"] = R"({"layout": )";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        hooked.clear();
        // A plain try block instead of EXPECT_THROW, because the parts of the error are examined
        // one by one.
        try {
            builder.load(std::string_view(test.layout), true, "case");
            // Reached only if load returns, which means that a faulty layout was built.
            ADD_FAILURE() << "built";
        } catch (const LayoutError& error) {
            EXPECT_EQ(error.layout(), "case");
            EXPECT_EQ(error.path(), test.path);
            EXPECT_THAT(error.reason(), HasSubstr(test.reason));
            // The blank belongs to the path and disappears with it: the message begins with "case
            // /layout: " for a missing root and with "case: " for text that is not JSON.
            EXPECT_THAT(error.what(),
                        ::testing::StartsWith(fmt::format("case{}{}: ", *test.path ? " " : "", test.path)));
        }
    }
}

TEST_F(LayoutBuilderTest, LocalisedKeysSetTextsAndCallTheHook) {
    auto localization =
        std::make_shared<Localization>(Json::parse(R"({"hello": {"en_US": "Hello", "ja": "Konnichiwa"}})"));
    // A separate builder, as this one needs the Localization. It shares the object with the test,
    // so a locale set later reaches it without a new builder.
    LayoutBuilder localized(assets, localization);
    std::vector<std::string> heard;
    // The hook gets the text after the lookup, not the key, together with the locale that was
    // used.
    localized.setLocalizeHook(
        [&](DisplayObject& object, const std::string& text, const LayoutParams&, const std::string& locale) {
            heard.push_back(object.name() + ":" + text + ":" + locale);
        });
    const auto layout = std::make_shared<const Json>(Json::parse(R"({"layout": {"cls": "display.Sprite",
        "children": [{"cls": "display.TextField", "params": {"name": "a"}, "customParams": {"localizeKey": "hello"}},
                     {"cls": "display.TextField", "params": {"name": "b"}, "customParams": {"localizeKey": "bye"}}]}})"));

    // Built before a locale is chosen: the text stays empty and the hook is not called, although
    // both children carry a key.
    const auto unset = localized.create(layout);
    EXPECT_EQ(child<TextField>(unset, 0)->text(), "") << "no locale, no localisation";
    EXPECT_TRUE(heard.empty());

    localization->setLocale("en_US");
    const auto built = localized.create(layout);
    EXPECT_EQ(child<TextField>(built, 0)->text(), "Hello");
    // The hook is called for the missing key too, with the key as its text.
    EXPECT_EQ(child<TextField>(built, 1)->text(), "bye") << "a missing key stands for itself";
    EXPECT_THAT(heard, ElementsAre("a:Hello:en_US", "b:bye:en_US"));
}

// A path is a list of names joined by dots, and each name is searched among the direct children of
// the object found before it. A step that fails gives an empty result and no error.
TEST_F(LayoutBuilderTest, PathsFollowDirectChildrenByName) {
    const auto root = builder.create(std::string_view(R"({"layout": {"cls": "display.Sprite", "children": [
        {"cls": "display.Sprite", "params": {"name": "a"}, "children": [
            {"cls": "display.Quad", "params": {"name": "b"}, "constructorParams": [{"value": 1}, {"value": 1}]},
            {"cls": "display.Sprite", "params": {"name": "c"}}]}]}})"));
    EXPECT_EQ(LayoutBuilder::findPath(*root, "a.c")->name(), "c");
    EXPECT_EQ(LayoutBuilder::findPath(*root, "a"), containerOf(root).childAt(0));
    EXPECT_FALSE(LayoutBuilder::findPath(*root, "c")) << "only direct children";
    // The quad b exists but holds no children, so the search ends there, even though its sibling
    // is named c.
    EXPECT_FALSE(LayoutBuilder::findPath(*root, "a.b.c")) << "through no container";
    EXPECT_FALSE(LayoutBuilder::findPath(*root, "a.x"));
}

}  // namespace
}  // namespace zubrix::testing
