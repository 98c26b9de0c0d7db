#pragma once

namespace zubrix {

// A member that a scheduler drops by itself. Once expired it stays so, and it is never advanced again.
class Expiring {
public:
    virtual ~Expiring() = default;

    virtual bool isExpired() const = 0;
};

}  // namespace zubrix
