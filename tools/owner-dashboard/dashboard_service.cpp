/*
 * Runs a small HTTP or HTTPS service that takes JSON snapshots from shops and hands back the
 * newest one for each. A request passes through body_of() for size and form, then shop_of() for
 * the token, and only then reaches the stored data. Pushes replace the shop's entry in a map
 * guarded by a mutex, and can also be written to a folder, though answers come from the map alone.
 * The constructor binds the port and starts the listening thread, and stop() ends and joins it.
 */
#include "tools/owner-dashboard/dashboard_service.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace duvarin::dashboard {

namespace {
using Json = nlohmann::ordered_json;
// 1 << 20 is 1,048,576 bytes. The HTTP library and body_of() both apply this limit.
constexpr std::size_t kMaxBody = 1 << 20;

struct Latest {
    std::string received_at;
    Json snapshot;
};

// Hashing first makes both sides 32 bytes whatever their lengths, as CRYPTO_memcmp needs. It takes
// the same time wherever the bytes differ, so the timing does not tell how much of a token was
// right.
bool same_secret(const std::string& a, const std::string& b) {
    unsigned char da[SHA256_DIGEST_LENGTH], db[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(a.data()), a.size(), da);
    SHA256(reinterpret_cast<const unsigned char*>(b.data()), b.size(), db);
    return CRYPTO_memcmp(da, db, sizeof da) == 0;
}

// Local time without a zone offset, such as 2026-03-01T09:05:00. localtime_r fills a caller's
// buffer, which matters because requests are handled on several threads.
std::string now_text() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// Letters, digits, "-" and "_" only, 1 to 64 characters: "shop-1" passes, "a/b" and "a.b" do not.
// With no separators or dots, the name cannot lead out of the folder it is joined to. The cast is
// needed because isalnum is undefined for negative char values.
bool safe_file_name(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// With the replace handler, bytes that are not UTF-8 become a replacement character. By default
// dump() would throw on them.
void reply(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& error) {
    reply(res, status, {{"ok", false}, {"error", error}});
}
}  // namespace

// Handlers run on the server's worker threads. The mutex guards only the latest map; the count is
// atomic, and the options do not change once the constructor has set up the server.
struct Service::Impl {
    Options options;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Latest> latest;
    std::atomic<int> accepted{0};

    // The shop a request names, when its token is right.
    std::optional<std::string> shop_of(const Json& body) const {
        auto shop = body.find("shop");
        auto token = body.find("token");
        if (shop == body.end() || token == body.end() || !shop->is_string() || !token->is_string())
            return std::nullopt;
        auto it = options.shops.find(shop->get<std::string>());
        // The token is compared even for an unknown shop, against an empty secret.
        static const std::string none;
        bool ok =
            same_secret(token->get<std::string>(), it == options.shops.end() ? none : it->second);
        // A shop configured with an empty token is refused even when the request's token matches
        // it.
        if (it == options.shops.end() || it->second.empty() || !ok) return std::nullopt;
        return it->first;
    }

    // When this returns nothing, the error reply is already written to res, so callers just
    // return.
    std::optional<Json> body_of(const httplib::Request& req, httplib::Response& res) const {
        if (req.body.size() > kMaxBody) {
            refuse(res, 413, "request too large");
            return std::nullopt;
        }
        // With exceptions off, text that is not JSON comes back as a discarded value and gets the
        // same 400 as JSON that is not an object.
        Json j = Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded() || !j.is_object()) {
            refuse(res, 400, "bad request");
            return std::nullopt;
        }
        return j;
    }

    void push(const httplib::Request& req, httplib::Response& res) {
        auto body = body_of(req, res);
        if (!body) return;
        auto shop = shop_of(*body);
        if (!shop) return refuse(res, 401, "unknown shop or wrong token");
        // The snapshot is looked at only after the token is accepted, so a wrong token gets 401
        // whatever else the body holds.
        auto snap = body->find("snapshot");
        if (snap == body->end() || !snap->is_object())
            return refuse(res, 400, "the snapshot must be an object");
        Latest l{now_text(), *snap};
        // A shop whose id does not qualify as a file name is still accepted and kept in memory,
        // just not written to the folder.
        if (!options.store_dir.empty() && safe_file_name(*shop)) {
            std::ofstream out(options.store_dir / (*shop + ".json"), std::ios::trunc);
            out << Json{{"received_at", l.received_at}, {"snapshot", l.snapshot}}.dump(
                2, ' ', false, Json::error_handler_t::replace);
        }
        {
            std::lock_guard lock(mutex);
            // The move comes last because it empties l, which the file output above still reads. A
            // later push replaces the earlier one; no history is kept.
            latest[*shop] = std::move(l);
        }
        ++accepted;
        reply(res, 200, {{"ok", true}});
    }

