#pragma once

#include <memory>
#include <string>

namespace Velkar::Sandbox {

class Clock;
class Server;

/// The sandbox on real sockets: HTTP and websockets on a loopback port, with a clock whose
/// timers run on the same single thread as the requests.
class RealFrontEnd {
public:
    /// Binds 127.0.0.1:`port` (0 picks a free port); throws when it cannot.
    explicit RealFrontEnd(unsigned short port);
    ~RealFrontEnd();
    RealFrontEnd(const RealFrontEnd&) = delete;
    RealFrontEnd& operator=(const RealFrontEnd&) = delete;

    unsigned short Port() const;
    /// "http://127.0.0.1:<port>"
    std::string Base() const;
    Clock& GetClock();

    /// Starts accepting connections for `server`, which must outlive the front-end's running.
    void Serve(Server& server);
    /// Runs until Stop; on the calling thread.
    void Run();
    /// Safe from any thread.
    void Stop();
    /// Ends Run on SIGINT and SIGTERM.
    void StopOnSignals();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Velkar::Sandbox
