#pragma once

#include <utility>

#include "data/compati/ResponseMismatchError.h"

namespace zubrix {

// A field that the server always sends. It decodes as null when the server breaks that promise; using it
// then raises ResponseMismatchError, which the caller's guard reports, instead of reading through null.
// `Nullable` is a Ref to a record or a std::optional.
template <class Nullable> class Required {
public:
    Required() = default;
    Required(Nullable value) : value_(std::move(value)) {}

    bool has() const { return static_cast<bool>(value_); }

    decltype(auto) operator*() const { return *checked(); }
    decltype(auto) operator*() { return *checked(); }
    auto operator->() const { return &*checked(); }
    auto operator->() { return &*checked(); }

    // The value itself, null or not; for the codec and for code that tests has() first.
    const Nullable& value() const { return value_; }
    Nullable& value() { return value_; }

private:
    const Nullable& checked() const {
        if (!value_) throw ResponseMismatchError("a field that is always sent arrived as null");
        return value_;
    }
    Nullable& checked() {
        if (!value_) throw ResponseMismatchError("a field that is always sent arrived as null");
        return value_;
    }

    Nullable value_{};
};

}  // namespace zubrix
