/*
 * Combines a service's own data with two kinds of nested record, its prizes and its software
 * service, and passes the whole to an io object by name.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/ServicePrize.h"
#include "data/compati/record/SoftwareService.h"
#include "platform/core/Object.h"

namespace zubrix {

// One prize service of the prize list.
struct ServiceInfo : RecordOf<CompatibleDataIO::ID_ServiceInfo> {
    std::int32_t id = 0;
    std::string name;
    std::string image_filename;
    // A service can list several categories; the list may also have no value, so check before
    // reading it.
    std::optional<std::vector<std::int32_t>> categoryIds;
    // Null when the stock is not shown.
    std::optional<std::vector<Ref<ServicePrize>>> prizes;
    Ref<SoftwareService> softwareService;
    // Holds at most 32767, as an int16_t.
    std::int16_t playingNum = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("name", name);
        io("image_filename", image_filename);
        io("categoryIds", categoryIds);
        io("prizes", prizes);
        io("softwareService", softwareService);
        io("playingNum", playingNum);
    }
};

}  // namespace zubrix
