/*
 * Gives checked access to the variant inside a value: an accessor returns the held alternative or
 * ends in mismatch(), which throws. The lookups by index and key go through those accessors first,
 * so a wrong kind throws while a missing element yields a shared null. The Kind names must stay in
 * the order of the variant's alternatives, because kind() is a cast of the variant's index; Text
 * is 3, for instance, as std::string is the alternative at index 3.
 */
#include "data/compati/WireValue.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/compati/RecordType.h"
#include "data/compati/ResponseMismatchError.h"

namespace zubrix {
namespace {

// Lookups return references, so a miss needs an object that outlives the call; all misses share
// this one.
const WireValue NULL_VALUE;

constexpr std::size_t DESCRIBED_ELEMENTS = 8;

const char* kindName(WireValue::Kind kind) {
    switch (kind) {
        case WireValue::Kind::Null: return "null";
        case WireValue::Kind::Integer: return "an integer";
        case WireValue::Kind::Real: return "a real";
        case WireValue::Kind::Text: return "a text";
        case WireValue::Kind::Bytes: return "a byte block";
        case WireValue::Kind::List: return "a list";
        case WireValue::Kind::IntMap: return "an integer-keyed map";
        case WireValue::Kind::TextMap: return "a text-keyed map";
        case WireValue::Kind::Record: return "a record";
    }
    return "?";
}

}  // namespace

// Being declared noreturn, this lets the accessors end with a call to it and no return statement.
void WireValue::mismatch(const std::string& wanted) const {
    throw ResponseMismatchError(fmt::format("expected {}, found {}", wanted, kindName(kind())));
}

std::int32_t WireValue::integer() const {
    if (const auto* held = std::get_if<std::int32_t>(&data)) return *held;
    mismatch("an integer");
}

double WireValue::number() const {
    if (const auto* held = std::get_if<double>(&data)) return *held;
    // A double holds every 32-bit integer exactly, so the widening loses nothing.
    if (const auto* held = std::get_if<std::int32_t>(&data)) return *held;
    mismatch("a number");
}

std::optional<std::int32_t> WireValue::asInt32() const {
    if (const auto* held = std::get_if<std::int32_t>(&data)) return *held;
    const auto* held = std::get_if<double>(&data);
    if (!held) return std::nullopt;
    const double real = *held;
    // NaN is tested first because it compares false with both limits and would reach the cast. The
    // limits come before the cast because converting an out-of-range double to an integer is
    // undefined behaviour. So 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(real)) return 0;
    if (real <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (real >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(real);
}

const std::string& WireValue::text() const {
    if (const auto* held = std::get_if<std::string>(&data)) return *held;
    mismatch("a text");
}

const Bytes& WireValue::bytes() const {
    if (const auto* held = std::get_if<zubrix::Bytes>(&data)) return *held;
    mismatch("a byte block");
}

const WireValue::List& WireValue::list() const {
    if (const auto* held = std::get_if<List>(&data)) return *held;
    mismatch("a list");
}

const WireValue::IntMap& WireValue::intMap() const {
    if (const auto* held = std::get_if<IntMap>(&data)) return *held;
    mismatch("an integer-keyed map");
}

const WireValue::TextMap& WireValue::textMap() const {
    if (const auto* held = std::get_if<TextMap>(&data)) return *held;
    mismatch("a text-keyed map");
}

const Ref<Record>& WireValue::record() const {
    if (const auto* held = std::get_if<Ref<zubrix::Record>>(&data)) return *held;
    mismatch("a record");
}

// The reference points into this value's own list when the index is found, so it must not be kept
// after the value is changed or destroyed.
const WireValue& WireValue::element(std::size_t index) const {
    const auto& elements = list();
    return index < elements.size() ? elements[index] : NULL_VALUE;
}

const WireValue& WireValue::entry(std::int32_t key) const {
    const auto& map = intMap();
    const auto found = map.find(key);
    return found == map.end() ? NULL_VALUE : found->second;
}

const WireValue& WireValue::entry(std::string_view key) const {
    const auto& map = textMap();
    // TextMap orders with std::less<>, which lets find() compare a string_view directly, without
    // building a std::string.
    const auto found = map.find(key);
    return found == map.end() ? NULL_VALUE : found->second;
}

std::string WireValue::describe() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Integer: return std::to_string(integer());
        case Kind::Real: return fmt::format("{}", number());
        case Kind::Text: return fmt::format("\"{}\"", text());
        case Kind::Bytes: return fmt::format("<{} bytes>", bytes().size());
        case Kind::List: {
            std::string out = "[";
            const auto& elements = list();
            // Stops after eight elements to keep traces short: the integers 1 to 9 give "[1, 2, 3,
            // 4, 5, 6, 7, 8, ...]". Nested lists are cut in the same way, each on its own.
            for (std::size_t i = 0; i < elements.size() && i < DESCRIBED_ELEMENTS; ++i)
                out += (i ? ", " : "") + elements[i].describe();
            return out + (elements.size() > DESCRIBED_ELEMENTS ? ", ...]" : "]");
        }
        // Doubled braces print as single ones, so three entries give "{3 entries}".
        case Kind::IntMap: return fmt::format("{{{} entries}}", intMap().size());
        case Kind::TextMap: return fmt::format("{{{} entries}}", textMap().size());
        case Kind::Record: {
            // The lookup can find no type for the identifier; the number is printed then.
            const auto* type = findRecordType(record()->typeId());
            return type ? type->name : "record " + std::to_string(record()->typeId());
        }
    }
    return "?";
}

}  // namespace zubrix
