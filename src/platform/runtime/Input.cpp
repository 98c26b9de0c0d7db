#include "platform/runtime/Input.h"

#include <array>
#include <cmath>

#include <SDL.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

constexpr std::array<SDL_SystemCursor, 3> SYSTEM_CURSORS = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                            SDL_SYSTEM_CURSOR_IBEAM};

struct InputState {
    Signal<const PointerEvent&> pointer;
    Signal<const WheelEvent&> wheel;
    Signal<const KeyEvent&> key;
    Signal<const TextEvent&> text;
    bool textInput = false;
    Cursor cursor = Cursor::Arrow;
    std::array<SDL_Cursor*, SYSTEM_CURSORS.size()> cursors{};

    InputState() = default;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    ~InputState() {
        for (auto* cursor : cursors) {
            if (cursor) SDL_FreeCursor(cursor);
        }
    }
};

InputState& state() {
    return service<InputState>();
}

bool hasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

Signal<const PointerEvent&>& Input::pointer() {
    return state().pointer;
}

Signal<const WheelEvent&>& Input::wheel() {
    return state().wheel;
}

Signal<const KeyEvent&>& Input::key() {
    return state().key;
}

Signal<const TextEvent&>& Input::text() {
    return state().text;
}

void Input::send(const PointerEvent& event) {
    guarded([&] { state().pointer.emit(event); });
}

void Input::send(const WheelEvent& event) {
    guarded([&] { state().wheel.emit(event); });
}

void Input::send(const KeyEvent& event) {
    guarded([&] { state().key.emit(event); });
}

void Input::send(const TextEvent& event) {
    guarded([&] { state().text.emit(event); });
}

void Input::startTextInput(const Rectangle& area) {
    state().textInput = true;
    if (!hasVideo()) return;
    SDL_Rect rect{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                  static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
    SDL_SetTextInputRect(&rect);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Input::stopTextInput() {
    state().textInput = false;
    if (hasVideo()) SDL_StopTextInput();
}

bool Input::isTextInputActive() {
    return state().textInput;
}

Cursor Input::cursor() {
    return state().cursor;
}

void Input::setCursor(Cursor cursor) {
    auto& input = state();
    input.cursor = cursor;
    if (!hasVideo()) return;
    auto& made = input.cursors[static_cast<std::size_t>(cursor)];
    if (!made) made = SDL_CreateSystemCursor(SYSTEM_CURSORS[static_cast<std::size_t>(cursor)]);
    // Offscreen there is no cursor to show, and SDL says so by returning null; the choice is kept all the
    // same.
    if (made) SDL_SetCursor(made);
}

}  // namespace zubrix
