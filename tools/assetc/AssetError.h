#pragma once

#include <stdexcept>
#include <string>

namespace zubrix::assetc {

// Whatever stops the build. The message begins with the source file at fault, relative to the tree.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& message)
        : std::runtime_error(file + ": " + message), file_(file) {}

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace zubrix::assetc
