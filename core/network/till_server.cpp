#include "core/network/till_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/network/connection_threads.h"
#include "core/network/deadline_stream.h"
#include "core/network/net_config.h"
#include "core/network/request_handler.h"
#include "core/store/db.h"
#include "core/store/lock.h"

namespace duvarin {

namespace {

constexpr const char* kJson = "application/json";
// Threads serving connections at once; more connections wait for one to finish.
constexpr std::size_t kMaxConnectionThreads = 128;
constexpr std::chrono::seconds kWriteTimeout{5};

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Why `address`:`port` cannot be bound, in the system's words.
std::string bind_failure(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* res = nullptr;
    std::string service = std::to_string(port);
    int rc = ::getaddrinfo(address.c_str(), service.c_str(), &hints, &res);
    if (rc != 0) return gai_strerror(rc);
    std::string why = "cannot listen";
    int fd = ::socket(res->ai_family, res->ai_socktype | SOCK_CLOEXEC, res->ai_protocol);
    if (fd >= 0) {
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, res->ai_addr, res->ai_addrlen) != 0) why = std::strerror(errno);
        ::close(fd);
    } else {
        why = std::strerror(errno);
    }
    ::freeaddrinfo(res);
    return why;
}

// The connection the current thread serves.
thread_local int t_connection = -1;

// The library's server, each connection read through a DeadlineStream (the library itself
// only times out single reads, so a trickle of bytes would hold a thread for ever), and
// every connection still sending its request known, so that stopping can close it instead
// of waiting for it.
class HttpServer : public httplib::Server {
  public:
    explicit HttpServer(std::chrono::milliseconds request_deadline)
        : request_deadline_(request_deadline) {
        new_task_queue = [] { return new ConnectionThreads(kMaxConnectionThreads); };
    }

    // The library listens with a backlog of 5: a burst of connections (stalled ones among
    // them) would leave a till's connection waiting for the kernel's retries, seconds apart.
    void widen_backlog() { ::listen(svr_sock_, SOMAXCONN); }

    // Called once this thread's request has been read whole: from then on stopping leaves
    // the connection open for its reply, since the operation may already be done.
    void request_read() {
        std::lock_guard lock(mutex_);
        open_.erase(t_connection);
    }

    // Shuts down every connection still sending its request, and any accepted from now on:
    // their blocked reads end at once and their threads finish.
    void close_connections() {
        std::lock_guard lock(mutex_);
        closing_ = true;
        for (int sock : open_) ::shutdown(sock, SHUT_RDWR);
    }

  private:
    // The library's own hook for each accepted connection, run on a ConnectionThreads thread.
    bool process_and_close_socket(int sock) override {
        auto deadline = DeadlineStream::Clock::now() + request_deadline_;
        bool ok = false;
        if (track(sock)) {
            DeadlineStream stream(sock, deadline, kWriteTimeout);
            bool closed = false;
            t_connection = sock;
            // One request per connection; the connection closes after the reply.
            ok = process_request(stream, true, closed, nullptr);
            t_connection = -1;
            untrack(sock);
        }
        // Unread bytes at close make the kernel reset the connection, and the client could
        // lose the reply: read what has already arrived, then close.
        ::shutdown(sock, SHUT_WR);
        char sink[4096];
        for (int i = 0; i < 16 && ::recv(sock, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
        }
        ::close(sock);
        return ok;
    }

    bool track(int sock) {
        std::lock_guard lock(mutex_);
        if (closing_) return false;
        open_.insert(sock);
        return true;
    }
    void untrack(int sock) {
        std::lock_guard lock(mutex_);
        open_.erase(sock);
    }

    const std::chrono::milliseconds request_deadline_;
    std::mutex mutex_;
    std::set<int> open_;
    bool closing_ = false;
};

}  // namespace

struct TillServer::Impl {
    Handler handler;
    HttpServer http;
    std::string address;
    int port = 0;
    std::thread thread;
    std::mutex stop_mutex;

    Impl(const std::string& token, std::chrono::milliseconds request_deadline)
        : handler(token), http(request_deadline) {}

