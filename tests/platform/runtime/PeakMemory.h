#pragma once

#include <fstream>
#include <string>

namespace zubrix {

// The peak of this process's resident memory, from the last restart on.
class PeakMemory {
public:
    // Lowers the peak to the present figure, so that what comes next shows in full even below an earlier
    // peak. Where the system refuses, the peak stays that of the whole run.
    static void restart() { std::ofstream("/proc/self/clear_refs") << "5"; }

    // Whether the peak tells what the program holds: the address sanitizer keeps freed blocks in quarantine,
    // so that there the peak grows with all that was ever allocated.
    static constexpr bool measuresHolding() {
#ifdef __SANITIZE_ADDRESS__
        return false;
#else
        return true;
#endif
    }

    static long kilobytes() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return 0;
    }
};

}  // namespace zubrix
