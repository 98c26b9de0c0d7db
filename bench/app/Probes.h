#pragma once

#include <map>
#include <string>

namespace zubrix {

// Measurements that need a process of their own, since the peak of a process's memory only ever grows:
// this program runs itself with "--probe NAME", and the probe prints its figures as "name value" lines.
class Probes {
public:
    // Runs the probe in this process; false for an unknown name.
    static bool run(const std::string& name);
    // Runs the probe in a new process of this program and reads its figures; empty when it failed.
    static std::map<std::string, double> measure(const std::string& name);
};

}  // namespace zubrix
