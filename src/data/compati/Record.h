#pragma once

#include <cstdint>

namespace zubrix {

// A record of the wire: a plain struct with public fields and one `template <class Io> void fields(Io&)`
// that lists them in wire order. Reading, writing and the server's mirrored form all walk that list.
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
