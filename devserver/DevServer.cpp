/*
 * Runs two HTTP servers, one plain and one TLS, on private ports behind a splitter that owns the
 * public port, and gives both the same routes. A servlet request is looked up by name, may pick up
 * a scripted fault, runs its servlet and is logged; session packets pass through the "main"
 * servlet into the packet router. start() builds the parts in order of dependence and opens the
 * splitter to clients last. stop() wakes whatever is waiting before it joins the two server
 * threads. The servlet table and the stop flag each have their own mutex, since requests run on
 * several threads.
 */
#include "devserver/DevServer.h"

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <httplib.h>

#include "data/compati/VtvServletConstants.h"
#include "devserver/AccountPackets.h"
#include "devserver/Catalogue.h"
#include "devserver/Certificates.h"
#include "devserver/ChargePages.h"
#include "devserver/ControlApi.h"
#include "devserver/CranePlays.h"
#include "devserver/InvitePackets.h"
#include "devserver/ListPackets.h"
#include "devserver/Login.h"
#include "devserver/LoginServlets.h"
#include "devserver/Missions.h"
#include "devserver/Notices.h"
#include "devserver/PacketRouter.h"
#include "devserver/PortSplitter.h"
#include "devserver/RankingPackets.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "devserver/ServerCodes.h"
#include "devserver/ServletFrame.h"
#include "devserver/Sessions.h"
#include "devserver/SitePages.h"
#include "devserver/State.h"
#include "devserver/StaticFiles.h"
#include "devserver/StorePackets.h"
#include "platform/core/Trace.h"

namespace zubrix::devserver {
namespace {

constexpr const char* BINARY = "application/octet-stream";
// A doubled answer waits this long at most for the client's resend.
constexpr std::chrono::seconds DOUBLE_WAIT{60};
// No request of the client comes near this; a larger body is refused before it is read.
constexpr std::size_t MAX_REQUEST_BYTES = 4 << 20;
// A flood of 2 GiB in chunks of 64 KiB takes 32768 writes.
constexpr std::size_t FLOOD_CHUNK_BYTES = 64 << 10;
// The client's requests come in bursts, a screen's worth at a time. A connection between bursts is closed
// soon: the HTTP library looks at each idle one every 10 ms, which would keep the server awake.
constexpr std::time_t KEEP_ALIVE_SECONDS = 1;

// They carry the password and hand out the session key, so plain HTTP is refused; the client always posts
// them over HTTPS.
const std::set<std::string, std::less<>> SECURE_SERVLETS = {"uiid", "entrance", "takeover"};

// The keys carry the dot, as extension() returns it, and are compared exactly: ".PNG" is not found
// and is sent as BINARY.
const std::map<std::string, std::string, std::less<>> CONTENT_TYPES = {
    {".html", "text/html; charset=utf-8"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".mp3", "audio/mpeg"},
    {".txt", "text/plain; charset=utf-8"},
};

std::string contentTypeOf(const std::filesystem::path& file) {
    const auto it = CONTENT_TYPES.find(file.extension().string());
    return it == CONTENT_TYPES.end() ? BINARY : it->second;
}

// The label a fault gets in the request log, empty when it changes nothing. The tests run in the
// order in which serveServlet lets one setting win over another: status, then error code, then
// answer. A delay is named only when nothing else applies, so a delayed drop reads "drop".
std::string faultName(const Fault& fault) {
    if (fault.httpStatus) return fmt::format("status {}", *fault.httpStatus);
    if (fault.errorCode) return fmt::format("error {}", *fault.errorCode);
    switch (fault.answer) {
        case Fault::Answer::Drop: return "drop";
        case Fault::Answer::Double: return "double";
        case Fault::Answer::Malformed: return "malformed";
        case Fault::Answer::Replace: return "replace";
        case Fault::Answer::Flood: return "flood";
        case Fault::Answer::Normal: break;
    }
    if (!fault.redirectHost.empty()) return "redirect " + fault.redirectHost;
    return fault.delayMs > 0 ? fmt::format("delay {}", fault.delayMs) : std::string();
}

}  // namespace

// Members are destroyed in reverse order, so the servers and the router with their handlers go
// before the plays, the script and the state that those handlers refer to. Keep anything a handler
// captures above them.
struct DevServer::Impl {
    DevServerConfig config;
    std::filesystem::path caFile;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<State> state;
    Sessions sessions;
    Script script;
    RequestLog log;
    std::unique_ptr<StaticFiles> files;
    std::unique_ptr<Login> login;
    std::unique_ptr<CranePlays> plays;
    std::unique_ptr<Notices> notices;
    std::unique_ptr<SitePages> site;
    std::unique_ptr<Missions> missions;
    PacketRouter packets;
    // Guards `servlets`, which setServlet() may change while requests look names up.
    std::mutex servletsMutex;
    std::map<std::string, Servlet, std::less<>> servlets;

