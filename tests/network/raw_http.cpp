/*
 * Talks to a loopback port over plain sockets, so that tests can send malformed requests and look
 * at the connection itself. raw_exchange() does a whole round: connect, send, read until the
 * server closes, then split the reply into status, headers and body. OpenConnection keeps a
 * connection open across several steps and closes it when destroyed. The last functions find a
 * socket by its pair of ports among this process's own descriptors, so a test can inspect the
 * server's end when the server runs in the same process.
 */
#include "tests/network/raw_http.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace duvarin::testing {

namespace {
// The caller owns the descriptor that is returned. On failure this throws and leaves nothing open.
int connect_loopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    // Applies to each blocking send or receive on its own, so a silent server ends a test's wait
    // instead of hanging it.
    timeval tv{15, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error("connect failed");
    }
    return fd;
}

void send_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return; without it SIGPIPE would end the test program.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the server may close early (a refused body); the reply tells
        done += static_cast<std::size_t>(n);
    }
}

int port_of(const sockaddr_in& a) {
    return ntohs(a.sin_port);
}
}  // namespace

RawReply raw_exchange(int port, const std::string& request, bool half_close) {
    int fd = connect_loopback(port);
    send_all(fd, request);
    if (half_close) ::shutdown(fd, SHUT_WR);
    std::string in;
    char buf[8192];
    for (;;) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Zero means the server closed; a negative value is an error or the timeout. Whatever came
        // before that is still parsed.
        if (n <= 0) break;
        in.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);

    RawReply r;
    auto head_end = in.find("\r\n\r\n");
    // Without a complete head the reply stays at its defaults: status 0, no headers and an empty
    // body.
    if (head_end == std::string::npos) return r;
    std::string head = in.substr(0, head_end);
    r.body = in.substr(head_end + 4);
    auto line_end = head.find("\r\n");
    std::string status_line = head.substr(0, line_end);
    auto sp = status_line.find(' ');
    // In "HTTP/1.1 200 OK" the first space is at 8, so the three characters from 9 on give 200.
    if (sp != std::string::npos) r.status = std::stoi(status_line.substr(sp + 1, 3));
    // A head with only a status line starts at its end, which skips the loop over the headers.
    std::size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
    while (pos < head.size()) {
        auto next = head.find("\r\n", pos);
        std::string line =
            head.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        auto colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            std::string value = line.substr(colon + 1);
            // A value of nothing but spaces makes the search return npos, and the erase then
            // empties it.
            value.erase(0, value.find_first_not_of(' '));
            // A header that is sent twice keeps its last value.
            r.headers[name] = value;
        }
        // The blank line was cut off with the body, so the last header has no line break after it
        // and ends the loop here.
        if (next == std::string::npos) break;
        pos = next + 2;
    }
    return r;
}

std::string post_bytes(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

OpenConnection::OpenConnection(int port) : fd_(connect_loopback(port)) {}
OpenConnection::~OpenConnection() {
    if (fd_ >= 0) ::close(fd_);
}
void OpenConnection::send(const std::string& bytes) {
    send_all(fd_, bytes);
}
std::string OpenConnection::read_all() {
    std::string in;
    char buf[8192];
    for (ssize_t n; (n = ::recv(fd_, buf, sizeof buf, 0)) > 0;)
        in.append(buf, static_cast<std::size_t>(n));
    return in;
}
// The system chose this port when connecting. Together with the server's port it identifies the
// connection for the socket functions below.
int OpenConnection::local_port() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    return port_of(a);
}

namespace {
// This process's socket between the two loopback ports, or -1.
int find_socket(int local_port, int peer_port) {
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return -1;
    int found = -1;
    while (dirent* e = ::readdir(d)) {
        int fd = std::atoi(e->d_name);
        // "." and ".." turn into 0 and are skipped along with the standard streams. The descriptor
        // used to read the directory is in the list as well.
        if (fd <= 2 || fd == ::dirfd(d)) continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_in me{}, peer{};
        socklen_t l1 = sizeof me, l2 = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&me), &l1) != 0 ||
            me.sin_family != AF_INET)
            continue;
        // Fails for a listening socket, which has no peer, so the server's listener is never taken
        // for a connection.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &l2) != 0) continue;
        if (port_of(me) != local_port || port_of(peer) != peer_port) continue;
        found = fd;
        break;
    }
    ::closedir(d);
    return found;
}
}  // namespace

int nodelay_of_socket(int local_port, int peer_port) {
    int fd = find_socket(local_port, peer_port);
    int on = 0;
    socklen_t len = sizeof on;
    if (fd < 0 || ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &len) != 0) return -1;
    // The system may report any nonzero number for a set option, so it is reduced to 1 and cannot
    // be confused with the -1 for no socket.
    return on ? 1 : 0;
}

int unread_of_socket(int local_port, int peer_port) {
    int fd = find_socket(local_port, peer_port);
    int unread = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &unread) != 0) return -1;
    return unread;
}

}  // namespace duvarin::testing
