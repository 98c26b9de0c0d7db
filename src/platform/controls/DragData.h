#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace zubrix {

// What a drag carries: values of any type, each under a format name that drop targets recognise.
class DragData {
public:
    bool hasDataForFormat(std::string_view format) const { return values.find(format) != values.end(); }
    // An empty value when there is none.
    std::any dataForFormat(std::string_view format) const {
        const auto found = values.find(format);
        return found == values.end() ? std::any() : found->second;
    }
    void setDataForFormat(std::string format, std::any value) {
        values.insert_or_assign(std::move(format), std::move(value));
    }
    void clearDataForFormat(std::string_view format) {
        if (const auto found = values.find(format); found != values.end()) values.erase(found);
    }

private:
    std::map<std::string, std::any, std::less<>> values;
};

}  // namespace zubrix
