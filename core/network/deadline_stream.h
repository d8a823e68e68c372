#pragma once
// One accepted connection as the HTTP library's stream, with one deadline for reading the
// whole request: a client that trickles a byte now and then cannot hold its thread past it.
#include <httplib.h>

#include <array>
#include <chrono>
#include <string>

namespace duvarin {

class DeadlineStream : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;
    // Reads fail once `read_deadline` has passed; each write waits at most `write_timeout`.
    DeadlineStream(int sock, Clock::time_point read_deadline,
                   std::chrono::milliseconds write_timeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return sock_; }

  private:
    int sock_;
    Clock::time_point read_deadline_;
    std::chrono::milliseconds write_timeout_;
    // The library reads the request line and headers a byte at a time.
    std::array<char, 4096> buffer_{};
    size_t begin_ = 0, end_ = 0;
};

}  // namespace duvarin
