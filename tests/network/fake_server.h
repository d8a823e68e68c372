#pragma once
// Small loopback servers standing in for a Main till or dashboard that misbehaves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace duvarin::testing {

struct FakeAnswer {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
};

// Answers every POST with `answer(path, body)` on 127.0.0.1, any free port.
class FakeServer {
  public:
    using Answer = std::function<FakeAnswer(const std::string& path, const std::string& body)>;
    explicit FakeServer(Answer answer, bool https = false, const std::string& cert = "",
                        const std::string& key = "");
    ~FakeServer();  // stops and joins
    int port() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A port that listens but never answers: connecting works, the reply never comes.
class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    int port() const { return port_; }
    // Accepts one connection (waiting at most 10 s) and keeps it open; the peer's port, or
    // 0 when none came.
    int accept_peer_port();

  private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

// A loopback port nothing listens on (bound once, then closed).
int closed_port();

// A self-signed certificate for 127.0.0.1 and its key, as PEM files in `dir`.
struct CertFiles {
    std::string cert;
    std::string key;
};
CertFiles make_self_signed(const std::string& dir);

}  // namespace duvarin::testing
