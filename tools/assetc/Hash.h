#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zubrix::assetc {

// SHA-256 over a sequence of parts. Each part is framed by its length, so that ("ab", "c") and ("a", "bc")
// differ.
class Hash {
public:
    Hash();
    ~Hash();
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    Hash& add(std::string_view part);
    // Lowercase hexadecimal; the hash cannot be added to afterwards.
    std::string hex();

    static std::string of(std::string_view part) { return Hash().add(part).hex(); }

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace zubrix::assetc
