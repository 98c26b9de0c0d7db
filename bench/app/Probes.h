#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

namespace zubrix {

// Measurements that need a process of their own, since the peak of a process's memory only ever grows and a
// start is only a start in a fresh process: this program runs itself with "--probe NAME ARG...", and the
// probe prints its figures as "name value" lines, or the line "drawn" when its first frame is up.
class Probes {
public:
    // Runs the probe in this process; false for an unknown name.
    static bool run(const std::string& name, std::span<const std::string> arguments = {});
    // Runs the probe in a new process of this program and reads its figures; empty when it failed.
    static std::map<std::string, double> measure(const std::string& name);
    // Runs the probe in a new process of this program and returns the real time from just before the
    // process starts until it prints "drawn", in seconds, after waiting for it to end; 0 when it failed.
    static double secondsToDrawn(const std::string& name, const std::vector<std::string>& arguments);
};

}  // namespace zubrix
