#pragma once

#include <stdexcept>
#include <string>

namespace zubrix {

// The device identifier's store cannot be opened: the app cannot start without it.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message = "") : std::runtime_error("StorageError: " + message) {}
};

}  // namespace zubrix