    httplib::Server plain;
    std::unique_ptr<httplib::SSLServer> secure;
    std::unique_ptr<PortSplitter> splitter;
    std::thread plainThread;
    std::thread secureThread;

    // Guards `stopped`; pause() waits on `stopping` with it.
    std::mutex stopMutex;
    std::condition_variable stopping;
    bool stopped = false;

    // Waits, unless the server stops first. Returns whether it is still running.
    bool pause(std::chrono::milliseconds time) {
        std::unique_lock lock(stopMutex);
        // wait_for returns the predicate's value: false after the full time, so pause() gives
        // true, and true on a stop, so it gives false. A stop that came before the wait is seen at
        // once.
        return !stopping.wait_for(lock, time, [this] { return stopped; });
    }

    // Hands out a copy, so the mutex is not held while a servlet runs, and a handler replaced
    // meanwhile still finishes the request it began. An unknown name gives an empty Servlet, which
    // the caller tests for.
    Servlet servletNamed(std::string_view name) {
        std::lock_guard lock(servletsMutex);
        const auto it = servlets.find(name);
        return it == servlets.end() ? Servlet() : it->second;
    }

    // Puts the same routes on either server. A handler knows its transport only through the
    // `isSecure` it captured here. The state, the catalogue and the site are dereferenced, so
    // start() must have made them first.
    void install(httplib::Server& server, bool isSecure) {
        server.set_payload_max_length(MAX_REQUEST_BYTES);
        server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
        server.set_exception_handler(
            [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    trace(fmt::format("devserver: {} failed: {}", request.path, e.what()));
                } catch (...) {
                    trace(fmt::format("devserver: {} failed", request.path));
                }
                response.status = 500;
            });
        // The slash is part of the name pattern, so "internal/replay" arrives as one servlet name.
        server.Post(R"(/zubrix_s/([a-z_/]+))",
                    [this, isSecure](const httplib::Request& request, httplib::Response& response) {
                        serveServlet(request.matches[1].str(), isSecure, request, response);
                    });
        server.Get(R"(/zubrix_s/static/(.*))",
                   [this, isSecure](const httplib::Request& request, httplib::Response& response) {
                       serveStatic(request.matches[1].str(), isSecure, response);
                   });
        // The client's two prize-picture hosts, both served from the static folder: "l/" paths over HTTP,
        // the others over HTTPS.
        for (const auto* prizes : {R"(/prizeimg/l/(.*))", R"(/zubrix/image/(.*))"}) {
            server.Get(prizes,
                       [this, isSecure](const httplib::Request& request, httplib::Response& response) {
                           serveStatic(request.matches[1].str(), isSecure, response);
                       });
        }
        ControlApi::install(server, script, log, *state);
        ChargePages::install(server, isSecure, *state, *catalogue, log);
        site->install(server, isSecure, log);
    }

