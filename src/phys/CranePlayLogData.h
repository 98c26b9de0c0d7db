#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "phys/PlayLog.h"
#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {

struct CraneObjPosData;
struct ItemParam;

// The log of one server-run play, as the server writes it: big-endian fields with no tags, read and written
// in the form of the version that it carries.
//
// Reading either yields the whole log or throws DecodeError: for bytes that end early, for counts beyond
// what the bytes can hold, and for a prize picture name that is not a plain relative path.
class CranePlayLogData {
public:
    // Versions below 2 name prize pictures inside the "l/" folder; from 3 on, positions carry their scale and
    // arm states their side speed.
    static constexpr int VERSION_FULL_NAMES = 2;
    static constexpr int VERSION_SCALES = 3;
    static constexpr const char* OLD_NAME_FOLDER = "l/";
    static constexpr const char* FILE_EXTENSION = ".cpl";
    static constexpr const char* FOLDER = "playlog/";

    static CranePlayLogData read(ByteView bytes);
    Bytes write() const;

    // The names ready for loading.
    std::vector<std::string> getPrizeImageNames() const;

    int version() const { return version_; }
    void setVersion(int version) { version_ = static_cast<std::int16_t>(version); }

    std::int32_t playId = 0;
    std::vector<PlayLog> playList;
    std::vector<std::string> prizeImageNames;
    std::vector<Ref<CraneObjPosData>> initPosDatas;
    std::int32_t craneGameDefId = 0;
    std::optional<std::map<std::int32_t, Ref<ItemParam>>> obstaclePrizeMap;

    // Counts of the form: signed, none when 0 or negative; a count that the bytes left cannot hold, at
    // `elementSize` bytes an element, throws.
    static std::size_t readCount8(WireReader& in, std::size_t elementSize);
    static std::size_t readCount16(WireReader& in, std::size_t elementSize);
    // Throws std::length_error beyond what the form can count.
    static void writeCount8(WireWriter& out, std::size_t count);
    static void writeCount16(WireWriter& out, std::size_t count);

private:
    std::int16_t version_ = VERSION_SCALES;
};

}  // namespace zubrix
