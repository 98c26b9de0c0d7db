#pragma once

#include <string>

namespace zubrix::assetc {

// What every SVG may use: the definitions of shared/*.svg and the classes of shared/style.css.
struct SvgShared {
    std::string defs;  // markup to place inside a <defs>
    std::string css;

    // Throws AssetError naming the shared file that is not SVG.
    void addDefinitions(const std::string& file, const std::string& source);
};

}  // namespace zubrix::assetc
