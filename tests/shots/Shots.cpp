#include "Shots.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/runtime/Bitmap.h"

namespace zubrix {

void Shots::save(const Bitmap& picture, std::string_view language, std::string_view name) {
    const char* folder = std::getenv("ZUBRIX_SHOTS_DIR");
    const std::string root = folder && *folder ? folder : testing::TempDir() + "shots";
    picture.savePng(root + "/" + std::string(language) + "/" + std::string(name) + ".png");
}

std::string Shots::nameOf(const testing::TestParamInfo<std::string_view>& language) {
    std::string name(language.param);
    for (auto& letter : name)
        if (letter == '-') letter = '_';
    return name;
}

}  // namespace zubrix
