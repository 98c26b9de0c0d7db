#pragma once

#include "native/PushService.h"
#include "platform/core/Object.h"

namespace zubrix {

// The push extension on a desktop: answers as LocalScript says, on a later frame of game time.
class LocalPushService : public Object, public PushService {
public:
    void call(const std::string& function, bool on = false) override;
};

}  // namespace zubrix
