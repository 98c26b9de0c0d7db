#include <stdexcept>
#include <vector>

#include <SDL.h>

#include "OffscreenWindow.h"
#include "platform/core/Guard.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Input.h"

namespace zubrix {
namespace {

struct InputTest : OffscreenWindowTest {
    Ref<Object> owner = make<Object>();
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    std::vector<TextEvent> texts;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        Input::pointer().connect(owner.get(),
                                 [this](const PointerEvent& event) { pointers.push_back(event); });
        Input::key().connect(owner.get(), [this](const KeyEvent& event) { keys.push_back(event); });
        Input::text().connect(owner.get(), [this](const TextEvent& event) { texts.push_back(event); });
    }

    static void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }

    static void mouse(Uint32 type, int x, int y, Uint32 buttons = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion = {type, 0, 0, 0, buttons, x, y, 0, 0};
        } else {
            event.button.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }

    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        push(event);
    }

    static void key(Uint32 type, SDL_Keycode code, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = code;
        event.key.keysym.mod = mod;
        push(event);
    }
};

TEST_F(InputTest, TheMouseIsAFingerThatHoversWithoutItsButton) {
    mouse(SDL_MOUSEMOTION, 1, 2);
    mouse(SDL_MOUSEBUTTONDOWN, 3, 4);
    mouse(SDL_MOUSEMOTION, 5, 6, SDL_BUTTON_LMASK);
    mouse(SDL_MOUSEBUTTONUP, 7, 8);
    FrameLoop::step();

    ASSERT_EQ(pointers.size(), 4u);
    const PointerPhase phases[] = {PointerPhase::Hover, PointerPhase::Down, PointerPhase::Move,
                                   PointerPhase::Up};
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        EXPECT_EQ(pointers[i].phase, phases[i]);
        EXPECT_EQ(pointers[i].id, PointerEvent::MOUSE);
        EXPECT_EQ(pointers[i].position, (Point{2.0 * i + 1, 2.0 * i + 2}));
    }
}

TEST_F(InputTest, FingersKeepTheirNumberFromDownToUpAndFreeNumbersAreReused) {
    finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 80, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 70, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 80, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 90, 0, 0);
    finger(SDL_FINGERMOTION, 99, 0, 0);
    FrameLoop::step();

    ASSERT_EQ(pointers.size(), 5u);
    EXPECT_EQ(pointers[0].id, 1);
    EXPECT_EQ(pointers[0].position, (Point{32, 24}));
    EXPECT_EQ(pointers[1].id, 2);
    EXPECT_EQ(pointers[1].position, (Point{16, 36}));
    EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
    EXPECT_EQ(pointers[2].id, 1);
    EXPECT_EQ(pointers[3].phase, PointerPhase::Move);
    EXPECT_EQ(pointers[3].id, 2);
    EXPECT_EQ(pointers[4].id, 1);
}

TEST_F(InputTest, EscapeIsTheBackKeyThatNeverRepeats) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 0, 1);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL | KMOD_RSHIFT, 1);
    key(SDL_KEYDOWN, SDLK_PAGEDOWN);
    key(SDL_KEYDOWN, SDLK_F5);
    FrameLoop::step();

    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].key, Key::Back);
    EXPECT_TRUE(keys[0].down);
    EXPECT_EQ(keys[1].key, Key::Back);
    EXPECT_FALSE(keys[1].down);
    EXPECT_EQ(keys[2].key, Key::Character);
    EXPECT_EQ(keys[2].character, U'v');
    EXPECT_TRUE(keys[2].control && keys[2].shift && keys[2].repeat);
    EXPECT_EQ(keys[3].key, Key::PageDown);
    EXPECT_EQ(keys[4].key, Key::Other);
    EXPECT_EQ(keys[4].character, 0u);
}

TEST_F(InputTest, TypingArrivesAsTextAndTheInputMethodAsComposingText) {
    EXPECT_FALSE(Input::isTextInputActive());
    Input::startTextInput({10, 10, 100, 20});
    EXPECT_TRUE(Input::isTextInputActive());

    SDL_Event editing{};
    editing.edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "にほ", sizeof editing.edit.text);
    push(editing);
    editing.edit.text[0] = 0;
    push(editing);
    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "日本", sizeof typed.text.text);
    push(typed);
    FrameLoop::step();

    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "にほ");
    EXPECT_TRUE(texts[0].composing);
    EXPECT_EQ(texts[1].text, "");
    EXPECT_TRUE(texts[1].composing);
    EXPECT_EQ(texts[2].text, "日本");
    EXPECT_FALSE(texts[2].composing);
    Input::stopTextInput();
    EXPECT_FALSE(Input::isTextInputActive());
}

TEST_F(InputTest, AThrowingListenerIsReportedAndTheNextEventStillArrives) {
    int errors = 0;
    addErrorReporter([&](const std::exception&) { ++errors; });
    std::vector<WheelEvent> wheels;
    Input::wheel().connect(owner.get(), [&](const WheelEvent& event) { wheels.push_back(event); });
    Input::wheel().connect(owner.get(), [](const WheelEvent&) { throw std::runtime_error("listener"); });

    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseX = 0.5f;
    push(wheel);
    FrameLoop::step();

    EXPECT_EQ(errors, 2);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].delta, (Point{0, -1}));
    EXPECT_EQ(wheels[1].delta, (Point{-0.5, 1}));
}

}  // namespace
}  // namespace zubrix
