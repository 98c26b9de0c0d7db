#pragma once

#include <cstdint>

namespace zubrix {

// A record of the wire: a plain struct with public fields and one `template <class Io> void fields(Io&)`
// that names them in wire order, one call a field: `io("id", id); io("scale", f32(scale));`. Each name is
// the field's own. Reading, writing, the server's mirrored form and the readable JSON form all walk that
// one list.
class Record {
public:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    virtual ~Record() = default;

    virtual std::int16_t typeId() const = 0;
};

// The base of every record: `struct UserData : RecordOf<CompatibleDataIO::ID_UserData> { ... }`.
template <std::int16_t ID> class RecordOf : public Record {
public:
    static constexpr std::int16_t TYPE_ID = ID;

    std::int16_t typeId() const override { return ID; }
};

}  // namespace zubrix
