#pragma once

#include <stdexcept>
#include <string>

namespace zubrix {

// A readable record source that does not fit its record. The message reads "FILE: PATH: what is wrong",
// PATH being the keys from the top of the file down to the value at fault, such as "1.slopeDef.x".
class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(const std::string& file, const std::string& path, const std::string& problem)
        : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + problem),
          file_(file),
          path_(path),
          problem_(problem) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string path_;
    std::string problem_;
};

}  // namespace zubrix
