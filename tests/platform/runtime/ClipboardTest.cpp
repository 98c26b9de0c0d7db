/*
 * Puts text on the clipboard and reads it back, both with no window and under the offscreen window
 * fixture, and checks that resetServices() leaves the clipboard empty again.
 */
#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "platform/core/Services.h"
#include "platform/runtime/Clipboard.h"

namespace zubrix {
namespace {

TEST(Clipboard, KeepsTextWithoutAWindowUntilTheServicesAreReset) {
    EXPECT_EQ(Clipboard::text(), "");
    Clipboard::setText("コピー");
    EXPECT_EQ(Clipboard::text(), "コピー");
    resetServices();
    EXPECT_EQ(Clipboard::text(), "");
}

using ClipboardWindowTest = OffscreenWindowTest;

TEST_F(ClipboardWindowTest, AnOffscreenWindowKeepsItsOwn) {
    Clipboard::setText("line 1\nline 2");
    EXPECT_EQ(Clipboard::text(), "line 1\nline 2");
}

}  // namespace
}  // namespace zubrix
