/*
 * Holds one layout value as one of several kinds and hands it out only as the kind it is. Plain
 * JSON enters through fromJson(), which maps each scalar to its own kind and wraps arrays and
 * objects. The checked accessors convert nothing: each looks for its own kind and otherwise ends
 * in mismatch(), which builds its message with describe().
 */
#include "platform/layout/LayoutValue.h"

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include <cxxabi.h>
#include <nlohmann/json.hpp>

namespace zubrix {
namespace {

std::string classNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The name is copied before the buffer is freed. When demangling fails the buffer is null,
    // which free() accepts, and the mangled name serves instead.
    std::string name = status == 0 ? demangled : mangled;
    std::free(demangled);
    // Keeps what follows the last "::", so "zubrix::Quad" becomes "Quad".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

LayoutValue LayoutValue::fromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return {};
        case Json::value_t::boolean: return json.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        // Every number becomes a double, so whole numbers beyond 2^53 may lose their last digits.
        case Json::value_t::number_float: return json.get<double>();
        case Json::value_t::string: return json.get<std::string>();
        // Arrays and objects are copied, so the value stays valid after the JSON it came from is
        // gone.
        default: return std::make_shared<const Json>(json);
    }
}

std::string LayoutValue::describe() const {
    // One overload for each kind in the variant; a new kind needs its own here.
    struct Describe {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(double) const { return "a number"; }
        std::string operator()(bool) const { return "a boolean"; }
        std::string operator()(const std::string&) const { return "a text"; }
        // The constructor stores a null Ref as null, so there is an object to name here.
        std::string operator()(const Ref<Object>& object) const { return "a " + classNameOf(*object); }
        std::string operator()(const Rectangle&) const { return "a rectangle"; }
        std::string operator()(const TextFormat&) const { return "a text format"; }
        std::string operator()(const TextureList&) const { return "a texture list"; }
        std::string operator()(const Xml&) const { return "XML"; }
        std::string operator()(const std::shared_ptr<const Json>& data) const {
            return data && data->is_array() ? "an array" : "an object of plain data";
        }
    };
    return std::visit(Describe{}, value);
}

// Being noreturn, it lets the accessors end without a return. A text read by number() gives "takes
// a number, not a text".
void LayoutValue::mismatch(std::string_view kind) const {
    throw std::invalid_argument("takes " + std::string(kind) + ", not " + describe());
}

double LayoutValue::number() const {
    if (const auto* held = get<double>()) return *held;
    mismatch("a number");
}

bool LayoutValue::boolean() const {
    if (const auto* held = get<bool>()) return *held;
    mismatch("a boolean");
}

const std::string& LayoutValue::text() const {
    if (const auto* held = get<std::string>()) return *held;
    mismatch("a text");
}

const Rectangle& LayoutValue::rectangle() const {
    if (const auto* held = get<Rectangle>()) return *held;
    mismatch("a rectangle");
}

const TextFormat& LayoutValue::format() const {
    if (const auto* held = get<TextFormat>()) return *held;
    mismatch("a text format");
}

const LayoutValue::TextureList& LayoutValue::textures() const {
    if (const auto* held = get<TextureList>()) return *held;
    mismatch("a texture list");
}

const Xml& LayoutValue::xml() const {
    if (const auto* held = get<Xml>()) return *held;
    mismatch("XML");
}

const Json& LayoutValue::data() const {
    // The shared pointer may itself be null, so it is tested before it is dereferenced.
    if (const auto* held = get<std::shared_ptr<const Json>>(); held && *held) return **held;
    mismatch("plain data");
}

}  // namespace zubrix
