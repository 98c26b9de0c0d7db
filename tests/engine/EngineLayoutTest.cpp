/*
 * Checks three things the engine sets up for the screens: layouts built from JSON, the platform it
 * believes it runs on, and the look of the controls. A layout may be given as JSON text, as a name
 * the asset manager holds or as a name to load from the package; the first two are answered inside
 * the call, the last after some frames. Failures go to the failToTitle hook and not to the
 * caller's callback. Platform detection is a function of the facts passed in, so its test needs no
 * engine, while the control styles are read back from validated controls.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/ControlStyles.h"
#include "engine/TaskQueue.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextInput.h"
#include "platform/display/AssetManager.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Device.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/text/PartialBitmapFont.h"

namespace zubrix {
namespace {

// Only the quad carries tweenData, so a test can see that user data lands on the object it was
// written for and that the panel around it gets none.
constexpr const char* PANEL = R"({"layout": {"cls": "display.Sprite", "params": {"name": "panel"},
    "children": [{"cls": "display.Quad", "constructorParams": [{"value": 10}, {"value": 10}],
                  "params": {"name": "dot", "x": 5}, "tweenData": {"moveIn": {"time": 0.5}}}]}})";

// The builder and the hook are put in place after start(), once there is an engine to take them.
// failToTitle collects its messages here, so a failed layout can be counted without a title scene.
struct EngineLayouts : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        Engine::setUiBuilder(Engine::makeLayoutBuilder(std::make_shared<NoAssets>()));
        Engine::hooks().failToTitle = [this](const std::string& message) { failures.push_back(message); };
    }

    std::vector<std::string> failures;
};

TEST_F(EngineLayouts, BuildsALayoutAtHandInsideTheCallUntrimmed) {
    LayoutResult built;
    Engine::setupLayout(PANEL, [&](const LayoutResult& result) { built = result; });
    // No frame runs between the call and this check, so the callback must have been called before
    // setupLayout() returned.
    ASSERT_TRUE(built.object);
    EXPECT_EQ(built.object->name(), "panel");
    const auto dot = as<DisplayObjectContainer>(built.object)->childByName("dot");
    EXPECT_EQ(dot->x(), 5);
    EXPECT_EQ(dot->userData()["tweenData"]["moveIn"]["time"], 0.5);
    EXPECT_FALSE(built.object->hasUserData());

    // A name that the asset manager holds is as much at hand; so is one that a preload finds loaded.
    Engine::assetManager().addObject("Panel", Json::parse(PANEL));
    int preloads = 0;
    // The hook calls loaded() at once, which keeps the build inside the call. It stands for a
    // preload that finds nothing left to fetch.
    Engine::hooks().preloadLayout = [&](std::shared_ptr<const Json>, Callback loaded) {
        ++preloads;
        loaded();
    };
    // Emptied so that the result of the first build cannot pass for that of the second.
    built = {};
    Engine::setupLayout("Panel", [&](const LayoutResult& result) { built = result; });
    EXPECT_TRUE(built.object);
    EXPECT_EQ(preloads, 1);
}

TEST_F(EngineLayouts, LoadsANamedLayoutFromThePackageAsATaskOfAQueue) {
    Files::makeFolder(package + "/rsrc/json");
    // The name "ServiceList" becomes the path rsrc/json/ServiceList.json in the package. The bytes
    // end before the string's closing zero, which is no part of the JSON.
    Files::write(package + "/rsrc/json/ServiceList.json",
                 Bytes(PANEL, PANEL + std::string_view(PANEL).size()));
    const auto queue = make<TaskQueue>();
    LayoutResult built;
    std::vector<double> progress;
    Engine::setupLayoutForTask(*queue, "ServiceList", [&](const LayoutResult& result) { built = result; });
    queue->startTask([&](double ratio) { progress.push_back(ratio); });
    // The file is read over later frames, so starting the queue reports nothing yet.
    EXPECT_TRUE(progress.empty());
    frames(4);
    ASSERT_TRUE(built.object);
    // The queue holds a single task, so its end takes the ratio to 1 in one report.
    EXPECT_EQ(progress, std::vector<double>{1});
}

TEST_F(EngineLayouts, ShowsAMessageAndReturnsToTheTitleWhenALayoutCannotBeHad) {
    int built = 0;
    const auto count = [&](const LayoutResult&) { ++built; };
    // Three ways to fail: a name with no file behind it, text that does not parse, and sound JSON
    // that names an unknown class. Each ends in one message, and the build callback is left
    // uncalled.
    Engine::setupLayout("Missing", count);
    Engine::setupLayout("{not json", count);
    Engine::setupLayout(R"({"layout": {"cls": "no.such.Class"}})", count);
    // The frames give a failure that is found while loading the time to arrive.
    frames(10);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(failures.size(), 3u);
}

TEST(EnginePlatform, DetectsThePlatformAndTheDeviceFromTheRuntime) {
    const auto buildProps = testing::TempDir() + "engine-build.prop";
    // The three entries end in a CR LF pair, a lone CR and a lone LF, and all must be taken as
    // line ends. The model is there twice, the first time with a second equals sign in its value;
    // the expected name is the later one, SO-02G.
    const std::string props =
        "ro.build.version.sdk=19\r\nro.product.model=SO-01F=x\rro.product.model=SO-02G\n";
    Files::write(buildProps, Bytes(props.begin(), props.end()));
    struct Case {
        std::string runtime, os, buildProps;
        int platform;
        std::string osVer, deviceName;
    };
    // The system text outweighs the runtime's prefix: "IOS 28,0" on "Windows 10" is Windows. On
    // iOS the version and the device name are cut out of the system text; on Android they come
    // from the properties file. When that file is missing, the platform still holds and both
    // strings are empty.
    const std::vector<Case> cases = {
        {"IOS 28,0", "iPhone OS 10.3 iPhone9,1", "", Engine::PLATFORM_IOS, "10.3", "iPhone9,1"},
        {"AND 28,0", "Linux 3.4.0", buildProps, Engine::PLATFORM_ANDROID_QM, "19", "SO-02G"},
        {"AND 28,0", "Linux 3.4.0", buildProps + ".missing", Engine::PLATFORM_ANDROID_QM, "", ""},
        {"IOS 28,0", "Windows 10", "", Engine::PLATFORM_WINDOWS, "", ""},
        {"LNX 1,0", "Linux 6.1.0", "", Engine::PLATFORM_OTHER, "", ""},
    };
    for (const auto& c : cases) {
        DeviceFacts facts;
        facts.runtimeVersion = c.runtime;
        facts.os = c.os;
        facts.buildPropertiesPath = c.buildProps;
        const auto info = Engine::detectPlatform(facts);
        // The streamed text names the row in a failure, since every row runs through the same
        // lines.
        EXPECT_EQ(info.platform, c.platform) << c.runtime << " " << c.os;
        EXPECT_EQ(info.osVer, c.osVer) << c.runtime << " " << c.os;
        EXPECT_EQ(info.deviceName, c.deviceName) << c.runtime << " " << c.os;
    }
}

using EngineStartUp = EngineFixture;

// The engine takes boot.platform as given, so the machine that runs the tests does not matter to
// the platform checks that follow.
TEST_F(EngineStartUp, TakesThePlatformGivenAtStartOverTheDetectedOne) {
    EngineStart boot;
    boot.platform = Engine::PLATFORM_ANDROID;
    start(std::move(boot));
    EXPECT_EQ(Engine::platform(), Engine::PLATFORM_ANDROID);
    EXPECT_TRUE(Engine::isAndroidGooglePlay());
    EXPECT_TRUE(Engine::isMobilePlatform());
    EXPECT_EQ(Engine::getHoverMargin(), 26);
    EXPECT_EQ(display->root().get(), &engine());

    // The controls take the app's look as they initialise.
    const auto sized = make<PushButton>();
    sized->setSize(120, 40);
    sized->setLabel("OK");
    const auto other = make<PushButton>();
    other->setLabel("Cancel");
    const auto input = make<TextInput>();
    // A screen's own text display survives the style.
    const auto own = make<TextInput>();
    const auto ownText = make<TextField>(0, 0);
    // The factory hands out a text field the test also holds, so the check at the end can compare
    // the objects themselves.
    own->setTextFactory([ownText] { return Ref<DisplayObject>(ownText); });
    for (const auto& control : std::vector<Ref<Control>>{sized, other, input, own}) {
        engine().addChild(control);
        // The style is applied as a control initialises, and validate() brings that about now. The
        // skins and text displays read below would otherwise have to wait for a frame.
        control->validate();
    }
    EXPECT_EQ(as<Quad>(sized->defaultSkin())->color(), ControlStyles::BUTTON_UP);
    EXPECT_EQ(sized->scaleWhenDown(), ControlStyles::BUTTON_SCALE_WHEN_DOWN);
    EXPECT_EQ(input->actualWidth(), ControlStyles::INPUT_WIDTH);
    EXPECT_EQ(input->actualHeight(), ControlStyles::INPUT_HEIGHT);

    // ASCII labels draw in one shared bitmap font, white at 14 points; others in a font of their own.
    const auto label = as<ColorTextField>(sized->labelDisplay());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->format().font, "std_ascii_p14");
    EXPECT_EQ(label->format().size, ControlStyles::LABEL_SIZE);
    EXPECT_EQ(label->format().color, ControlStyles::LABEL_COLOR);
    const auto otherLabel = as<ColorTextField>(other->labelDisplay());
    ASSERT_TRUE(otherLabel);
    // Equal font names on two separate buttons show that the font is shared and not made for each
    // label.
    EXPECT_EQ(otherLabel->format().font, label->format().font);
    EXPECT_TRUE(as<PartialBitmapFont>(FontRegistry::find(label->format().font)));
    const auto japanese = make<PushButton>();
    // These characters are outside ASCII, so the shared font cannot serve them and the label must
    // get another font name. A width above zero shows that the label did lay out some text.
    japanese->setLabel("引き継ぎ");
    engine().addChild(japanese);
    japanese->validate();
    const auto japaneseLabel = as<ColorTextField>(japanese->labelDisplay());
    ASSERT_TRUE(japaneseLabel);
    EXPECT_NE(japaneseLabel->format().font, label->format().font);
    EXPECT_GT(japaneseLabel->width(), 0);

    const auto inputText = as<ColorTextField>(input->textDisplay());
    ASSERT_TRUE(inputText);
    EXPECT_TRUE(inputText->bold());
    EXPECT_EQ(inputText->basefont(), ControlStyles::INPUT_FONT);
    EXPECT_EQ(own->textDisplay(), ownText);
}

}  // namespace
}  // namespace zubrix
