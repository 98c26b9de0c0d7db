#pragma once

#include <cstdint>

#include "platform/core/Object.h"

namespace zubrix {

class Record;
class WireReader;
class WireWriter;

// How the codec makes, reads and writes the record of one type identifier.
struct RecordType {
    std::int16_t id;
    const char* name;
    Ref<Record> (*create)();
    void (*read)(Record& record, WireReader& reader);
    void (*write)(const Record& record, WireWriter& writer);
};

// The record type of an identifier, or null when no record has it.
const RecordType* findRecordType(std::int16_t id);

}  // namespace zubrix