    void serve(const httplib::Request& req, httplib::Response& res,
               const httplib::ContentReader& read) {
        // The till serves its own database on these threads, whatever its settings say.
        LocalStoreScope local;
        std::string body;
        // Exactly Content-Length bytes; none when it is missing or 0.
        if (req.has_header("Content-Length")) {
            std::string length = req.get_header_value("Content-Length");
            if (!all_digits(length) || length.size() > 12 ||
                std::stoull(length) > MAX_REQUEST_BODY) {
                res.set_content(Handler::bad_request(), kJson);
                return;
            }
            if (std::stoull(length) > 0) {
                bool ok = read([&](const char* data, std::size_t n) {
                    body.append(data, n);
                    return body.size() <= MAX_REQUEST_BODY;
                });
                if (!ok) {
                    res.set_content(Handler::bad_request(), kJson);
                    return;
                }
            }
        }
        http.request_read();
        // Matched on the path exactly as sent, query and escapes included.
        res.set_content(handler.handle(req.target, body), kJson);
    }
};

TillServer::TillServer(const std::string& address, int port, const std::string& token,
                       std::chrono::milliseconds request_deadline)
    : impl_(std::make_unique<Impl>(token, request_deadline)) {
    Impl& s = *impl_;
    s.address = address;
    auto& http = s.http;
    // Small requests one after another: no waiting on delayed acknowledgements.
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(MAX_REQUEST_BODY);
    // The library's default adds SO_REUSEPORT, which would let a second Main till on this
    // machine share the port and take half the requests to another database.
    http.set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http.set_logger(nullptr);
    http.Post(".*", [&s](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& read) { s.serve(req, res, read); });
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& req, httplib::Response& res) {
            // A request line longer than the library reads is refused before its method is
            // known; like any POST it could not read, it gets a JSON refusal.
            if (res.status == 414) {
                res.status = 200;
                res.set_content(Handler::bad_request(), kJson);
                return httplib::Server::HandlerResponse::Handled;
            }
            if (req.method != "POST") {
                // Only POST is served; no JSON for anything else.
                res.status = 501;
                res.body.clear();
                res.headers.erase("Content-Type");
                return httplib::Server::HandlerResponse::Handled;
            }
            // A POST the HTTP layer could not read (malformed, too long).
            res.status = 200;
            res.set_content(Handler::bad_request(), kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 200;
            res.set_content(Handler::bad_request(), kJson);
        });

    if (port == 0) {
        s.port = http.bind_to_any_port(address);
        if (s.port <= 0) throw std::runtime_error(bind_failure(address, 0));
    } else {
        if (!http.bind_to_port(address, port))
            throw std::runtime_error(bind_failure(address, port));
        s.port = port;
    }
    http.widen_backlog();
    // Statics the request threads use are made before this server, so outlive it at exit.
    DB_LOCK();
    s.thread = std::thread([&http] { http.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    for (int i = 0; i < 10000 && !http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TillServer::~TillServer() {
    stop();
}

int TillServer::port() const {
    return impl_->port;
}
const std::string& TillServer::address() const {
    return impl_->address;
}

void TillServer::stop() {
    std::lock_guard lock(impl_->stop_mutex);
    impl_->http.close_connections();
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

namespace {
struct Running {
    std::mutex mutex;
    std::unique_ptr<TillServer> server;
};

Running& running() {
    DB_LOCK();  // constructed first, so destroyed after the server stops at exit
    static Running r;
    return r;
}
}  // namespace

TillServer& start_server(std::optional<int> port, const std::string& address) {
    Running& r = running();
    std::lock_guard lock(r.mutex);
    if (r.server) return *r.server;
    NetConfig c = net_config();
    int p = port ? *port : (c.port > 0 ? c.port : DEFAULT_PORT);
    r.server = std::make_unique<TillServer>(address, p, c.token);
    return *r.server;
}

void stop_server() {
    Running& r = running();
    std::unique_ptr<TillServer> server;
    {
        std::lock_guard lock(r.mutex);
        server = std::move(r.server);
    }
    if (server) server->stop();
}

}  // namespace duvarin
