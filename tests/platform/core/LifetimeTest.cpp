/*
 * Checks who may still be called after an owner is disposed or gone, and how errors are reported.
 * Callbacks and listeners are tied to an owner object, and they fall silent when it goes, even in
 * the middle of an emit.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Signal.h"

namespace zubrix {
namespace {

struct Button : Object {
    Signal<> pressed;
    int disposals = 0;

    // Disposes itself again from inside its own disposal; a count that stays at 1 shows that the
    // nested call does nothing.
    void onDispose() override {
        ++disposals;
        dispose();
    }
};

TEST(Lifetime, ABoundCallbackIsSilentOnceItsOwnerIsDisposedOrGone) {
    auto owner = make<Button>();
    int total = 0;
    const std::function<void(int)> add = owner->whileAlive([&](int amount) { total += amount; });

    add(1);
    owner->dispose();
    owner->dispose();
    add(10);
    EXPECT_EQ(owner->disposals, 1);
    owner.reset();
    add(100);
    EXPECT_EQ(total, 1);
}

TEST(Lifetime, AListenerMayDropTheLastReferenceToItsOwnerAndSignal) {
    auto button = make<Button>();
    const Weak<Button> watch = button;
    button->pressed.connect(button.get(), [&] {
        // This drops the last reference held by the test, yet the button must live until the emit
        // that is running returns.
        button.reset();
        EXPECT_FALSE(watch.expired());
    });
    button->pressed.emit();
    EXPECT_TRUE(watch.expired());
}

TEST(Lifetime, ListenersChangedDuringAnEmitDoNotRunInIt) {
    const auto first = make<Object>();
    const auto second = make<Object>();
    Signal<> signal;
    std::string calls;
    ListenerId doomed{};
    signal.connect(first.get(), [&] {
        calls += "a";
        signal.disconnect(doomed);
        second->dispose();
        signal.connect(first.get(), [&] { calls += "d"; });
    });
    doomed = signal.connect(first.get(), [&] { calls += "b"; });
    signal.connect(second.get(), [&] { calls += "c"; });

    signal.emit();
    signal.emit();
    // The first emit runs only "a", which removes "b", disposes the owner of "c" and adds "d" too
    // late to run. The second runs "a" and that "d", but not the "d" it adds itself.
    EXPECT_EQ(calls, "aad");
}

TEST(Guard, ReportsUntilTheServicesAreResetEvenPastABrokenReporter) {
    std::string reported;
    // The first reporter throws, and the one after it must still hear of the error.
    addErrorReporter([](const std::exception&) { throw std::logic_error("broken reporter"); });
    addErrorReporter([&](const std::exception& error) { reported += error.what(); });

    EXPECT_FALSE(guarded([] { throw std::runtime_error("first"); }));
    resetServices();
    EXPECT_FALSE(guarded([] { throw std::runtime_error("second"); }));
    EXPECT_EQ(reported, "first");
}

}  // namespace
}  // namespace zubrix
