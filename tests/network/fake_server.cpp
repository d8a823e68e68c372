#include "tests/network/fake_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace duvarin::testing {

struct FakeServer::Impl {
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
};

FakeServer::FakeServer(Answer answer, bool https, const std::string& cert, const std::string& key)
    : impl_(std::make_unique<Impl>()) {
    if (https)
        impl_->http = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    else
        impl_->http = std::make_unique<httplib::Server>();
    // The callback is copied into the handler because it runs on the server's threads after the
    // constructor has returned.
    impl_->http->Post(".*", [answer](const httplib::Request& req, httplib::Response& res) {
        FakeAnswer a = answer(req.path, req.body);
        res.status = a.status;
        res.set_content(a.body, a.content_type.c_str());
    });
    // Binding before the thread starts makes the port known, and a failure throwable, in the
    // constructor.
    impl_->port = impl_->http->bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("fake server cannot listen");
    impl_->thread = std::thread([this] { impl_->http->listen_after_bind(); });
    for (int i = 0; i < 10000 && !impl_->http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
    // Stopping makes the listening call return; without it the join would wait forever.
    impl_->http->stop();
    impl_->thread.join();
}

int FakeServer::port() const {
    return impl_->port;
}

namespace {
int bound_loopback_socket(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    // The port stays 0, which asks the system for a free one; getsockname then reads which it
    // chose.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}
}  // namespace

SilentListener::SilentListener() {
    // The system completes connections for a listening socket without an accept, so a client
    // connects and then waits.
    fd_ = bound_loopback_socket(&port_);
    ::listen(fd_, 16);
}

SilentListener::~SilentListener() {
    for (int fd : accepted_) ::close(fd);
    ::close(fd_);
}

int SilentListener::accept_peer_port() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 10000) != 1) return 0;
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    int fd = ::accept(fd_, reinterpret_cast<sockaddr*>(&peer), &len);
    if (fd < 0) return 0;
    // Kept until the destructor, because closing it now would end the peer's wait.
    accepted_.push_back(fd);
    return ntohs(peer.sin_port);
}

int closed_port() {
    int port = 0;
    ::close(bound_loopback_socket(&port));
    return port;
}

CertFiles make_self_signed(const std::string& dir) {
    CertFiles files{dir + "/cert.pem", dir + "/key.pem"};
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // The value 2 means X.509 version 3, which extensions need.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // A client checking an IP address looks in the alternative names, not the common name; CA:TRUE
    // lets the certificate serve as its own trusted root.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signed last, since the signature covers everything set above.
    X509_sign(x, key, EVP_sha256());
    FILE* f = std::fopen(files.cert.c_str(), "w");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(files.key.c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(key);
    return files;
}

}  // namespace duvarin::testing
