#pragma once

#include <cstdlib>

namespace zubrix {

// The programs whose tests look at no pixel paint nothing (PAINTS_NOTHING in tests/CMakeLists.txt). A test of
// theirs that reads what was painted, by the app or by the page engine, asks for painting before its harness
// or web view starts the driver, which reads the choice once.
inline void paintPixels() {
    ::setenv("GALLIUM_NOOP", "false", 1);
}

// First among a fixture's bases, it asks for painting before any member or base after it starts a harness.
struct PaintsPixels {
    PaintsPixels() { paintPixels(); }
};

}  // namespace zubrix
