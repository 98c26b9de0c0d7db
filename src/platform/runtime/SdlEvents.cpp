#include "platform/runtime/SdlEvents.h"

#include <map>
#include <optional>

#include <SDL.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

// Where the pointer is said to be once the mouse has left the window: far from anything on it.
constexpr Point OUTSIDE{-1e6, -1e6};

// Each finger that is down has the smallest number from 1 that no other finger has.
struct Fingers {
    std::map<SDL_FingerID, int> numbers;

    int press(SDL_FingerID finger) {
        if (const auto found = numbers.find(finger); found != numbers.end()) return found->second;
        int number = 1;
        while (isTaken(number)) ++number;
        numbers[finger] = number;
        return number;
    }

    bool isTaken(int number) const {
        for (const auto& entry : numbers) {
            if (entry.second == number) return true;
        }
        return false;
    }

    std::optional<int> find(SDL_FingerID finger) const {
        const auto found = numbers.find(finger);
        return found == numbers.end() ? std::nullopt : std::optional(found->second);
    }
};

// Window points to drawable pixels, which differ on a high-density screen.
Point toPixels(Uint32 windowId, double x, double y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return {x, y};
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    if (width <= 0 || height <= 0) return {x, y};
    return {x * pixelWidth / width, y * pixelHeight / height};
}

Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        default: break;
    }
    // SDL names a key that types a character by that character; others carry the scancode mask.
    const bool printable = code >= SDLK_SPACE && code != SDLK_DELETE && (code & SDLK_SCANCODE_MASK) == 0;
    return printable ? Key::Character : Key::Other;
}

void deliverKey(const SDL_KeyboardEvent& event) {
    KeyEvent key;
    key.key = keyOf(event.keysym.sym);
    key.character = key.key == Key::Character ? static_cast<char32_t>(event.keysym.sym) : 0;
    key.down = event.type == SDL_KEYDOWN;
    key.control = (event.keysym.mod & KMOD_CTRL) != 0;
    key.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    key.repeat = event.repeat != 0;
    if (key.key == Key::Back && key.repeat) return;
    Input::send(key);
}

void deliverMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            Input::send(
                PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                             toPixels(event.button.windowID, event.button.x, event.button.y)});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::send(PointerEvent{
                (event.motion.state & SDL_BUTTON_LMASK) ? PointerPhase::Move : PointerPhase::Hover,
                toPixels(event.motion.windowID, event.motion.x, event.motion.y)});
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL's positive y is away from the user, which shows what lies further up.
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Input::send(WheelEvent{toPixels(event.wheel.windowID, x, y),
                                   {flip * event.wheel.preciseX, -flip * event.wheel.preciseY}});
            return;
        }
        default: return;
    }
}

void deliverFinger(const SDL_TouchFingerEvent& event) {
    auto& fingers = service<Fingers>();
    PointerEvent pointer;
    if (event.type == SDL_FINGERDOWN) {
        pointer.phase = PointerPhase::Down;
        pointer.id = fingers.press(event.fingerId);
    } else {
        const auto number = fingers.find(event.fingerId);
        if (!number) return;
        pointer.phase = event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
        pointer.id = *number;
        if (event.type == SDL_FINGERUP) fingers.numbers.erase(event.fingerId);
    }
    // Fingers come in fractions of the window.
    const PixelSize size = Window::size();
    pointer.position = {event.x * size.width, event.y * size.height};
    Input::send(pointer);
}

void deliverWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Window::setActive(true); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: Window::setActive(false); return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: guarded([] { Window::exposed().emit(); }); return;
        case SDL_WINDOWEVENT_LEAVE:
            if ((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0)
                Input::send(PointerEvent{PointerPhase::Hover, OUTSIDE});
            return;
        default: return;
    }
}

}  // namespace

bool detail::deliverSdlEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            // Where the system sends the app to the background itself, as a phone does.
            case SDL_APP_DIDENTERBACKGROUND: Window::setActive(false); break;
            case SDL_APP_DIDENTERFOREGROUND: Window::setActive(true); break;
            case SDL_WINDOWEVENT: deliverWindow(event.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: deliverKey(event.key); break;
            case SDL_TEXTINPUT: Input::send(TextEvent{event.text.text, false}); break;
            case SDL_TEXTEDITING: Input::send(TextEvent{event.edit.text, true}); break;
            case SDL_TEXTEDITING_EXT:
                Input::send(TextEvent{event.editExt.text ? event.editExt.text : "", true});
                SDL_free(event.editExt.text);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: deliverFinger(event.tfinger); break;
            default: deliverMouse(event); break;
        }
    }
    return open;
}

}  // namespace zubrix
