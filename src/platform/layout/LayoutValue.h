#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/display/TextFormat.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

class Texture;

// One value of a layout: a plain entry of the file, or what a nested element built (a display object,
// texture, filter or any other Object; a rectangle, text format, texture list, XML or JSON asset).
//
// The checked accessors throw std::invalid_argument, saying what the value is, when it holds another kind.
class LayoutValue {
public:
    using TextureList = std::vector<Ref<Texture>>;

    // Null.
    LayoutValue() = default;
    LayoutValue(double number) : value(number) {}
    LayoutValue(bool boolean) : value(boolean) {}
    LayoutValue(std::string text) : value(std::move(text)) {}
    LayoutValue(const char* text) : value(std::string(text)) {}
    // A null Ref is null.
    template <class T> LayoutValue(Ref<T> object) {
        if (object) value = Ref<Object>(std::move(object));
    }
    LayoutValue(Rectangle rectangle) : value(rectangle) {}
    LayoutValue(TextFormat format) : value(std::move(format)) {}
    LayoutValue(TextureList textures) : value(std::move(textures)) {}
    LayoutValue(Xml xml) : value(std::move(xml)) {}
    // Arrays and objects of plain data, shared rather than copied.
    LayoutValue(std::shared_ptr<const Json> data) : value(std::move(data)) {}

    // Null, numbers, booleans and texts as themselves; arrays and objects as a copy.
    static LayoutValue fromJson(const Json& json);

    bool isNull() const { return std::holds_alternative<std::monostate>(value); }
    // "a number", "a text", "a Quad" and so on, for messages.
    std::string describe() const;

    double number() const;
    bool boolean() const;
    const std::string& text() const;
    const Rectangle& rectangle() const;
    const TextFormat& format() const;
    const TextureList& textures() const;
    const Xml& xml() const;
    const Json& data() const;

    // Null when the value holds no Object or one of another class.
    template <class T> Ref<T> object() const {
        const auto* held = std::get_if<Ref<Object>>(&value);
        return held ? as<T>(*held) : nullptr;
    }
    // An Object of class T, or null for null; throws for anything else.
    template <class T> Ref<T> nullable(std::string_view kind) const {
        if (isNull()) return nullptr;
        if (auto held = object<T>()) return held;
        mismatch(kind);
    }

    // Direct access, for the value classes that layouts build and then change by property.
    template <class T> T* get() { return std::get_if<T>(&value); }
    template <class T> const T* get() const { return std::get_if<T>(&value); }

    // Throws std::invalid_argument: "takes <kind>, not <describe()>".
    [[noreturn]] void mismatch(std::string_view kind) const;

private:
    std::variant<std::monostate, double, bool, std::string, Ref<Object>, Rectangle, TextFormat, TextureList,
                 Xml, std::shared_ptr<const Json>>
        value;
};

}  // namespace zubrix
