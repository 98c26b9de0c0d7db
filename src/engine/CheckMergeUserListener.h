#pragma once

namespace zubrix {

// Hears the answer of the merged-user check that the next return to the foreground sends: at most one of
// mergedUser() and changedMoney(), then always returnApp().
class CheckMergeUserListener {
public:
    virtual ~CheckMergeUserListener() = default;
    // The device now belongs to another account; `value` is the count that the answer carries.
    virtual void mergedUser(bool moneyChanged, int value) = 0;
    virtual void changedMoney() = 0;
    virtual void returnApp() = 0;
};

}  // namespace zubrix
