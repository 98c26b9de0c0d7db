#pragma once

#include <set>
#include <string>

namespace zubrix::assetc {

// Checks a skeleton against the regions of its atlas: bones form a tree under "root" with parents
// first, slots name bones, every attachment shown names a region, and every timeline names bones, slots
// and attachments that exist, with keys of the right shape in order of time and known easings. Returns
// the names of the animations. Throws AssetError naming the file and the first fault.
std::set<std::string> checkSkeleton(const std::string& file, const std::string& source,
                                    const std::set<std::string>& regions);

}  // namespace zubrix::assetc
