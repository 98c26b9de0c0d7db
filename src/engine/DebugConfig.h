#pragma once

namespace zubrix {

// Developer switches. Every shipped build has them as below; a developer's build or test turns them on.
struct DebugConfig {
    // The title shows its developer controls (takeover, web-page platform, language, server, developer mode
    // off) when its screen is built.
    static inline bool DEBUG_MODE = false;
    // The web pages' platform code that the title's developer button shows and cycles: 0, 1 or 4.
    static inline int WEB_PLATFORM = 0;
};

}  // namespace zubrix
