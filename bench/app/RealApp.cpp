/*
 * Drives the real app through its screens by taps and waits, and samples what its frames cost. A
 * play goes from the prize list through the credit's question, the drop and the catch, then back
 * to the list, and each step relies on the one before having left the app in its state.
 * FrameSampler alternates between frames timed whole and frames recorded through GlTape, then
 * compares the two in its report.
 */
#include "RealApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include <GLES2/gl2.h>

#include "GlTape.h"
#include "Replay.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PropertyTable.h"
#include "platform/display/Stage.h"
#include "support/HomeScreen.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// Each run of the catalogue's services gets ids of its own, above those of the catalogue.
constexpr std::int32_t COPY_ID_STEP = 100000;
constexpr const char* EXIT_DIALOG = "RecommendServicePanel";
constexpr double PLAY_LIMIT_MILLIS = 180000;

// Lists `count` services, the catalogue's own repeated.
devserver::PacketRouter::Handler repeated(devserver::PacketRouter::Handler listed, int count) {
    // The handler already registered is moved into the closure and still answers first; its list
    // is then stretched or cut to `count` entries.
    return [listed = std::move(listed), count](const devserver::Session& session, const Packet& packet) {
        const WireValue answer = listed(session, packet);
        // An empty list has nothing to repeat, and the remainder by its size below would divide by
        // zero.
        if (!answer.is(WireValue::Kind::List) || answer.size() == 0) return answer;
        WireValue::List services;
        for (int index = 0; static_cast<int>(services.size()) < count; ++index) {
            // With 24 services, index 50 takes entry 50 % 24 = 2 and adds 50 / 24 = 2 steps, so
            // 200000, to its id.
            const auto& original = answer.list()[static_cast<std::size_t>(index) % answer.size()];
            // A new record, so that the changed id does not reach the catalogue's own.
            auto copy = std::make_shared<ServiceInfo>(*original.recordOf<ServiceInfo>());
            copy->id += static_cast<std::int32_t>(index / answer.size()) * COPY_ID_STEP;
            services.emplace_back(std::move(copy));
        }
        return WireValue(std::move(services));
    };
}

// An object without an `enabled` property counts as enabled, as long as it is on the stage and
// visible.
bool enabled(const Harness& app, std::string_view name) {
    const auto object = app.find(name);
    return object && object->stage() && object->isVisible() &&
           std::get<bool>(object->property("enabled").value_or(PropertyValue(true)));
}

// Taps the object when a finger at its centre would reach it, as a player waits for a panel to settle.
bool tapWhenReachable(Harness& app, const Ref<DisplayObject>& target) {
    if (!target || !target->stage() || !target->isVisible()) return false;
    const auto hit = app.display().stage()->hitTest(target->boundsIn(nullptr).center());
    // The hit may be a part inside the target, so its parents are searched too. If something else
    // covers the centre, the target is not among them and no tap is sent.
    for (auto* object = hit.get(); object; object = object->parent())
        if (object == target.get()) {
            app.tap(target);
            return true;
        }
    return false;
}

}  // namespace

RealApp::RealApp(int services) {
    // With zero the catalogue's lists stay as the server has them.
    if (services > 0) {
        auto& packets = devServer().packets();
        for (const auto type :
             {Constants::PACKET_SERVICE_LIST_ALL, Constants::PACKET_SERVICE_LIST_CATEGORY_NEW})
            packets.add(type, repeated(packets.handlerOf(type), services));
    }
    // The play's outcome is left to the simulation, not to the server's roulette.
    devServer().script().setForcedRoulette(false);
}

// Must come before the first startPlay, which uses the scene kept here.
void RealApp::openPrizeList() {
    list = HomeScreen::open(*server, 0);
}

Ref<List> RealApp::serviceList() const {
    return as<List>(server->find("listService"));
}

CraneGame2d* RealApp::crane() const {
    // Null whenever another scene is showing, which the waits below have to allow for.
    return dynamic_cast<CraneGame2d*>(Engine::getScene().get());
}

void RealApp::startPlay() {
    auto& state = devServer().state();
    const auto account = server.account();
    // Enough coins for any number of plays.
    if (account.freeCoins < 1000) state.addFreeCoins(account.id, 1000);
    // Sent straight from the scene, without tapping an entry; `list` must therefore be set, by
    // openPrizeList or by leavePlay.
    PrizeListScene::sendStartCrane(SERVICE, 0, 100, 0, *list, *list);
    auto& app = *server;
    app.waitUntil(
        [&] {
            // The state alone is not enough: one of the two buttons must also be ready, because
            // playAgain taps right after this wait.
            const auto* scene = crane();
            return scene && scene->getPlayState() == CranePlayInfo::STATE_WAIT_POS_FIX &&
                   (enabled(app, "btnYes") || enabled(app, "btnYes2"));
        },
        "the first credit's question", PLAY_LIMIT_MILLIS);
    playAgain();
}

// Needs the credit's question on the screen. Whichever of its two buttons is enabled gets the tap,
// and the wait ends once the play is running.
void RealApp::playAgain() {
    auto& app = *server;
    app.tap(enabled(app, "btnYes") ? "btnYes" : "btnYes2");
    app.waitUntil([&] { return crane() && crane()->getPlayState() == CranePlayInfo::STATE_PLAYING; },
                  "the credit");
}

