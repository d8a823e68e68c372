/*
 * Turns a secret into printable text encrypted with a key file in the data directory, and back.
 * The sealed text is a prefix followed by the base64 of nonce, authentication tag and ciphertext,
 * and opening goes by that prefix. Both directions get the key from one mutex-guarded function,
 * which makes the file at first use. A value sealed under one key does not open with another, so
 * if the key file is lost or replaced, earlier sealed values come back empty.
 */
#include "core/network/sealed_secret.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/network/private_file.h"
#include "core/store/paths.h"

namespace duvarin {

namespace {

constexpr std::string_view kPrefix = "sealed:1:";
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

std::mutex g_key_mutex;

void need_sodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

std::optional<Key> read_key(const std::filesystem::path& path) {
    auto bytes = read_small_file(path);
    if (!bytes || bytes->size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    Key k;
    std::copy(bytes->begin(), bytes->end(), k.begin());
    return k;
}

// The computer's key, made once. Written to a temporary file and linked into place, so
// two programs starting at once agree on one key and never read half of one.
Key device_key() {
    std::lock_guard lock(g_key_mutex);
    const std::filesystem::path path = device_key_path();
    if (auto k = read_key(path)) return *k;
    need_sodium();
    Key fresh;
    randombytes_buf(fresh.data(), fresh.size());
    std::filesystem::path tmp = path;
    // The process id keeps two programs from writing the same temporary file.
    tmp += ".new" + std::to_string(::getpid());
    write_private_file(tmp, std::string(fresh.begin(), fresh.end()));
    // link() fails when the name already exists, where a rename would replace it, so the first
    // program's key stays.
    const bool linked = ::link(tmp.c_str(), path.c_str()) == 0;
    ::unlink(tmp.c_str());
    // Read back even when the link failed: the program that came second takes the key of the
    // first.
    if (auto k = read_key(path)) return *k;
    if (!linked) throw std::runtime_error("Cannot write " + path.string());
    return fresh;
}

std::string to_base64(const std::vector<unsigned char>& bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The computed length counts the closing zero byte, which is cut off here: 41 bytes need 57
    // places and leave 56 characters.
    out.resize(out.find('\0'));
    return out;
}

std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
    // Base64 never decodes to more bytes than it has characters, so this is room enough; `len`
    // then gives the true size.
    std::vector<unsigned char> out(text.size());
    std::size_t len = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

}  // namespace

std::filesystem::path device_key_path() {
    return data_dir() / "device.key";
}

std::string seal_secret(std::string_view plain) {
    if (plain.empty()) return "";
    need_sodium();
    const Key key = device_key();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                   plain.size());
    unsigned char* nonce = box.data();
    // A new nonce for each sealing, since one must not be used twice with the same key. The same
    // secret therefore seals to a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          nonce, key.data());
    return std::string(kPrefix) + to_base64(box);
}

std::string open_secret(std::string_view stored) {
    // A value without the prefix is taken as plain text and handed back unchanged.
    if (stored.substr(0, kPrefix.size()) != kPrefix) return std::string(stored);
    need_sodium();
    auto box = from_base64(stored.substr(kPrefix.size()));
    // Checked before the subtraction below, which would wrap round on a shorter box.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return "";
    const Key key = device_key();
    std::string plain(box->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const unsigned char* nonce = box->data();
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box->size() - crypto_secretbox_NONCEBYTES, nonce,
                                   key.data()) != 0)
        return "";
    return plain;
}

}  // namespace duvarin
