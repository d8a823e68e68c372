/*
 * Gives the HTTP library a stream over a socket, with poll guarding each receive and send. Reading
 * goes through a small buffer refilled by one recv at a time and shares a single deadline set at
 * construction, whereas each write starts its own time limit. The stream does not close the
 * socket.
 */
#include "core/network/deadline_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace duvarin {

namespace {

using Clock = DeadlineStream::Clock;

// Waits until `sock` is ready for `events` (or closed, which the next call reports) or
// `until` has passed.
bool wait_until(int sock, short events, Clock::time_point until) {
    for (;;) {
        // The remainder is worked out anew on each pass, so an interrupted poll does not start the
        // full wait again. Rounding up turns 0.4 ms into 1 instead of 0, and the clamp matters
        // because poll takes a negative timeout as no limit.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{sock, events, 0};
        int rc = ::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (rc > 0) return true;
        if (rc == 0 || errno != EINTR) return false;
    }
}

// The numeric flags avoid a name lookup; on failure `ip` and `port` keep what the caller put
// there.
void name_of(const sockaddr_storage& a, socklen_t len, std::string& ip, int& port) {
    char host[NI_MAXHOST], serv[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&a), len, host, sizeof host, serv,
                      sizeof serv, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(serv);
    }
}

}  // namespace

DeadlineStream::DeadlineStream(int sock, Clock::time_point read_deadline,
                               std::chrono::milliseconds write_timeout)
    : sock_(sock), read_deadline_(read_deadline), write_timeout_(write_timeout) {}

bool DeadlineStream::is_readable() const {
    // Bytes already buffered are invisible to poll, so they must be checked first.
    return begin_ < end_ || wait_until(sock_, POLLIN, read_deadline_);
}

bool DeadlineStream::is_writable() const {
    return wait_until(sock_, POLLOUT, Clock::now() + write_timeout_);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (begin_ == end_) {
        if (!wait_until(sock_, POLLIN, read_deadline_)) return -1;
        ssize_t n;
        do n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
        while (n < 0 && errno == EINTR);
        // 0 (the peer closed) and -1 pass straight on, with the buffer still empty.
        if (n <= 0) return n;
        begin_ = 0;
        end_ = static_cast<size_t>(n);
    }
    // After a recv of 100 bytes, a read of 1 leaves 99, and a read of 4096 then returns those 99
    // without waiting for more.
    size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_.data() + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    auto until = Clock::now() + write_timeout_;
    for (;;) {
        if (!wait_until(sock_, POLLOUT, until)) return -1;
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE, and MSG_DONTWAIT
        // keeps a large write from blocking past the limit. The count returned may be less than
        // `size`.
        ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        name_of(a, len, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        name_of(a, len, ip, port);
}

}  // namespace duvarin
