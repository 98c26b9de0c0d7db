#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The expected form of one resource file.
struct FileInfoDef : RecordOf<CompatibleDataIO::ID_FileInfoDef> {
    std::string path;
    std::int32_t size = 0;
    // The resource loader's hash of the file's bytes.
    std::int32_t hash = 0;

    template <class Io> void fields(Io& io) {
        io("path", path);
        io("size", size);
        io("hash", hash);
    }
};

}  // namespace zubrix
