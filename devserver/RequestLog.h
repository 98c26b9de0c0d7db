#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zubrix::devserver {

struct LoggedRequest {
    // "uiid", "main", "static", ... ; the path, for what matched no servlet.
    std::string servlet;
    bool secure = false;
    // The form fields, with passwords replaced by "***".
    std::map<std::string, std::string> fields;
    int httpStatus = 0;
    // The answer's first byte, read as signed: its code. Nothing for an empty answer.
    std::optional<int> code;
    std::size_t answerSize = 0;
    // The request repeated an earlier one and got its stored answer.
    bool repeated = false;
    // The scripted fault applied, by name ("drop", "error -3", ...); empty for none.
    std::string fault;
};

// The requests the server has answered, in the order of their answers: the latest MAX_ENTRIES of them.
// Tests read it; nothing else does.
class RequestLog {
public:
    static constexpr std::size_t MAX_ENTRIES = 10000;

    void add(LoggedRequest request);
    std::vector<LoggedRequest> entries() const;
    void clear();

private:
    mutable std::mutex mutex;
    std::deque<LoggedRequest> requests;
};

}  // namespace zubrix::devserver
