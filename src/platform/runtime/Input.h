#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Signal.h"

namespace zubrix {

enum class PointerPhase {
    Down,
    Move,
    Up,
    // The mouse moved with no button held. When it leaves the window, the position is outside.
    Hover,
};

// A finger, or the mouse with its left button. Positions are window pixels from the top left.
struct PointerEvent {
    static constexpr int MOUSE = 0;

    PointerPhase phase = PointerPhase::Down;
    Point position;
    // Fingers count from 1 and keep their number from Down to Up.
    int id = MOUSE;
};

struct WheelEvent {
    Point position;
    // In notches; positive asks for what lies further right or further down.
    Point delta;
};

enum class Key {
    Other,
    Character,
    // The phone's back key; Escape on a keyboard.
    Back,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
};

struct KeyEvent {
    Key key = Key::Other;
    // For Key::Character, the key's unshifted character, such as 'v'. Typing arrives as TextEvent.
    char32_t character = 0;
    bool down = true;
    bool control = false;
    bool shift = false;
    // The key is being held. The back key never repeats.
    bool repeat = false;
};

struct TextEvent {
    std::string text;
    // The input method's unfinished text. It replaces the previous unfinished text; empty ends it.
    bool composing = false;
};

enum class Cursor { Arrow, Hand, Text };

class Input {
public:
    static Signal<const PointerEvent&>& pointer();
    static Signal<const WheelEvent&>& wheel();
    static Signal<const KeyEvent&>& key();
    static Signal<const TextEvent&>& text();

    // Delivers an event at once, through guarded(). The window's own events take the same road.
    static void send(const PointerEvent& event);
    static void send(const WheelEvent& event);
    static void send(const KeyEvent& event);
    static void send(const TextEvent& event);

    // Turns on typing and the input method, whose candidates appear beside `area` (window pixels). May be
    // called again to move them.
    static void startTextInput(const Rectangle& area);
    static void stopTextInput();
    static bool isTextInputActive();

    static Cursor cursor();
    static void setCursor(Cursor cursor);
};

}  // namespace zubrix
