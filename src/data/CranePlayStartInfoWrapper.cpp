/*
 * Tests single bits of a play record's bitState at each call, so the answers follow the record
 * that is currently set.
 */
#include "data/CranePlayStartInfoWrapper.h"

#include "data/compati/record/CranePlayStartInfo.h"

namespace zubrix {

bool CranePlayStartInfoWrapper::isDownedCrane() const {
    return (info_->bitState & CranePlayStartInfo::BIT_DOWNED_CRANE) != 0;
}

bool CranePlayStartInfoWrapper::isOneFinishMode(const CranePlayStartInfo* info) {
    return info && (info->bitState & CranePlayStartInfo::BIT_ONE_FINISH_MODE) != 0;
}

}  // namespace zubrix
