/*
 * Finds one IPv4 address as text by trying sources in order: the route the kernel would pick, then
 * the host name, then loopback. Each helper returns nothing on failure, so the caller moves on to
 * the next and still ends with some text.
 */
#include "core/network/lan_ip.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace duvarin {

namespace {

// Connecting a datagram socket only makes the kernel choose a route and a local address, which
// getsockname then reads back; with no route, connect fails and the result stays empty.
std::optional<std::string> routed_address() {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> out;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(1);
    ::inet_pton(AF_INET, "10.255.255.255", &to.sin_addr);
    sockaddr_in me{};
    socklen_t len = sizeof me;
    char text[INET_ADDRSTRLEN] = {};
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&me), &len) == 0 &&
        me.sin_addr.s_addr != htonl(INADDR_ANY) &&
        ::inet_ntop(AF_INET, &me.sin_addr, text, sizeof text))
        out = text;
    ::close(fd);
    return out;
}

std::optional<std::string> host_name_address() {
    // Zero-filled and offered one byte short, so a name cut off at 255 characters still ends in a
    // null.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* res = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &res) != 0 || !res) return std::nullopt;
    std::optional<std::string> out;
    char text[INET_ADDRSTRLEN] = {};
    auto* addr = reinterpret_cast<sockaddr_in*>(res->ai_addr);
    if (::inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text)) out = text;
    ::freeaddrinfo(res);
    return out;
}

}  // namespace

std::string lan_ip() {
    if (auto a = routed_address()) return *a;
    if (auto a = host_name_address()) return *a;
    return "127.0.0.1";
}

}  // namespace duvarin
