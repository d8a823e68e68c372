/*
 * Sends one snapshot to the dashboard and records how it went. push_online reads the settings,
 * splits the address, builds the body, posts it and judges the answer; failures on the way are
 * thrown and caught there, so each push ends with a status and a message. The status and the
 * request in progress have a mutex each, so another thread can read the one or break off the other
 * while a push waits on the network.
 */
#include "core/network/online_push.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "core/network/http_errors.h"
#include "core/network/online_config.h"
#include "core/network/online_snapshot.h"
#include "core/store/clock.h"
#include "core/store/text.h"

namespace duvarin {

namespace {
constexpr std::chrono::milliseconds kPushTimeout{15000};
std::atomic<long long> g_timeout_override_ms{0};

std::mutex g_status_mutex;
PushStatus g_status;

std::mutex g_inflight_mutex;
httplib::Client* g_inflight = nullptr;

std::chrono::milliseconds push_timeout() {
    long long ms = g_timeout_override_ms.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : kPushTimeout;
}

// An empty last_ok keeps the previous good time, so after a failed push the status still tells
// when one last worked.
void update_status(const std::string& last_try, const std::optional<std::string>& last_ok,
                   const std::string& message) {
    std::lock_guard lock(g_status_mutex);
    g_status.last_try = last_try;
    if (last_ok) g_status.last_ok = *last_ok;
    g_status.message = message;
}

// Marks the client as the push in flight for the duration of one request.
class InFlight {
  public:
    explicit InFlight(httplib::Client& c) {
        std::lock_guard lock(g_inflight_mutex);
        g_inflight = &c;
    }
    // Takes the same mutex as cancel_push_in_flight, so the client cannot be destroyed while stop
    // is being called on it.
    ~InFlight() {
        std::lock_guard lock(g_inflight_mutex);
        g_inflight = nullptr;
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

// The dashboard's answer; throws std::runtime_error with the error text on the way.
httplib::Result post(const DashboardAddress& a, const std::string& body) {
    // The parser took the brackets off an IPv6 host; a URL needs them back, or its colons would
    // read as the start of a port.
    std::string host = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
    httplib::Client cli(a.scheme + "://" + host + ":" + std::to_string(a.port));
    if (!cli.is_valid()) throw std::runtime_error("cannot use the address " + a.host);
    auto t = push_timeout();
    cli.set_connection_timeout(t);
    cli.set_read_timeout(t);
    cli.set_write_timeout(t);
    cli.set_tcp_nodelay(true);
    cli.set_keep_alive(false);
    if (a.scheme == "https") cli.enable_server_certificate_verification(true);
    // Declared after cli, so it is destroyed first and the pointer is cleared while the client
    // still exists, also when a line below throws.
    InFlight mark(cli);
    auto res = cli.Post(a.base_path + "/api/push", body, "application/json");
    // An empty result means no HTTP answer came; an answer with an error status is still returned,
    // for push_online to judge.
    if (!res) throw std::runtime_error(transport_error_text(static_cast<int>(res.error())));
    return res;
}
}  // namespace

// With https, "shop:8443/base/" after the scheme splits at the first slash into authority
// "shop:8443" and base path "/base", then at the last colon into host and port. With no port, or
// nothing after the colon, the scheme's own stays: 443 or 80.
std::optional<DashboardAddress> parse_dashboard_address(const std::string& server) {
    DashboardAddress a;
    std::string rest;
    auto starts = [&](const char* prefix) { return starts_with_nocase(server, prefix); };
    if (starts("https://")) {
        a.scheme = "https";
        a.port = 443;
        rest = server.substr(8);
    } else if (starts("http://")) {
        a.scheme = "http";
        a.port = 80;
        rest = server.substr(7);
    } else {
        return std::nullopt;
    }
    auto slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) a.base_path = rest.substr(slash);
    while (!a.base_path.empty() && a.base_path.back() == '/') a.base_path.pop_back();
    std::string port_text;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        a.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            port_text = authority.substr(close + 2);
        }
    } else {
        auto colon = authority.rfind(':');
        a.host = authority.substr(0, colon);
        if (colon != std::string::npos) port_text = authority.substr(colon + 1);
    }
    if (a.host.empty() || a.host.find_first_of(" @?#") != std::string::npos) return std::nullopt;
    if (!port_text.empty()) {
        // At most five digits means stoi cannot overflow; 99999 still parses and is refused by the
        // range check.
        if (port_text.size() > 5 || port_text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        a.port = std::stoi(port_text);
        if (a.port < 1 || a.port > 65535) return std::nullopt;
    }
    return a;
}

PushStatus online_status() {
    std::lock_guard lock(g_status_mutex);
    return g_status;
}

std::pair<bool, std::string> push_online() {
    std::string noted;
    try {
        // Inside the try, so a failing clock is reported like other failures, with an empty time.
        noted = clock::format(clock::local_now(), "%H:%M:%S");
        OnlineConfig c = online_config();
        if (c.server.empty() || c.shop.empty() || c.token.empty()) {
            update_status(noted, std::nullopt, "not configured");
            return {false, "Enter server, shop ID and token first."};
        }
        auto address = parse_dashboard_address(c.server);
        if (!address)
            throw std::runtime_error("the server address must begin with http:// or https://");
        WireJson body = {
            {"shop", c.shop}, {"token", c.token}, {"snapshot", build_online_snapshot()}};
        auto res = post(*address, wire_text(body));
        // Parsed without exceptions, so a page that is not JSON gives a discarded value and the
        // message can name the HTTP status.
        WireJson answer = WireJson::parse(res->body, nullptr, /*allow_exceptions=*/false);
        if (answer.is_discarded() || !answer.is_object())
            throw std::runtime_error("the answer is not a JSON object (HTTP status " +
                                     std::to_string(res->status) + ")");
        auto ok = answer.find("ok");
        // Only the boolean true counts as success; the HTTP status does not decide, and the text
        // "true" is taken as a refusal.
        if (ok != answer.end() && ok->is_boolean() && ok->get<bool>()) {
            update_status(noted, noted, "last push OK at " + noted);
            return {true, "Pushed to the owner dashboard."};
        }
        std::string message = "server rejected the push";
        // An error given as text is shown as it is, another kind as its JSON; an empty text keeps
        // the general message.
        if (auto e = answer.find("error"); e != answer.end() && !e->is_null()) {
            std::string text = e->is_string() ? e->get<std::string>() : wire_text(*e);
            if (!text.empty()) message = text;
        }
        update_status(noted, std::nullopt, message);
        return {false, message};
    } catch (const std::exception& e) {
        update_status(noted, std::nullopt, std::string("offline (") + e.what() + ")");
        return {false, std::string("Could not reach the server — will retry: ") + e.what()};
    } catch (...) {
        update_status(noted, std::nullopt, "offline (unknown error)");
        return {false, "Could not reach the server — will retry: unknown error"};
    }
}

void cancel_push_in_flight() {
    std::lock_guard lock(g_inflight_mutex);
    if (g_inflight) g_inflight->stop();
}

namespace testing_hooks {
void set_push_timeout(std::chrono::milliseconds timeout) {
    g_timeout_override_ms = timeout.count();
}
void reset_push_status() {
    std::lock_guard lock(g_status_mutex);
    g_status = PushStatus{};
}
}  // namespace testing_hooks

}  // namespace duvarin
