#pragma once
// The Main till's answer to one request of another till, apart from the HTTP around it.
#include <array>
#include <string>
#include <string_view>

namespace duvarin {

// Largest request body read; a longer one is answered "bad request" unread.
inline constexpr std::size_t MAX_REQUEST_BODY = 1 << 20;

class Handler {
  public:
    // `token` is the network password; an empty one refuses every request.
    explicit Handler(const std::string& token);

    // The reply (a JSON object text) to a POST of `body` to `path`:
    //   "/ping" {ok, name}, "/q" {ok, rows}, "/x" {ok, lastrowid}, "/call" {ok, result},
    // or {ok: false, error} with "bad request", "unauthorized", "not allowed",
    // "unknown path" or the failure's own message. Never throws.
    std::string handle(std::string_view path, std::string_view body) const;

    static std::string bad_request();

  private:
    bool authorised(std::string_view sent) const;
    bool has_token_;
    std::array<unsigned char, 32> token_digest_{};
};

}  // namespace duvarin
