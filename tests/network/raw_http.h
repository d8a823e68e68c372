#pragma once
// Bytes to a loopback port and the parsed HTTP reply: for requests no HTTP client would
// send (a length that is not a number, another method, a body cut short).
#include <map>
#include <string>

namespace duvarin::testing {

struct RawReply {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// Sends `request` as it is and reads until the server closes (at most 15 s). With
// `half_close` the sending side is shut after the bytes, as a client cut off would.
RawReply raw_exchange(int port, const std::string& request, bool half_close = false);

// "POST {path} HTTP/1.1" with Content-Type JSON and a correct Content-Length.
std::string post_bytes(const std::string& path, const std::string& body);

// A TCP connection to 127.0.0.1:port that stays open until destroyed.
class OpenConnection {
  public:
    explicit OpenConnection(int port);
    ~OpenConnection();
    OpenConnection(const OpenConnection&) = delete;
    OpenConnection& operator=(const OpenConnection&) = delete;
    void send(const std::string& bytes);
    // Everything the server sends until it closes (at most 15 s).
    std::string read_all();
    int local_port() const;
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// TCP_NODELAY of this process's socket between the two loopback ports, or -1 when there
// is no such socket.
int nodelay_of_socket(int local_port, int peer_port);
// Bytes waiting to be read on that socket, or -1 when there is no such socket.
int unread_of_socket(int local_port, int peer_port);

}  // namespace duvarin::testing
