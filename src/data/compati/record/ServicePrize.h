#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One prize of a service.
struct ServicePrize : RecordOf<CompatibleDataIO::ID_ServicePrize> {
    // Numbers the prize picture when image_filename is empty.
    std::int32_t id = 0;
    std::int32_t service_id = 0;
    std::string name;
    // 0 is out of stock.
    std::int32_t stock_num = 0;
    std::string image_filename;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("service_id", service_id);
        io("name", name);
        io("stock_num", stock_num);
        io("image_filename", image_filename);
    }
};

}  // namespace zubrix
