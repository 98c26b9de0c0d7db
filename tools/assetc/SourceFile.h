#pragma once

#include <string>

namespace zubrix::assetc {

// One source, read whole.
struct SourceFile {
    std::string file;  // as errors name it, such as "assets/rsrc/json/Top.json"
    std::string path;  // inside its tree, such as "json/Top.json"
    std::string contents;
};

}  // namespace zubrix::assetc
