#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zubrix::assetc {

// Throws std::runtime_error naming the path.
std::string readFile(const std::filesystem::path& path);

// Through a temporary file beside it and a rename, so that a reader never sees half a file, also when
// two builds share the folder.
void writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace zubrix::assetc
