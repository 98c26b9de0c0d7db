#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/ListenAddress.h"
#include "devserver/SampleAccount.h"
#include "devserver/ServletRequest.h"

namespace zubrix::devserver {

class Catalogue;
class Missions;
class PacketRouter;
class RequestLog;
class Script;
class Sessions;
class SitePages;
class State;

struct DevServerConfig {
    ListenAddress listen;
    // Holds the state file and the certificate authority; made when missing.
    std::filesystem::path stateDir;
    // Served below "/zubrix_s/static/". Its "setting/" folder holds the setting file that the build
    // serves, whose definitions the server plays by.
    std::filesystem::path staticDir;
    // The account offered to take over; none while the mail address is empty.
    SampleAccount sampleAccount;
};

// The local game server: plain HTTP and HTTPS on one loopback port, the servlets below "/zubrix_s/", the
// static files, and a control interface below "/control/" through which tests script faults and read the
// request log. A test may also run it in-process and use the same through the accessors here.
class DevServer {
public:
    explicit DevServer(DevServerConfig config);
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;
    ~DevServer();

    // Reads the catalogue, opens the state, makes or loads the certificates and starts serving. Throws
    // std::runtime_error (naming what the setting file lacks), or std::system_error when the address is
    // taken.
    void start();
    // Ends every connection and waits for the server's threads. May be called twice.
    void stop();

    // The address served, with the port that was bound: the client's host option.
    const ListenAddress& address() const;
    // The certificate authority that the client trusts through --ca-file.
    const std::filesystem::path& caFile() const;

    // Adds or replaces the handler of a servlet, such as "entrance", below "/zubrix_s/"; also while serving.
    void setServlet(const std::string& name, Servlet servlet);

    // The handlers of the session packets, by type: the server installs its own at start(); others may be
    // added before it.
    PacketRouter& packets();

    // Valid from start() on.
    const Catalogue& catalogue() const;
    State& state();
    Sessions& sessions();
    Script& script();
    RequestLog& log();
    SitePages& site();
    // The missions, which tests may also advance without a play.
    Missions& missions();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace zubrix::devserver
