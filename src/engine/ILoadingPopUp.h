#pragma once

namespace zubrix {

// The loading pop-up's look is supplied at start-up (see Engine::setLoadingFactory). One that implements
// this closes itself, with whatever animation it likes, and leaves the pop-up layer; any other is simply
// taken off and disposed.
class ILoadingPopUp {
public:
    virtual ~ILoadingPopUp() = default;
    virtual void close() = 0;
};

}  // namespace zubrix
