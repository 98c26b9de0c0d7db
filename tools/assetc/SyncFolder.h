#pragma once

#include <filesystem>

#include "assetc/FileSet.h"

namespace zubrix::assetc {

// Makes a folder hold exactly the files of a set: a file whose contents are unchanged is not touched,
// so that its time stays, and a file of an earlier build that the set lacks is removed. Returns the
// number of files written.
int syncFolder(const std::filesystem::path& folder, const FileSet& files);

}  // namespace zubrix::assetc
