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

}  // namespace zubrix
