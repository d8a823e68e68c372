#pragma once
// The Main till's HTTP server for the other tills of the shop.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace duvarin {

// How long a client has, from connecting, to send its whole request (headers and body).
inline constexpr std::chrono::seconds REQUEST_DEADLINE{5};

class TillServer {
  public:
    // Binds `address`:`port` (0: any free port) and serves on a background thread, each
    // connection on a thread of its own; `token` is the network password. A connection
    // whose request has not fully arrived `request_deadline` after it connected is closed.
    // Throws std::runtime_error with the reason when it cannot listen (a port already in use).
    TillServer(const std::string& address, int port, const std::string& token,
               std::chrono::milliseconds request_deadline = REQUEST_DEADLINE);
    ~TillServer();  // stops and joins
    TillServer(const TillServer&) = delete;
    TillServer& operator=(const TillServer&) = delete;

    int port() const;
    const std::string& address() const;
    // Stops listening, closes every connection still sending its request, lets requests
    // already being carried out finish and joins the threads.
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Starts this till's server once and returns it (a second call returns the running one).
// The port is `port`, else the configured one; the network password is the configured one
// at start. Listens on every interface unless `address` says otherwise. Start-up errors
// reach the caller.
TillServer& start_server(std::optional<int> port = std::nullopt,
                         const std::string& address = "0.0.0.0");
// Shuts the started server down; nothing when none runs.
void stop_server();

}  // namespace duvarin