// The start button is awaited only after the move to the right has been tapped.
void RealApp::dropCrane() {
    auto& app = *server;
    app.waitUntil([&] { return enabled(app, "btnRight"); }, "the crane's controls");
    app.tap("btnRight");
    app.waitUntil([&] { return enabled(app, "btnStart"); }, "the start button");
    app.tap("btnStart");
}

// A catch also counts as over when the scene has gone or a message has appeared, so that waiting
// for it does not hang on a play that was broken off.
bool RealApp::catchOver() const {
    const auto* scene = crane();
    auto& app = *server;
    return !scene || scene->getPlayState() != CranePlayInfo::STATE_PLAYING || app.find("messageDialog");
}

void RealApp::leavePlay() {
    auto& app = *server;
    // The condition acts as well as checks: each time it is asked, it answers at most one panel,
    // until the prize list is the current scene.
    app.waitUntil(
        [&] {
            if (as<PrizeListScene>(Engine::getScene())) return true;
            // Nothing is tapped while one scene gives way to another.
            if (Engine::isSwitching()) return false;
            if (const auto box = HomeScreen::message(app); box && box->scaleX() == 1) {
                tapWhenReachable(app, DisplayUtil::find(*box, "btnYes"));
            } else if (const auto exit = as<DisplayObjectContainer>(app.find(EXIT_DIALOG))) {
                // A dialog not yet at full scale is left for a later check, and while it is there
                // the question behind it is not answered.
                if (exit->scaleX() == 1) tapWhenReachable(app, DisplayUtil::find(*exit, "btnYes"));
            } else if (crane() && crane()->getPlayState() == CranePlayInfo::STATE_WAIT_CONTINUE) {
                if (!tapWhenReachable(app, app.find("btnNo"))) tapWhenReachable(app, app.find("btnNo2"));
            }
            return false;
        },
        "the prize list after the play", PLAY_LIMIT_MILLIS);
    // The scene is fetched again, so that the next startPlay uses the one now showing.
    list = as<PrizeListScene>(Engine::getScene());
    if (list) HomeScreen::closeNotices(app, *list);
}

// Begins and ends at the prize list, so it can be called again and again.
void RealApp::playOnce() {
    startPlay();
    dropCrane();
    server->waitUntil([this] { return catchOver(); }, "the end of the catch", PLAY_LIMIT_MILLIS);
    leavePlay();
}

// The harness may run outside any test, where GoogleTest files failed assertions under its ad hoc
// result. An empty text means that none failed.
std::string RealApp::failures() {
    const auto& result = testing::UnitTest::GetInstance()->ad_hoc_test_result();
    std::string text;
    for (int index = 0; index < result.total_part_count(); ++index)
        if (result.GetTestPartResult(index).failed()) text += result.GetTestPartResult(index).summary();
    return text;
}

double FrameSampler::frame(Harness& app) {
    measure = !measure;
    // Set before the frame runs: a frame timed whole must not carry the cost of timing each GL
    // call.
    GlTape::setQuiet(!measure);
    if (measure) {
        GlTape::resetInside();
        GlTape::startRecording();
    }
    app.frame();
    double elapsed = app.lastStepSeconds();
    if (measure) {
        // The step's processor time less the driver's share: 5 ms with 3 ms inside GL leaves 2 ms
        // of own work. The two come from separate clock readings, so a slightly negative
        // difference is raised to 0.
        ownWork.push_back(std::max(0.0, app.lastStepCpuSeconds() - GlTape::insideSeconds()));
        ++recordedFrames;
        pause();
    }
    const auto start = std::chrono::steady_clock::now();
    // Waits for drawing still queued in the driver and adds that wait to the frame's time.
    glFinish();
    elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Recorded frames are slowed by the recording, so they stay out of the mean and the
    // percentile, though their time is still returned.
    if (!measure) whole.push_back(elapsed);
    drawCalls = std::max(drawCalls, app.display().drawCalls());
    return elapsed;
}

// Keeps the finished frames and stops recording. Calling it when nothing is being recorded adds no
// frames, so a benchmark may call it before steps that are not to be sampled.
void FrameSampler::pause() {
    for (auto& frame : GlTape::stopRecording()) recorded.push_back(std::move(frame));
    GlTape::setQuiet(false);
}

double percentile99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::lround(static_cast<double>(values.size() - 1) * 0.99));
    return values[std::min(index, values.size() - 1)];
}

void FrameSampler::report(benchmark::State& state) {
    // Both kinds of frame are needed: the mean divides by the number of one and the bare GL time
    // by the number of the other.
    if (whole.empty() || recordedFrames == 0) return;
    const double mean = std::accumulate(whole.begin(), whole.end(), 0.0) / static_cast<double>(whole.size());
    const double bareGl = replaySeconds(recorded) / recordedFrames;
    state.counters["own_work_p99_ms"] = percentile99(ownWork) * 1000;
    state.counters["frame_p99_ms"] = percentile99(whole) * 1000;
    state.counters["frame_mean_ms"] = mean * 1000;
    state.counters["draw_calls"] = drawCalls;
    state.counters["bare_gl_ms"] = bareGl * 1000;
    // A mean of 6 ms against 4 ms of bare GL gives 1.5; 0 stands for no comparison.
    state.counters["vs_bare_gl"] = bareGl > 0 ? mean / bareGl : 0;
    const auto failed = RealApp::failures();
    if (!failed.empty()) state.SkipWithError(failed.c_str());
}

}  // namespace zubrix
