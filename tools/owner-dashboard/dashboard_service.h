#pragma once
// A small owner dashboard service: receives the tills' pushes, checks shop id and token,
// keeps the latest snapshot of each shop and shows it to the owner.
//
//   POST /api/push    {shop, token, snapshot}  -> {ok} or {ok: false, error}
//   POST /api/latest  {shop, token}            -> {ok, received_at, snapshot} or {ok: false, error}
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace duvarin::dashboard {

struct Options {
    std::string address = "127.0.0.1";
    int port = 8780;                           // 0: any free port
    std::map<std::string, std::string> shops;  // shop id -> push token
    // Both set: serve HTTPS with this certificate and key (PEM files).
    std::string cert_file;
    std::string key_file;
    // When set, each shop's latest snapshot is also kept as "<shop>.json" in this folder.
    std::filesystem::path store_dir;
};

class Service {
  public:
    // Binds and serves on a background thread; throws std::runtime_error when it cannot.
    explicit Service(Options options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    int port() const;
    bool https() const;
    void stop();

    // The latest snapshot of a shop as JSON text, and how many pushes were accepted.
    std::optional<std::string> latest(const std::string& shop) const;
    int accepted() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads {"shop id": "token", ...}; throws std::runtime_error for anything else.
std::map<std::string, std::string> read_shops_file(const std::filesystem::path& path);

}  // namespace duvarin::dashboard
