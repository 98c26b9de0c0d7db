#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/skeleton/Page.h"
#include "platform/skeleton/Region.h"

namespace zubrix::skeleton {

// The pages of a skeleton's pictures and the regions on them. Region names are unique across the pages.
struct Atlas {
    // In the order written.
    std::vector<Ref<const Page>> pages;
    std::map<std::string, Region, std::less<>> regions;

    // Null when there is no region of that name.
    const Region* findRegion(std::string_view name) const;
};

// Reads the text atlas format. Throws FormatError, naming `fileName` and the line, for anything that it
// does not know, and for a region that does not lie on its page.
Ref<const Atlas> readAtlas(std::string_view text, std::string_view fileName);

}  // namespace zubrix::skeleton
