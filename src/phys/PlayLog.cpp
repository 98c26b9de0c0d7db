/*
 * Stores a credit as a count followed by its actions, and reads it back in the same order.
 */
#include "phys/PlayLog.h"

#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "phys/CranePlayLogData.h"

namespace zubrix {

namespace {

// Bytes of an action without payload: four for the time and one for the type.
constexpr std::size_t SMALLEST_ACTION = 5;

}  // namespace

void PlayLog::read(WireReader& in, int version) {
    actionList.clear();
    const auto count = CranePlayLogData::readCount16(in, SMALLEST_ACTION);
    actionList.resize(count);
    for (auto& action : actionList) action.read(in, version);
}

void PlayLog::write(WireWriter& out, int version) const {
    CranePlayLogData::writeCount16(out, actionList.size());
    for (const auto& action : actionList) action.write(out, version);
}

}  // namespace zubrix
