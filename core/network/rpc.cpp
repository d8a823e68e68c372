/*
 * Sends one JSON request to the Main till over HTTP and sorts what comes back. A call ends in a
 * reply whose `ok` is true, in a UserError when the till answered but refused, or in a
 * NetworkError when no usable answer came. The ping takes the same way, but gets host, port and
 * token from its caller and turns failures into text.
 */
#include "core/network/rpc.h"

#include <httplib.h>

#include <atomic>

#include "core/network/http_errors.h"
#include "core/network/net_config.h"
#include "core/store/errors.h"
#include "core/store/long_wait.h"

namespace duvarin {

namespace {
constexpr std::chrono::milliseconds kLanTimeout{8000};
constexpr std::chrono::milliseconds kPingTimeout{4000};
std::atomic<long long> g_timeout_override_ms{0};

std::chrono::milliseconds lan_timeout() {
    // The current LongWait goes first, then a positive override, then the LAN default: an override
    // of 200 with no LongWait gives 200 ms.
    if (auto patience = LongWait::current()) return *patience;
    long long ms = g_timeout_override_ms.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : kLanTimeout;
}

// One POST of a JSON body; the parsed reply object. Throws NetworkError when there is
// no answer or the answer is not a JSON object.
WireJson post_json(const std::string& host, int port, const std::string& path, const WireJson& body,
                   std::chrono::milliseconds timeout) {
    httplib::Client cli(host, port);
    // The three limits count separately, so a slow connection and a slow answer together can take
    // longer than `timeout`.
    cli.set_connection_timeout(timeout);
    cli.set_read_timeout(timeout);
    cli.set_write_timeout(timeout);
    // Many small requests: don't wait on delayed acknowledgements.
    cli.set_tcp_nodelay(true);
    cli.set_keep_alive(false);
    auto res = cli.Post(path, wire_text(body), "application/json");
    if (!res) {
        auto e = res.error();
        std::string text = transport_error_text(static_cast<int>(e));
        // Only a failure to connect shows that nothing was done over there. A time-out while
        // reading may come after the Main till has carried out the request, so it stays a plain
        // NetworkError.
        if (e == httplib::Error::Connection || e == httplib::Error::ConnectionTimeout)
            throw NotDelivered(text);
        throw NetworkError(text);
    }
    if (res->status != 200)
        throw NetworkError("the Main till answered with HTTP status " +
                           std::to_string(res->status));
    auto reply = parse_wire(res->body);
    if (!reply || !reply->is_object()) throw NetworkError("the Main till's answer is not JSON");
    return std::move(*reply);
}

std::string error_member(const WireJson& reply, const std::string& fallback) {
    auto it = reply.find("error");
    if (it == reply.end() || it->is_null()) return fallback;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        return s.empty() ? fallback : s;
    }
    // An error that is not text is shown as its JSON: 5 becomes "5".
    return wire_text(*it);
}

bool ok_member(const WireJson& reply) {
    auto it = reply.find("ok");
    // Only a real JSON true counts; a missing member, 1 or "true" is taken as a refusal.
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

WireJson _rpc(const std::string& path, WireJson payload) {
    NetConfig c = net_config();
    // Only an object can carry the token, so a payload of another kind is dropped for an empty
    // one.
    if (!payload.is_object()) payload = WireJson::object();
    payload["token"] = c.token;
    WireJson reply = post_json(c.host, c.port, path, payload, lan_timeout());
    if (!ok_member(reply)) throw UserError(error_member(reply, "Server error"));
    return reply;
}

std::pair<bool, std::string> ping_server(const std::string& host, int port,
                                         const std::string& token) {
    try {
        WireJson reply = post_json(host, port, "/ping", {{"token", token}}, kPingTimeout);
        if (!ok_member(reply))
            return {false, error_member(reply, "Rejected (wrong network password?)")};
        std::string name;
        if (auto it = reply.find("name"); it != reply.end() && it->is_string())
            name = it->get<std::string>();
        return {true, "Connected to: " + (name.empty() ? std::string("Main till") : name)};
    } catch (const std::exception& e) {
        return {false,
                "Could not reach " + host + ":" + std::to_string(port) + " (" + e.what() + ")"};
    }
}

namespace testing_hooks {
void set_rpc_timeout(std::chrono::milliseconds timeout) {
    g_timeout_override_ms = timeout.count();
}
}  // namespace testing_hooks

}  // namespace duvarin