    void show(const httplib::Request& req, httplib::Response& res) const {
        auto body = body_of(req, res);
        if (!body) return;
        auto shop = shop_of(*body);
        if (!shop) return refuse(res, 401, "unknown shop or wrong token");
        // The lock is held until the reply is built, because it points into the map and a push for
        // the same shop could replace the entry meanwhile. reply() turns it into text, so nothing
        // refers to the map afterwards.
        std::lock_guard lock(mutex);
        auto it = latest.find(*shop);
        if (it == latest.end()) return refuse(res, 404, "no push received yet");
        reply(res, 200,
              {{"ok", true},
               {"received_at", it->second.received_at},
               {"snapshot", it->second.snapshot}});
    }
};

Service::Service(Options options) : impl_(std::make_unique<Impl>()) {
    // The handlers and the thread below capture this reference. It stays valid because Impl lives
    // on the heap until the Service is destroyed.
    Impl& s = *impl_;
    s.options = std::move(options);
    // Either file name is enough to ask for TLS. Giving only one then fails in is_valid() and does
    // not quietly fall back to plain HTTP.
    bool tls = !s.options.cert_file.empty() || !s.options.key_file.empty();
    if (tls) {
        auto ssl = std::make_unique<httplib::SSLServer>(s.options.cert_file.c_str(),
                                                        s.options.key_file.c_str());
        if (!ssl->is_valid()) throw std::runtime_error("cannot load the certificate or key");
        s.http = std::move(ssl);
    } else {
        s.http = std::make_unique<httplib::Server>();
    }
    s.http->set_payload_max_length(kMaxBody);
    // Not the library's SO_REUSEPORT: a second service must not share the port unnoticed.
    s.http->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    s.http->Post("/api/push",
                 [&s](const httplib::Request& req, httplib::Response& res) { s.push(req, res); });
    s.http->Post("/api/latest",
                 [&s](const httplib::Request& req, httplib::Response& res) { s.show(req, res); });
    // Port 0 lets the system choose a free port, and the chosen number is kept for port().
    if (s.options.port == 0) {
        s.port = s.http->bind_to_any_port(s.options.address);
        if (s.port <= 0) throw std::runtime_error("cannot listen on " + s.options.address);
    } else {
        if (!s.http->bind_to_port(s.options.address, s.options.port))
            throw std::runtime_error("cannot listen on " + s.options.address + ":" +
                                     std::to_string(s.options.port));
        s.port = s.options.port;
    }
    // The port is already bound here, so a failure to bind was thrown to the caller and not lost
    // in this thread.
    s.thread = std::thread([&s] { s.http->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    for (int i = 0; i < 10000 && !s.http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Service::~Service() {
    stop();
}

int Service::port() const {
    return impl_->port;
}
bool Service::https() const {
    // The certificate name alone decides, since the constructor throws unless certificate and key
    // both load.
    return !impl_->options.cert_file.empty();
}

void Service::stop() {
    // The order matters: the thread ends only when listening stops, so joining first would wait
    // forever. The joinable() test lets the destructor call this again after an explicit stop.
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::optional<std::string> Service::latest(const std::string& shop) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->latest.find(shop);
    if (it == impl_->latest.end()) return std::nullopt;
    // The text is made under the lock, so the caller gets its own copy, which later pushes do not
    // change.
    return it->second.snapshot.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Service::accepted() const {
    return impl_->accepted.load();
}

std::map<std::string, std::string> read_shops_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    Json j = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    // Text that is not JSON parses to a discarded value, which is not an object either, so both
    // cases end in this message.
    if (!j.is_object())
        throw std::runtime_error(path.string() + " must hold {\"shop id\": \"token\"}");
    std::map<std::string, std::string> shops;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // One bad entry rejects the whole file, so a shop is never silently left out. The message
        // names the shop but not its token.
        if (!it.value().is_string() || it.value().get<std::string>().empty())
            throw std::runtime_error("the token of shop " + it.key() + " must be non-empty text");
        shops[it.key()] = it.value().get<std::string>();
    }
    return shops;
}

}  // namespace duvarin::dashboard
