#pragma once

#include <string>

namespace zubrix {

// The app's three folders, as absolute paths without a closing slash. None is made before it is written to.
class Folders {
public:
    // The read-only packaged files: "package" beside the folder of the executable.
    static const std::string& package();
    // What can be fetched again; by default in the XDG cache folder.
    static const std::string& cache();
    // What must not be lost; by default in the XDG data folder.
    static const std::string& storage();

    static void setPackage(const std::string& folder);
    // Puts cache() and storage() inside one folder.
    static void setDataFolder(const std::string& folder);
};

}  // namespace zubrix
