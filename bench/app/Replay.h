#pragma once

#include <vector>

#include "GlTape.h"

namespace zubrix {

// The real time of sending all the frames again as bare GL, each waited for, in seconds.
double replaySeconds(const std::vector<GlTape::Frame>& frames);

}  // namespace zubrix
