#pragma once

#include "crane/CraneItemSelectDialog.h"

namespace zubrix {

class CraneGame4Tutorial;

// The item picker of the tutorial's item guide: it steps the guide when it has come in and when item 1 is
// picked, takes item 1 only while a guide page stands, and ends the guide with its Use key, with or
// without an item. Cancel stays locked while a page stands; the back key still closes it.
class CraneItemSelect4TutorialDialog : public CraneItemSelectDialog {
public:
    CraneItemSelect4TutorialDialog(const Ref<CraneGame4Tutorial>& scene, std::function<void()> closeCb);

protected:
    void afterShowAnime(Sprite& shown) override;
    void selectItem(Event& event) override;
    void procUse() override;

private:
    Ref<CraneGame4Tutorial> tutorial() const;
};

}  // namespace zubrix
