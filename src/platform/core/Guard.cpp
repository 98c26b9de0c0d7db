/*
 * Keeps the error reporters in a service and passes each error to them in the order they were
 * added.
 */
#include "platform/core/Guard.h"

#include <vector>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {
namespace {

struct Reporters {
    std::vector<ErrorReporter> list;
};

}  // namespace

void addErrorReporter(ErrorReporter reporter) {
    service<Reporters>().list.push_back(std::move(reporter));
}

void reportError(const std::exception& error) noexcept {
    // Works on a copy, so a reporter may add another while the loop runs; the new one hears only
    // later errors.
    const auto reporters = service<Reporters>().list;
    if (reporters.empty()) trace(error.what());
    for (const auto& report : reporters) {
        try {
            report(error);
        } catch (const std::exception& reporterError) {
            trace(reporterError.what());
        }
    }
}

}  // namespace zubrix
