/*
 * Converts a play log between its byte form and a CranePlayLogData object. Reading and writing
 * walk the same fields in the same order, so a change to one side needs its twin on the other. The
 * version comes first because credits, names and positions all depend on it. Every list is
 * preceded by a signed count, which the helpers check before any element is handled.
 */
#include "phys/CranePlayLogData.h"

#include <stdexcept>

#include "data/compati/DecodeError.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/ItemParam.h"
#include "phys/CraneObjPosDataWrapper.h"
#include "platform/runtime/Files.h"

namespace zubrix {

namespace {

constexpr std::size_t SMALLEST_CREDIT = 2;
constexpr std::size_t SMALLEST_NAME = 2;
constexpr std::size_t SMALLEST_LONG_RECORD = 22;
// One byte of model id plus three 32-bit fields: 1 + 3 * 4 = 13.
constexpr std::size_t OBSTACLE_ENTRY = 13;
constexpr std::int32_t MAX_COUNT8 = 127;
constexpr std::int32_t MAX_COUNT16 = 32767;
// Where names are tried for safety; only whether they resolve matters.
constexpr const char* NAME_CHECK_FOLDER = "prize";

// The count has already been consumed when this runs, so remaining() covers only what follows it.
// Testing before the caller allocates or loops keeps a bad count from sizing a list: 100 elements
// of 22 bytes need 2200, so with 2000 bytes left this throws.
std::size_t checked(std::int32_t count, std::size_t elementSize, const WireReader& in) {
    if (count <= 0) return 0;
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted * elementSize > in.remaining()) throw DecodeError("play log: a count runs past the end");
    return wanted;
}

}  // namespace

std::size_t CranePlayLogData::readCount8(WireReader& in, std::size_t elementSize) {
    return checked(in.i8(), elementSize, in);
}

std::size_t CranePlayLogData::readCount16(WireReader& in, std::size_t elementSize) {
    return checked(in.i16(), elementSize, in);
}

void CranePlayLogData::writeCount8(WireWriter& out, std::size_t count) {
    // The reader takes the count as signed, so 128 would come back negative and be read as an
    // empty list.
    if (count > MAX_COUNT8) throw std::length_error("play log: more than 127 elements in a short list");
    out.i8(static_cast<std::int32_t>(count));
}

void CranePlayLogData::writeCount16(WireWriter& out, std::size_t count) {
    if (count > MAX_COUNT16) throw std::length_error("play log: more than 32767 elements in a list");
    out.i16(static_cast<std::int32_t>(count));
}

CranePlayLogData CranePlayLogData::read(ByteView bytes) {
    WireReader in(bytes);
    CranePlayLogData log;
    log.version_ = in.i16();
    const int version = log.version_;
    log.playId = in.i32();
    log.playList.resize(readCount16(in, SMALLEST_CREDIT));
    for (auto& credit : log.playList) credit.read(in, version);
    const auto names = readCount8(in, SMALLEST_NAME);
    for (std::size_t i = 0; i < names; ++i) {
        auto name = in.utf();
        // The prefixed path serves the check only. The bare name is stored, so write() emits it as
        // it was read and getPrizeImageNames() adds the folder once.
        const std::string path = version < VERSION_FULL_NAMES ? OLD_NAME_FOLDER + name : name;
        if (!Files::resolve(NAME_CHECK_FOLDER, path))
            throw DecodeError("play log: a prize picture name is unsafe");
        log.prizeImageNames.push_back(std::move(name));
    }
    const auto positions = readCount8(in, SMALLEST_LONG_RECORD);
    for (std::size_t i = 0; i < positions; ++i) {
        CraneObjPosDataWrapper wrapper;
        wrapper.read4PlayLog(in, version);
        log.initPosDatas.push_back(wrapper.posData());
    }
    log.craneGameDefId = in.i32();
    const auto entries = readCount8(in, OBSTACLE_ENTRY);
    // A count of zero leaves the map unset; write() stores an unset map and an empty one alike, as
    // zero.
    if (entries > 0) {
        auto& map = log.obstaclePrizeMap.emplace();
        for (std::size_t i = 0; i < entries; ++i) {
            const std::int32_t modelId = in.i8();
            auto item = std::make_shared<ItemParam>();
            item->kind = in.i32();
            item->id = in.i32();
            item->num = in.i32();
            // When a model id repeats, the last entry wins, and writing the log again then yields
            // a smaller count.
            map.insert_or_assign(modelId, std::move(item));
        }
    }
    return log;
}

Bytes CranePlayLogData::write() const {
    WireWriter out;
    const int version = version_;
    out.i16(version_);
    out.i32(playId);
    writeCount16(out, playList.size());
    for (const auto& credit : playList) credit.write(out, version);
    writeCount8(out, prizeImageNames.size());
    for (const auto& name : prizeImageNames) out.utf(name);
    writeCount8(out, initPosDatas.size());
    for (const auto& record : initPosDatas) CraneObjPosDataWrapper(record).write4PlayLog(out, version);
    out.i32(craneGameDefId);
    writeCount8(out, obstaclePrizeMap ? obstaclePrizeMap->size() : 0);
    if (obstaclePrizeMap) {
        for (const auto& [modelId, item] : *obstaclePrizeMap) {
            out.i8(modelId);
            // A null item is written with the defaults of ItemParam, so the entry keeps its full
            // size and the count stays true.
            const ItemParam none;
            const auto& grant = item ? *item : none;
            out.i32(grant.kind);
            out.i32(grant.id);
            out.i32(grant.num);
        }
    }
    return out.take();
}

std::vector<std::string> CranePlayLogData::getPrizeImageNames() const {
    if (version_ >= VERSION_FULL_NAMES) return prizeImageNames;
    std::vector<std::string> names;
    for (const auto& name : prizeImageNames) names.push_back(OLD_NAME_FOLDER + name);
    return names;
}

}  // namespace zubrix
