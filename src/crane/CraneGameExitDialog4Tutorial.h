#pragma once

#include "crane/CraneGameExitDialog.h"

namespace zubrix {

struct LayoutResult;

// The end-of-game dialog of the tutorial's crane game: the base's question and notices, each followed by
// a word on the tutorial, on its own layout "CraneGameExitDialog4Tutorial". A type set before the layout
// has arrived is shown once it has.
class CraneGameExitDialog4Tutorial : public CraneGameExitDialog {
public:
    static constexpr const char* LAYOUT = "CraneGameExitDialog4Tutorial";

    CraneGameExitDialog4Tutorial(CraneGame2d& scene, int type, CloseCallback closeCb);

    // A question (type 1) never replaces a notice that is shown.
    void setType(int type, CloseCallback closeCb) override;

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
    void applyType();

    int requestedType;
    CloseCallback requestedCallback;
};

}  // namespace zubrix