    // Answers from the static folder and logs hits and misses alike. The file is read whole into
    // memory before it is sent.
    void serveStatic(const std::string& path, bool isSecure, httplib::Response& response) {
        const auto file = files->find(path);
        LoggedRequest entry{"static", isSecure, {{"path", path}}};
        if (file) {
            std::ifstream in(*file, std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            entry.answerSize = content.size();
            response.set_content(content, contentTypeOf(*file));
            response.status = 200;
        } else {
            response.status = 404;
        }
        entry.httpStatus = response.status;
        log.add(std::move(entry));
    }

    // Handles one servlet request: lookup and transport check, scripted fault, servlet, changes to
    // the answer, log, send. Faults that replace the handling return before the servlet runs and
    // so leave its state alone; those that spoil the answer act after it, when its effects are
    // already made.
    void serveServlet(const std::string& name, bool isSecure, const httplib::Request& httpRequest,
                      httplib::Response& response) {
        const auto servlet = servletNamed(name);
        LoggedRequest entry{name, isSecure};
        // Only the log gets the mask; the servlet reads the real password from request.fields,
        // filled below.
        for (const auto& [key, value] : httpRequest.params) entry.fields[key] = key == "pw" ? "***" : value;
        // Moves the entry into the log, so it may run only once per request. It runs before the
        // handler returns, so a client that has received its answer can already find the request
        // in the log.
        const auto finish = [&](int status, const Bytes& answer) {
            response.status = status;
            entry.httpStatus = status;
            // The first byte is read as signed: 0xF8 is logged as -8.
            if (!answer.empty()) entry.code = static_cast<std::int8_t>(answer.front());
            entry.answerSize = answer.size();
            log.add(std::move(entry));
        };
        // Decided before the script is asked, so a refused or unknown request does not use up a
        // fault.
        if (!servlet || (!isSecure && SECURE_SERVLETS.contains(name))) return finish(servlet ? 403 : 404, {});

        ServletRequest request{name, isSecure};
        for (const auto& [key, value] : httpRequest.params) request.fields.emplace(key, value);
        // The fault moves into the request, where the servlet can read it too.
        if (auto fault = script.take(name)) request.fault = std::move(*fault);
        const auto& fault = request.fault;
        entry.fault = faultName(fault);
        // A stop during the delay ends the request here, neither handled nor logged.
        if (fault.delayMs > 0 && !pause(std::chrono::milliseconds(fault.delayMs))) return;
        if (fault.httpStatus) return finish(*fault.httpStatus, {});
        if (fault.errorCode) {
            // Only this code carries a text along; the others are sent as the bare code.
            const auto answer = *fault.errorCode == VtvServletConstants::RESPONSE_REJECT_WITH_MESSAGE
                                    ? ServerCodes::rejection(fault.message)
                                    : ServerCodes::error(*fault.errorCode);
            finish(200, answer);
            return response.set_content(std::string(answer.begin(), answer.end()), BINARY);
        }

        // Only session requests are resent, so only they are held for a resend or found repeated.
        const bool isSession = name == "main";
        const auto digest = isSession ? Sessions::digestOf(request.field("e")) : std::string();
        Bytes answer;
        try {
            // Caught here rather than left to the server's exception handler, which would answer
            // 500 too but without an entry in the request log.
            answer = servlet(request);
        } catch (const std::exception& error) {
            trace(fmt::format("devserver: {} failed: {}", name, error.what()));
            return finish(500, {});
        }
        entry.repeated = request.repeated;
        switch (fault.answer) {
            case Fault::Answer::Replace: answer = fault.body; break;
            case Fault::Answer::Malformed:
                // Keeps the first byte and half of the rest, so the code survives: 9 bytes become
                // 1 + 8 / 2 = 5, and a single byte stays as it is.
                answer.resize(answer.empty() ? 0 : 1 + (answer.size() - 1) / 2);
                break;
            case Fault::Answer::Double:
                // The first request has been handled by now; its answer waits here until a request
                // with the same session field and digest comes in, or for DOUBLE_WAIT. On other
                // servlets this fault changes nothing.
                if (isSession) sessions.waitForRepeat(request.field("s"), digest, DOUBLE_WAIT);
                break;
            case Fault::Answer::Drop:
            case Fault::Answer::Flood:
            case Fault::Answer::Normal: break;
        }
        // Logged before the answer is dropped or flooded, so the entry holds the size of the
        // servlet's own answer, not of what reaches the client.
        finish(200, answer);
        // One byte more than the answer is promised, so the length is not zero even when the
        // answer is empty.
        if (fault.answer == Fault::Answer::Drop) {
            // Headers go out promising a body that never follows, so the client sees the answer cut short.
            return response.set_content_provider(
                answer.size() + 1, BINARY,
                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        }
        if (fault.answer == Fault::Answer::Flood) {
            return response.set_chunked_content_provider(
                BINARY, [](std::size_t sent, httplib::DataSink& sink) {
                    static const std::string zeros(FLOOD_CHUNK_BYTES, '\0');
                    // `sent` is the offset reached so far. At FLOOD_BYTES the stream is closed
                    // properly; before that, a failed write returns false and ends it, as when the
                    // client hangs up.
                    if (sent >= Fault::FLOOD_BYTES) {
                        sink.done();
                        return true;
                    }
                    return sink.write(zeros.data(), zeros.size());
                });
        }
        response.set_content(std::string(answer.begin(), answer.end()), BINARY);
    }
};

DevServer::DevServer(DevServerConfig config) : impl(std::make_unique<Impl>()) {
    impl->config = std::move(config);
}

DevServer::~DevServer() {
    stop();
}

// The order matters throughout: each part takes references to those made before it, and the
// handlers must be complete before the two servers listen. A failure throws and leaves the parts
// made so far to stop() and the destructor.
void DevServer::start() {
    auto& self = *impl;
    if (self.config.staticDir.empty())
        throw std::runtime_error("no static folder: the setting file is read from its setting/ folder");
    // Comes before the state, which is opened with the catalogue's setting version.
    self.catalogue = std::make_unique<Catalogue>(Catalogue::load(self.config.staticDir / "setting"));
    std::filesystem::create_directories(self.config.stateDir);
    self.state =
        std::make_unique<State>(self.config.stateDir / "state.sqlite3", self.catalogue->settingVersion());
    SampleAccount::offer(*self.state, self.config.sampleAccount, self.script.nowMs());
    self.files = std::make_unique<StaticFiles>(self.config.staticDir);
    auto certificates = Certificates::open(self.config.stateDir);
    // The certificate must be issued for the host before its files are handed to the TLS server.
    certificates.issueFor(self.config.listen.host);
    self.caFile = certificates.caFile();
    self.secure =
        std::make_unique<httplib::SSLServer>(certificates.serverCertificate(), certificates.serverKey());
    // The library reports a certificate or key it cannot use through is_valid(), not by an
    // exception.
    if (!self.secure->is_valid()) throw std::runtime_error("the TLS server could not be set up");

    // The public port first: when it is taken, nothing else has been opened.
    const auto& host = self.config.listen.host;
    self.splitter = std::make_unique<PortSplitter>(host);
    // The bound port is written back, so address() and the static URL given to the entrance
    // servlet below name the real one.
    self.config.listen.port = self.splitter->listen(self.config.listen);

    self.sessions.keepIn(*self.state);
    self.login = std::make_unique<Login>(*self.state, self.sessions);
    self.plays = std::make_unique<CranePlays>(*self.state, *self.catalogue, self.script);
    self.plays->install(self.packets);
    ListPackets::install(self.packets, *self.state, *self.catalogue, self.script);
    StorePackets::install(self.packets, *self.state, *self.catalogue, self.script);
    RankingPackets::install(self.packets, *self.state, *self.catalogue, self.script);
    InvitePackets::install(self.packets, *self.state);
    // The account packets get the resume as a callback, so the plays must exist by now.
    AccountPackets::install(self.packets, *self.state, *self.catalogue, self.script,
                            [&plays = *self.plays](const Account& account, std::string_view language) {
                                return plays.resume(account, language);
                            });
    const auto definitions = Catalogue::readDefinitions(self.config.staticDir / "setting");
    self.notices = std::make_unique<Notices>(*self.state, self.script, definitions);
    self.notices->install(self.packets);
    self.missions = std::make_unique<Missions>(*self.state, self.script, *self.notices, definitions);
    self.missions->install(self.packets);
    // setListener() takes no lock, so this has to happen before the servers run. The missions
    // could not be passed earlier, as they need the notices first.
    self.plays->setListener(
        [&missions = *self.missions](std::int64_t accountId, PlayEvent event, int amount) {
            missions.record(accountId, event, amount);
        });
    self.site = std::make_unique<SitePages>(*self.state);
    {
        std::lock_guard lock(self.servletsMutex);
        // try_emplace leaves an existing entry alone, so a servlet put in with setServlet() before
        // start() keeps its place over the server's own.
        self.servlets.try_emplace("uiid", LoginServlets::uiid(*self.login));
        self.servlets.try_emplace(
            "entrance", LoginServlets::entrance(*self.login, fmt::format("http://{}/zubrix_s/static/",
                                                                         self.config.listen.text())));
        self.servlets.try_emplace("takeover", LoginServlets::takeover(*self.login));
        self.servlets.try_emplace("main", ServletFrame::session(self.sessions, self.packets.handler()));
        self.servlets.try_emplace("report", ServletFrame::report());
        self.servlets.try_emplace("webkey", self.site->webKey());
        self.servlets.try_emplace("internal/replay", ServletFrame::replay(*self.state));
    }
    self.install(self.plain, false);
    self.install(*self.secure, true);

    const int plainPort = self.plain.bind_to_any_port(host);
    const int securePort = self.secure->bind_to_any_port(host);
    // A failed bind gives a port that is not positive. It is checked before the threads start, so
    // none has to be ended here.
    if (plainPort <= 0 || securePort <= 0) throw std::runtime_error("no private port on " + host);
    self.plainThread = std::thread([&self] { self.plain.listen_after_bind(); });
    self.secureThread = std::thread([&self] { self.secure->listen_after_bind(); });
    // A server that is stopped before its loop runs would never see the stop.
    while (!self.plain.is_running() || !self.secure->is_running()) std::this_thread::yield();
    // Started last, when both loops run, so that connections are handed only to servers ready to
    // take them.
    self.splitter->start(static_cast<std::uint16_t>(plainPort), static_cast<std::uint16_t>(securePort));
}

// Works after a start() that threw half way and on a second call: pointers are tested, and only
// joinable threads are joined.
void DevServer::stop() {
    auto& self = *impl;
    {
        // The flag changes under the mutex; otherwise a pause() that had just tested it could fall
        // asleep after the notification and sit out its full delay.
        std::lock_guard lock(self.stopMutex);
        self.stopped = true;
    }
    self.stopping.notify_all();
    // Comes before the joins, because an answer held in waitForRepeat would otherwise occupy its
    // request for up to 60 seconds.
    self.sessions.release();
    // The public port goes first, so no new connections are passed on while the servers behind it
    // shut down.
    if (self.splitter) self.splitter->stop();
    self.plain.stop();
    if (self.secure) self.secure->stop();
    if (self.plainThread.joinable()) self.plainThread.join();
    if (self.secureThread.joinable()) self.secureThread.join();
}

const ListenAddress& DevServer::address() const {
    return impl->config.listen;
}

const std::filesystem::path& DevServer::caFile() const {
    return impl->caFile;
}

// Unlike the server's own entries in start(), this replaces what is there. Requests that already
// hold a copy of the old handler finish with it.
void DevServer::setServlet(const std::string& name, Servlet servlet) {
    std::lock_guard lock(impl->servletsMutex);
    impl->servlets.insert_or_assign(name, std::move(servlet));
}

PacketRouter& DevServer::packets() {
    return impl->packets;
}

const Catalogue& DevServer::catalogue() const {
    return *impl->catalogue;
}

State& DevServer::state() {
    return *impl->state;
}

Sessions& DevServer::sessions() {
    return impl->sessions;
}

Script& DevServer::script() {
    return impl->script;
}

SitePages& DevServer::site() {
    return *impl->site;
}

Missions& DevServer::missions() {
    return *impl->missions;
}

RequestLog& DevServer::log() {
    return impl->log;
}

}  // namespace zubrix::devserver
