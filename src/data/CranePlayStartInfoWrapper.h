#pragma once

#include "platform/core/Object.h"

namespace zubrix {

struct CranePlayStartInfo;

// The play that the crane game scene runs, as the server started it. The scene changes the credit counts
// and the price in the record itself.
class CranePlayStartInfoWrapper {
public:
    explicit CranePlayStartInfoWrapper(Ref<CranePlayStartInfo> info) : info_(std::move(info)) {}

    CranePlayStartInfo& info() const { return *info_; }
    void setInfo(Ref<CranePlayStartInfo> info) { info_ = std::move(info); }

    // The crane went down before the play was resumed.
    bool isDownedCrane() const;
    // False without a record.
    static bool isOneFinishMode(const CranePlayStartInfo* info);

private:
    Ref<CranePlayStartInfo> info_;
};

}  // namespace zubrix
