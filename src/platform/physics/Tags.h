#pragma once

#include <cstdint>
#include <stdexcept>

namespace zubrix::physics {

// A label that bodies carry and listeners match. The game numbers its own, from 0 to Tags::MAX_TAGS - 1.
enum class Tag : std::uint8_t {};

// The tags of one body; a body may carry any number of them.
class Tags {
public:
    static constexpr int MAX_TAGS = 64;

    bool has(Tag tag) const { return (bits & bit(tag)) != 0; }
    void add(Tag tag) { bits |= bit(tag); }
    void remove(Tag tag) { bits &= ~bit(tag); }
    bool empty() const { return bits == 0; }

    friend bool operator==(Tags, Tags) = default;

private:
    // Throws for a tag outside the range.
    static std::uint64_t bit(Tag tag) {
        if (static_cast<int>(tag) >= MAX_TAGS) throw std::invalid_argument("physics: a tag is out of range");
        return std::uint64_t{1} << static_cast<int>(tag);
    }

    std::uint64_t bits = 0;
};

}  // namespace zubrix::physics
