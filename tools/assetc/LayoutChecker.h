#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zubrix::assetc {

struct Catalog;

// Checks packaged layouts against what the build provides: textures, skeletons and their animations,
// inlined layouts and the "%" text keys of "text" and "label". The inlining of all layouts together is
// checked for cycles at the end.
class LayoutChecker {
public:
    explicit LayoutChecker(const Catalog& catalog) : catalog(catalog) {}

    // Throws AssetError naming the file and the first missing thing.
    void check(const std::string& file, const std::string& name, const nlohmann::json& packaged);
    // Throws AssetError naming a file of the first cycle of inlined layouts.
    void finish() const;

private:
    void element(const std::string& file, const nlohmann::json& element,
                 std::vector<std::string>& inlined) const;
    void texture(const std::string& file, const std::string& name) const;

    const Catalog& catalog;
    struct Inlining {
        std::string file;
        std::vector<std::string> sources;
    };
    std::map<std::string, Inlining> inlining;
};

}  // namespace zubrix::assetc
