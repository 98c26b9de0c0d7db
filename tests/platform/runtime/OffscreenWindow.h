#pragma once

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/runtime/Window.h"

namespace zubrix {

// A test with a real window and GL context that needs no display.
struct OffscreenWindowTest : testing::Test {
    static constexpr PixelSize SIZE{64, 48};

    void SetUp() override { Window::open({"test", SIZE, false, true}); }
    void TearDown() override { resetServices(); }
};

}  // namespace zubrix
